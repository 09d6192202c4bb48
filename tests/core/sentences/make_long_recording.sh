#!/usr/bin/env bash
# Makes a long recording from espeak-ng sentences with pauses of known length between them,
# and beside it the same material as a transcript (.txt), SubRip (.srt) and WebVTT (.vtt)
# subtitles and the known sentence boundaries (.tsv: start, end, text; seconds); and
# long_music.wav/.tsv, the same with a passage of tone and noise inside.
#   make_long_recording.sh OUT_DIR
# The .srt and .vtt merge sentence 2 from two cues and hold sentences 3 and 4 in one cue.
set -euo pipefail
# Repeatable: the same seed for sox's noise and no dither, so every build has the same files.
sox() { command sox -R -D "$@"; }
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050
sentences=(
  "Good morning, and welcome to the evening news."
  "Mr. Brown met the U.S. delegation in Geneva today."
  "The talks went on for more than six hours."
  "Did they manage to reach an agreement in the end?"
  "Not yet, but both sides say that progress was made."
  "Prices rose by 3.5 percent during the last month."
  "Dr. Lee expects them to fall again in the spring."
  "Heavy rain is expected across the north tonight!"
  "Roads near the river may be closed until Friday."
  "That is all from the news team for now."
)
pauses=(1.0 0.8 1.2 0.9 1.5 0.8 1.0 1.1 0.9)
parts=()
sox -n -r $rate -c 1 -b 16 "$tmp/lead.wav" trim 0 0.5
parts+=("$tmp/lead.wav")
at=0.5
: > "$out/long.tsv"
for i in "${!sentences[@]}"; do
  espeak-ng -v en-us -s 160 -w "$tmp/raw$i.wav" "${sentences[$i]}"
  # Trimmed to the speech itself, so that its start and end are known to the sample.
  sox "$tmp/raw$i.wav" -b 16 -e signed-integer -c 1 -r $rate "$tmp/s$i.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -3
  len=$(soxi -D "$tmp/s$i.wav")
  end=$(echo "$at + $len" | bc -l)
  printf '%.4f\t%.4f\t%s\n' "$at" "$end" "${sentences[$i]}" >> "$out/long.tsv"
  parts+=("$tmp/s$i.wav")
  if [ "$i" -lt "${#pauses[@]}" ]; then
    sox -n -r $rate -c 1 -b 16 "$tmp/p$i.wav" trim 0 "${pauses[$i]}"
    parts+=("$tmp/p$i.wav")
    at=$(echo "$end + ${pauses[$i]}" | bc -l)
  fi
done
sox -n -r $rate -c 1 -b 16 "$tmp/tail.wav" trim 0 1.0
parts+=("$tmp/tail.wav")
sox -D "${parts[@]}" -b 16 -e signed-integer "$out/long.wav"

# The same with a passage that is not speech (2 s of a tone, then 2 s of noise, 1 s of quiet
# after it) after sentence 5's pause: the transcript does not have it.
sox -n -r $rate -c 1 -b 16 "$tmp/tone.wav" synth 2 sine 440 gain -6
sox -n -r $rate -c 1 -b 16 "$tmp/noise.wav" synth 2 pinknoise gain -12
sox -n -r $rate -c 1 -b 16 "$tmp/after.wav" trim 0 1.0
inserted=5.0
music=()
for part in "${parts[@]}"; do
  music+=("$part")
  if [ "$part" = "$tmp/p4.wav" ]; then
    music+=("$tmp/tone.wav" "$tmp/noise.wav" "$tmp/after.wav")
  fi
done
sox -D "${music[@]}" -b 16 -e signed-integer "$out/long_music.wav"
awk -F'\t' -v OFS='\t' -v add=$inserted \
  'NR > 5 { $1 = sprintf("%.4f", $1 + add); $2 = sprintf("%.4f", $2 + add) } { print }' \
  "$out/long.tsv" > "$out/long_music.tsv"

# The transcript: paragraphs of several sentences on one line, as transcripts come.
{
  echo "${sentences[0]} ${sentences[1]}"
  echo "${sentences[2]} ${sentences[3]} ${sentences[4]}"
  echo
  echo "${sentences[5]} ${sentences[6]}"
  echo "${sentences[7]} ${sentences[8]} ${sentences[9]}"
} > "$out/long.txt"

# Cues: sentence 2 over two cues (cut at its middle word and middle time), sentences 3 and 4
# in one cue, the rest one each.
awk -F'\t' -v srt="$out/long.srt" -v vtt="$out/long.vtt" '
function stamp(t, sep, h, m, s, ms) {
  ms = int(t * 1000 + 0.5); h = int(ms / 3600000); ms -= h * 3600000
  m = int(ms / 60000); ms -= m * 60000; s = int(ms / 1000); ms -= s * 1000
  return sprintf("%02d:%02d:%02d%s%03d", h, m, s, sep, ms)
}
function cue(a, b, text) {
  n++
  printf "%d\n%s --> %s\n%s\n\n", n, stamp(a, ","), stamp(b, ","), text > srt
  printf "c%d\n%s --> %s align:start\n<v Anchor>%s</v>\n\n", n, stamp(a, "."), stamp(b, "."), text > vtt
}
{ s[NR] = $1; e[NR] = $2; t[NR] = $3 }
END {
  printf "WEBVTT\n\nNOTE made at build time\n\n" > vtt
  cue(s[1], e[1], t[1])
  w = split(t[2], words, " "); half = int(w / 2); first = ""; rest = ""
  for (i = 1; i <= w; i++) { if (i <= half) first = first (i > 1 ? " " : "") words[i]; else rest = rest (i > half + 1 ? " " : "") words[i] }
  mid = (s[2] + e[2]) / 2
  cue(s[2], mid, first); cue(mid, e[2], rest)
  cue(s[3], e[4], t[3] "\n" t[4])
  for (k = 5; k <= NR; k++) cue(s[k], e[k], t[k])
}' "$out/long.tsv"
