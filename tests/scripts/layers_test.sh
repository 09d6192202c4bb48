#!/usr/bin/env bash
# The layers' include rule: the core includes neither the platform, the session, the GUI, wx
# nor the libraries of the operating system; the platform includes neither the session nor
# the GUI; the session includes neither the GUI, wx nor the platform's wx and device parts.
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
check core 'platform/|session/|gui/|wx/|SDL|curl/|libxml/|pocketsphinx|sphinxbase/|espeak-ng/' "the core includes a layer above it or an outside library"
check platform 'gui/|session/' "the platform includes the session or the GUI"
check session 'gui/|wx/|SDL|platform/(SoundPlayer|VoiceRecorder|AudioSubsystem|ToolRunner|Mp3Decoder|Download|FileNameText)' \
  "the session includes the GUI, wx, or a part of the platform that needs wx or a device"
[ "$status" -eq 0 ] && echo "the layers include only downwards"
exit "$status"
