#!/usr/bin/env bash
# "sorvanta --version" and "--help" answer without a display and without opening a window.
#   program_options_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1)
[ $? -eq 0 ] || fail "--version ended non-zero: $out"
[ "$out" = "sorvanta $version" ] || fail "--version printed: $out"

for option in --help -h; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" 2>&1)
  [ $? -eq 0 ] || fail "$option ended non-zero: $out"
  grep -q "^使い方: sorvanta \[ファイル\]" <<<"$out" || fail "$option printed: $out"
  grep -q -- "--version" <<<"$out" || fail "$option does not name --version: $out"
done

# Any other argument is the recording to open: the program goes on to start GTK, which needs
# the display this test took away.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --versions 2>&1)
[ $? -ne 0 ] || fail "--versions was taken as an option: $out"
[ -z "$(grep "sorvanta $version" <<<"$out")" ] || fail "--versions printed the version"

[ "$status" -eq 0 ] && echo "--version and --help answer without a display"
exit "$status"
