#!/usr/bin/env bash
# Every option and command that a program's usage names is in its manual page.
#   man_pages_test.sh PROGRAM MAN_PAGE [PROGRAM MAN_PAGE...]
# The usage is what "PROGRAM --help" prints (on either stream: a program without --help
# prints its usage for the unknown argument).
set -uo pipefail
status=0
while [ $# -ge 2 ]; do
  program=$1 page=$2
  shift 2
  name=$(basename "$program")
  usage=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --help 2>&1 </dev/null)
  # The page as text: roff's escaped hyphens are plain ones.
  text=$(sed 's/\\-/-/g' "$page")
  names=$(grep -oE -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)
  # Commands: the first word after the program's name on a usage line, when it is no option.
  commands=$(grep -oE "$name +[a-z][a-z-]*" <<<"$usage" | awk '{print $2}' | sort -u)
  [ -n "$names" ] || { echo "FAIL: $name printed no options: $usage" >&2; status=1; }
  for word in $names; do
    grep -qF -- "$word" <<<"$text" || { echo "FAIL: $page lacks $word" >&2; status=1; }
  done
  for word in $commands; do
    grep -qE "^\.B (.* )?$word( |$)" <<<"$text" ||
      { echo "FAIL: $page lacks the command $word" >&2; status=1; }
  done
done
[ "$status" -eq 0 ] && echo "the manual pages name every option of the usages"
exit "$status"
