#!/usr/bin/env bash
# The Debian package, built once into PACKAGE_DIR by "build" and then checked:
#   package_test.sh build     BUILD_DIR PACKAGE_DIR   CPack's package of the built tree
#   package_test.sh contents  PACKAGE_DIR             files, control fields, lintian, the
#                                                     desktop entry and the AppStream data
#   package_test.sh installed PACKAGE_DIR DATA_DIR    the installed program under its own
#                                                     Xvfb keeps its data in the XDG folder
#                                                     and, without a network, starts with
#                                                     a demo phrase
set -uo pipefail
step=$1
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
package() { ls "$1"/sorvanta_*.deb 2>/dev/null | head -n 1; }

build_package() {
  local build_dir=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out"
  if ! (cd "$build_dir" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1); then
    cat "$out/cpack.log" >&2
    exit 1
  fi
  local deb
  deb=$(package "$out")
  [ -n "$deb" ] || { cat "$out/cpack.log" >&2; echo "FAIL: no sorvanta_*.deb" >&2; exit 1; }
  [[ $(basename "$deb") =~ ^sorvanta_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] ||
    fail "package name $(basename "$deb")"
  echo "built $deb"
}

check_contents() {
  local deb=$1 work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for dependency in nkf lame pocketsphinx-en-us 'libwxgtk3\.2' 'libsdl2-2\.0' \
    'libcurl4' 'libsoundtouch'; do
    grep -qE "(^|, )$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section $(dpkg-deb -f "$deb" Section)"

  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
  for file in /usr/bin/sorvanta /usr/bin/sorvanta-analyze /usr/bin/sorvanta-phrase-site \
    /usr/share/applications/org.sorvanta.Sorvanta.desktop \
    /usr/share/metainfo/org.sorvanta.Sorvanta.metainfo.xml \
    /usr/share/icons/hicolor/32x32/apps/sorvanta.png \
    /usr/share/icons/hicolor/256x256/apps/sorvanta.png \
    /usr/share/man/man1/sorvanta.1.gz /usr/share/man/man1/sorvanta-analyze.1.gz \
    /usr/share/man/man1/sorvanta-phrase-site.1.gz \
    /usr/share/doc/sorvanta/copyright /usr/share/doc/sorvanta/changelog.gz \
    /usr/share/sorvanta/phrase-site/phrases.tsv; do
    grep -qx "$file" "$work/files" || fail "the package lacks $file"
  done
  local mp3s lines
  mp3s=$(grep -c '^/usr/share/sorvanta/phrase-site/.*\.mp3$' "$work/files")
  lines=$(grep -c . "$(dirname "$0")/../../tools/sorvanta-phrase-site/phrases.tsv")
  [ "$mp3s" -eq "$lines" ] || fail "$mp3s demo recordings for $lines phrases"
  # Only the three programs: no tests, benchmarks, tool links nor the build's marker.
  local strays
  strays=$(grep -E '/usr/bin/.|portable' "$work/files" |
    grep -vxE '/usr/bin/sorvanta(-analyze|-phrase-site)?' || true)
  [ -z "$strays" ] || fail "files that do not belong in the package: $strays"

  if ! lintian --fail-on error "$deb" \
    >"$work/lintian" 2>&1; then
    fail "lintian found errors"
  fi
  cat "$work/lintian"

  dpkg-deb -x "$deb" "$work/root"
  desktop-file-validate "$work/root/usr/share/applications/org.sorvanta.Sorvanta.desktop" ||
    fail "desktop-file-validate"
  grep -qx 'MimeType=.*audio/x-wav;.*audio/mpeg;.*' \
    "$work/root/usr/share/applications/org.sorvanta.Sorvanta.desktop" ||
    fail "the desktop entry does not open WAV and MP3 files"
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.sorvanta.Sorvanta.metainfo.xml" ||
    fail "appstreamcli validate"
}

# Waits until command succeeds, up to seconds; false after.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

check_installed() {
  local deb=$1 data=$2 work
  work=$(mktemp -d)
  local pids=()
  trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' RETURN
  local root=$work/root home=$work/home
  mkdir -p "$home" "$work/tmp" "$work/recording"
  dpkg-deb -x "$deb" "$root"
  local program=$root/usr/bin/sorvanta

  [ "$(env -u DISPLAY "$program" --version)" = "sorvanta $(dpkg-deb -f "$deb" Version)" ] ||
    fail "the installed program's --version"
  "$root/usr/bin/sorvanta-phrase-site" check >"$work/site-check" 2>&1 ||
    fail "the installed phrase site does not find its demo phrases: $(cat "$work/site-check")"

  # A recording of one's own, as "Open with" gives it: an MP3, which the installed program
  # decodes with /usr/bin/lame, with its script beside it.
  lame --quiet "$data/speech_16k.wav" "$work/recording/talk.mp3" || fail "lame"
  printf 'Hello there.\nこんにちは。\n' >"$work/recording/talk.txt"

  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=("$!")
  wait_for 30 grep -q . "$work/display" || { fail "Xvfb did not start"; return; }
  local display=:$(cat "$work/display")

  env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" TMPDIR="$work/tmp" LANG=C.UTF-8 \
    SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1 "$program" "$work/recording/talk.mp3" \
    2>"$work/log" &
  local app=$!
  pids+=("$app")
  local finished="時間-周波数表示処理を終了しました。"
  finished_or_ended() { grep -q "$finished" "$work/log" || ! kill -0 "$app" 2>/dev/null; }
  wait_for 300 finished_or_ended
  grep -q "$finished" "$work/log" || {
    fail "the installed program did not finish the analysis"
    cat "$work/log" >&2
    return
  }
  local datadir=$home/.local/share/sorvanta
  [ -d "$datadir" ] || fail "no data folder $datadir at the start"
  [ "$(stat -c %a "$datadir")" = 700 ] || fail "the data folder's mode is $(stat -c %a "$datadir")"

  # The dictation check, as the learner presses F5 in the window.
  local window
  window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
  DISPLAY=$display xdotool windowfocus --sync "$window" key F5
  wait_for 30 test -s "$datadir/history.tsv" || fail "no history.tsv in $datadir"
  grep -qP '^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\ttalk\t0\t2\tdictation\r?$' "$datadir/history.tsv" ||
    fail "history.tsv: $(cat -A "$datadir/history.tsv")"
  grep -q "正解 0 / 2 語" "$work/log" || fail "no score in the log"

  kill -TERM "$app"
  wait "$app"
  local ended=$?
  [ "$ended" -eq 0 ] || fail "the program ended with $ended after SIGTERM"
  # A data folder that cannot be made is said once, in the log, with the reason; the recording
  # still opens and is analysed.
  touch "$work/not-a-folder"
  env -i PATH=/usr/bin:/bin HOME="$work/not-a-folder" DISPLAY="$display" TMPDIR="$work/tmp" \
    LANG=C.UTF-8 SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1 "$program" "$work/recording/talk.mp3" \
    2>"$work/log-unmade" &
  app=$!
  pids+=("$app")
  local unmade="データを保存するフォルダ $work/not-a-folder/.local/share/sorvanta/ を作れませんでした（Not a directory）。"
  wait_for 120 grep -qF "$unmade" "$work/log-unmade" ||
    fail "no line for the data folder that cannot be made: $(cat "$work/log-unmade")"
  wait_for 120 grep -qF "時間-周波数表示処理を終了しました。" "$work/log-unmade" ||
    fail "the recording was not opened without a data folder: $(cat "$work/log-unmade")"
  ! grep -qF "internal error" "$work/log-unmade" || fail "internal error without a data folder"
  kill -TERM "$app"
  wait "$app"

  # The first start from the desktop menu on a machine without a network: no variable names
  # a site, nothing answers at the default one (the program runs in a network namespace of
  # its own with only the loopback up), and the installed demo phrases are served by the
  # program itself. The day's demo phrase is fetched, decoded and analysed.
  local fresh=$work/fresh
  mkdir -p "$fresh"
  unshare -n sh -c 'ip link set lo up && exec "$@"' sh \
    env -i PATH=/usr/bin:/bin HOME="$fresh" DISPLAY="$display" TMPDIR="$work/tmp" LANG=C.UTF-8 \
    SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1 "$program" 2>"$work/log-first" &
  app=$!
  pids+=("$app")
  finished_or_ended() { grep -q "$finished" "$work/log-first" || ! kill -0 "$app" 2>/dev/null; }
  wait_for 300 finished_or_ended
  grep -q "同梱のデモフレーズ（$root/usr/bin/../share/sorvanta/phrase-site）を使います。" \
    "$work/log-first" || fail "no line for the demo phrases served at the first start"
  grep -q "$finished" "$work/log-first" &&
    [ -s "$fresh/.local/share/sorvanta/today.wav" ] ||
    fail "the first start without a network did not analyse a demo phrase: $(cat "$work/log-first")"
  # The script shown is one of the demo phrases'.
  cut -f2 "$root/usr/share/sorvanta/phrase-site/phrases.tsv" | sed 's/^/スクリプト:/; s/$/ found./' |
    grep -qxFf - <(sed 's/^[0-9:]*: //' "$work/log-first") ||
    fail "the first start's script is none of the demo phrases"
  kill -TERM "$app" 2>/dev/null
  wait "$app"

  local written
  written=$(ls -A "$root/usr/bin" | grep -vxE 'sorvanta(-analyze|-phrase-site)?' || true)
  [ -z "$written" ] || fail "the program wrote beside itself: $written"
  [ "$status" -eq 0 ] || cat "$work/log" >&2
}

case $step in
build) build_package "$2" "$3" ;;
contents)
  deb=$(package "$2")
  [ -n "$deb" ] || { echo "FAIL: no package in $2" >&2; exit 1; }
  check_contents "$deb"
  ;;
installed)
  deb=$(package "$2")
  [ -n "$deb" ] || { echo "FAIL: no package in $2" >&2; exit 1; }
  check_installed "$deb" "$3"
  ;;
*)
  echo "usage: package_test.sh build|contents|installed ..." >&2
  exit 2
  ;;
esac
[ "$status" -eq 0 ] && echo "package: $step checked"
exit "$status"
