#!/usr/bin/env bash
# A copy of the tree with one core source broken must fail to build: scripts/build ends
# non-zero and shows the compiler's message.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tar -C "$src" --exclude=./build --exclude=./out --exclude=./.git -cf - . | tar -C "$work" -xf -
echo '#error broken on purpose by build_fails_test' >>"$work/src/core/wave/CWavPara.cpp"

output=$("$work/scripts/build" "$work/build" -DSORVANTA_CORE_ONLY=ON 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: scripts/build ended with status 0 on a broken source" >&2
  echo "$output" >&2
  exit 1
fi
if ! grep -q "broken on purpose by build_fails_test" <<<"$output"; then
  echo "FAIL: the compiler's message is not in the build's output" >&2
  echo "$output" >&2
  exit 1
fi
echo "scripts/build failed with status $status and showed the compiler's message"
