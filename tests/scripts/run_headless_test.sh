#!/usr/bin/env bash
# ./run's waiting (scripts/run-headless) against stand-in programs: one that dies at once,
# one that never finishes its first analysis, one whose run is interrupted, and one that
# finishes it. Only the last ends with status 0 and a screenshot; the others show the log.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

program() { # name, body of the stand-in
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
}
program dies 'echo "cannot open display" >&2; exit 3'
program hangs 'echo "時間-周波数表示処理を開始しました。" >&2; exec sleep 600'
program interrupted 'echo "時間-周波数表示処理を中断しました。" >&2; exec sleep 600'
program finishes 'echo "時間-周波数表示処理を終了しました。" >&2; exec sleep 600'

check() { # name, expected status (a number or "nonzero"), text the output must hold
  local output code
  output=$(SORVANTA_RUN_WAIT_SECONDS=3 "$src/scripts/run-headless" "$work/$1" "$work/out-$1" 2>&1)
  code=$?
  if { [ "$2" = nonzero ] && [ "$code" -eq 0 ]; } || { [ "$2" != nonzero ] && [ "$code" -ne "$2" ]; }; then
    echo "FAIL: $1: status $code, expected $2" >&2
    echo "$output" >&2
    status=1
  fi
  if ! grep -q -F -- "$3" <<<"$output"; then
    echo "FAIL: $1: the output does not hold \"$3\"" >&2
    echo "$output" >&2
    status=1
  fi
  if [ "$2" != 0 ] && grep -q "screenshot:" <<<"$output"; then
    echo "FAIL: $1: a screenshot was announced" >&2
    status=1
  fi
  if [ "$2" = 0 ] && [ ! -s "$work/out-$1/sorvanta.png" ]; then
    echo "FAIL: $1: no screenshot was saved" >&2
    status=1
  fi
}
check dies 3 "cannot open display"
check hangs nonzero "時間-周波数表示処理を開始しました。"
check interrupted nonzero "時間-周波数表示処理を中断しました。"
check finishes 0 "screenshot: $work/out-finishes/sorvanta.png"

[ "$status" -eq 0 ] && echo "run-headless ends non-zero with the log unless the first analysis ends"
exit "$status"
