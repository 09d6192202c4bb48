#!/usr/bin/env bash
# The layers' include rule: the core includes neither the platform, the GUI, wx nor the
# libraries of the operating system; the platform does not include the GUI.
set -uo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)
status=0
check() { # folder, pattern of forbidden includes, what it means
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$src/$1" || true)
  if [ -n "$hits" ]; then
    echo "FAIL: $3" >&2
    echo "$hits" >&2
    status=1
  fi
}
check core 'platform/|gui/|wx/|SDL|curl/|pocketsphinx|sphinxbase/|espeak-ng/' "the core includes a layer above it or an outside library"
check platform 'gui/' "the platform includes the GUI"
[ "$status" -eq 0 ] && echo "the layers include only downwards"
exit "$status"
