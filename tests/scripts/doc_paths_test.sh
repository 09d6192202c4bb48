#!/usr/bin/env bash
# Every repository path the docs name exists: in README.md and docs/*.md, each word in
# backticks that starts with a top folder of the repository (src/, tests/, docs/, scripts/,
# tools/, bench/, fuzz/) must be a tracked file or a folder of tracked files, each source
# file named on its own (Foo.cpp, Foo.h) must be a tracked file somewhere, and each relative
# link must lead to a tracked file or folder. A <placeholder> or … stands for any name.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "FAIL: $root is not a git checkout: the tracked files are unknown" >&2
  exit 1
fi
status=0

tracked() { # glob pattern relative to the top; true when a tracked file or folder matches
  [ -n "$(git ls-files -- ":(glob)$1" ":(glob)$1/**" | head -n 1)" ]
}

as_glob() { # a named path as a glob: placeholders become *, a line number and / go
  sed -E 's/<[^>]*>/*/g; s/(…|\.\.\.)/*/g; s/:[0-9]+$//; s#/+$##' <<<"$1"
}

report() { # document, what was named
  echo "FAIL: $1 names $2, which is not in the repository" >&2
  status=1
}

for doc in README.md docs/*.md; do
  # Words in backticks, outside fenced blocks.
  words=$(awk '/^```/ { fenced = !fenced; next } !fenced' "$doc" |
    grep -oE '`[^`]+`' | tr -d '`' | tr -s ' \t' '\n\n')
  while IFS= read -r word; do
    [ -n "$word" ] || continue
    word=${word#./}
    if [[ "$word" =~ ^(src|tests|docs|scripts|tools|bench|fuzz)(/|$) ]]; then
      tracked "$(as_glob "$word")" || report "$doc" "$word"
    elif [[ "$word" =~ ^[A-Za-z0-9_\<\>*-]+\.(cpp|h)$ ]]; then
      tracked "**/$(as_glob "$word")" || report "$doc" "$word"
    fi
  done <<<"$words"

  # Relative link targets, from the document's own folder.
  links=$(grep -oE '\]\([^)]+\)' "$doc" | sed -E 's/^\]\(//; s/\)$//; s/[[:space:]].*$//; s/#.*$//')
  while IFS= read -r link; do
    [ -n "$link" ] || continue
    [[ "$link" =~ ^[a-z]+: ]] && continue # http:, https:, mailto:
    target=$(realpath -m --relative-to="$root" "$(dirname "$doc")/$link")
    tracked "$(as_glob "$target")" || report "$doc" "$link"
  done <<<"$links"
done
[ "$status" -eq 0 ] && echo "every path named in README.md and docs/*.md is in the repository"
exit "$status"
