#!/usr/bin/env bash
# Builds the shadowing test set: ten statements said by espeak-ng's default US voice (the
# models, s<k>_model.wav, their text in s<k>_model.txt) and, for each, a learner's attempts at
# 22,050 Hz mono:
#   the model's intonation: other voices (m3, f3, British, a deeper setting), the model moved
#     4 semitones down and 3 up (sox pitch), a slower and a faster reading, and the m3 voice
#     with pink noise at 20 and 10 dB SNR, with reverb, 25 dB quieter and starting 1 s late;
#   another intonation, in the model's own voice: a question, a monotone (SSML prosody range
#     0 %), the pitch range doubled (the model resynthesised by sox bend along its own contour,
#     which RANGE_BEND_TOOL measures) and a bent ending (the last word said 80 % higher and
#     level, SSML prosody, so that the end goes up where the model's falls);
#   a different sentence (the next one, in the model's voice and in m3) and the m3 reading
#     cut after half of its length, followed by a second of silence.
# Usage: make_shadow_set.sh OUT_DIR RANGE_BEND_TOOL. Repeatable: sox runs with -R and without
# dither.
set -euo pipefail
out=$1
bend_tool=$2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sentences=(
  "I would like a cup of tea this afternoon"
  "The train to the city leaves at noon"
  "She bought a new coat for the winter"
  "We are going to the beach on Sunday"
  "My brother works in a small bakery"
  "They painted the kitchen a bright yellow"
  "He forgot his umbrella at the station"
  "Our neighbours have a very friendly dog"
  "The museum opens early on weekdays"
  "You can find the keys on the table"
)

say() { # say OUT VOICE SPEED TEXT [SSML]
  local file=$1 voice=$2 speed=$3 text=$4
  if [ "${5:-}" = ssml ]; then
    espeak-ng -m -v "$voice" -s "$speed" -w "$tmp/raw.wav" "$text"
  else
    espeak-ng -v "$voice" -s "$speed" -w "$tmp/raw.wav" "$text"
  fi
  sox -R -D "$tmp/raw.wav" -b 16 -c 1 -r 22050 "$file"
}

rms() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }

# with_noise IN OUT SNR_DB: pink noise whose RMS lies SNR_DB under the speech's.
with_noise() {
  local in=$1 result=$2 snr=$3 length speech noise scale
  sox -R -D "$in" "$tmp/padded.wav" pad 0.3 0.3
  length=$(soxi -D "$tmp/padded.wav")
  sox -R -D -n -r 22050 -c 1 -b 16 "$tmp/noise.wav" synth "$length" pinknoise vol 0.1
  speech=$(rms "$in")
  noise=$(rms "$tmp/noise.wav")
  scale=$(awk -v s="$speech" -v n="$noise" -v snr="$snr" 'BEGIN {print s / n * 10 ^ (-snr / 20)}')
  sox -R -D -m "$tmp/padded.wav" -v "$scale" "$tmp/noise.wav" -b 16 "$result"
}

count=${#sentences[@]}
for ((k = 0; k < count; ++k)); do
  text=${sentences[k]}
  next=${sentences[(k + 1) % count]}
  s="$out/s$k"
  say "${s}_model.wav" en-us 150 "$text."
  printf '%s.\n' "$text" > "${s}_model.txt"
  # The model's intonation.
  say "${s}_m3.wav" en-us+m3 150 "$text."
  say "${s}_f3.wav" en-us+f3 150 "$text."
  say "${s}_gb.wav" en 150 "$text."
  say "${s}_deep.wav" en-us+m1 150 "$text."
  sox -R -D "${s}_model.wav" "${s}_down4.wav" pitch -400
  sox -R -D "${s}_model.wav" "${s}_up3.wav" pitch 300
  say "${s}_slow.wav" en-us 120 "$text."
  say "${s}_fast.wav" en-us 185 "$text."
  with_noise "${s}_m3.wav" "${s}_m3_noise20.wav" 20
  with_noise "${s}_m3.wav" "${s}_m3_noise10.wav" 10
  sox -R -D "${s}_m3.wav" "${s}_m3_reverb.wav" pad 0 0.5 reverb 50 50 100
  sox -R -D "${s}_m3.wav" "${s}_m3_quiet.wav" vol -25dB
  sox -R -D "${s}_m3.wav" "${s}_m3_late.wav" pad 1 0
  # Another intonation.
  say "${s}_question.wav" en-us 150 "$text?"
  say "${s}_monotone.wav" en-us 150 "<speak><prosody range=\"0%\">$text.</prosody></speak>" ssml
  # shellcheck disable=SC2046 # the tool prints the effect's arguments, split on purpose
  sox -R -D "${s}_model.wav" "${s}_range2.wav" bend $("$bend_tool" "${s}_model.wav" 2)
  say "${s}_bent.wav" en-us 150 \
    "<speak>${text% *} <prosody pitch=\"+80%\" range=\"0%\">${text##* }.</prosody></speak>" ssml
  # Another sentence and half an attempt.
  say "${s}_other.wav" en-us 150 "$next."
  say "${s}_other_m3.wav" en-us+m3 150 "$next."
  half=$(awk -v d="$(soxi -D "${s}_m3.wav")" 'BEGIN {print d / 2}')
  sox -R -D "${s}_m3.wav" "${s}_half.wav" trim 0 "$half" pad 0 1
done
