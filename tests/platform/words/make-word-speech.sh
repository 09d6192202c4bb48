#!/bin/sh
# Makes the aligner tests' recordings in OUTDIR: each line of CASES (name, voice, rate,
# text, tab-separated) spoken by GENERATOR (make_word_speech) with its word times, then from
# those copies at 16 and 48 kHz, one in room noise, the speech cut short, two seconds of
# silence and two of steady noise. sox runs without dither (-D) and with a fixed noise seed
# (-R), so the files are the same every time.
set -eu
generator=$1
cases=$2
outdir=$3
mkdir -p "$outdir"
tab=$(printf '\t')
while IFS="$tab" read -r name voice rate text; do
  [ -n "$name" ] || continue
  "$generator" "$voice" "$rate" "$text" "$outdir/$name"
done < "$cases"
sox -D "$outdir/numbers_us.wav" -r 16000 "$outdir/numbers_us_16k.wav"
sox -D "$outdir/numbers_us.wav" -r 48000 "$outdir/numbers_us_48k.wav"
sox -D "$outdir/numbers_us.wav" -r 44100 "$outdir/numbers_us_44k.wav"
sox -R -D -n -r 22050 -c 1 -b 16 "$outdir/pink.wav" synth 6 pinknoise vol 0.05
sox -R -D -m "$outdir/names_us.wav" "$outdir/pink.wav" -b 16 "$outdir/names_noisy.wav" trim 0 \
  "$(soxi -D "$outdir/names_us.wav")"
sox -D "$outdir/times_f3.wav" "$outdir/times_cut.wav" trim 0 1.6
sox -D -n -r 22050 -c 1 -b 16 "$outdir/silence.wav" trim 0 2
sox -R -D -n -r 22050 -c 1 -b 16 "$outdir/noise.wav" synth 2 whitenoise vol 0.3
touch "$outdir/stamp"
