#!/bin/sh
# Speaks every phrase of PHRASES (name<TAB>English<TAB>Japanese per line) with espeak-ng,
# encodes it with lame to OUTDIR/<name>.mp3, and copies PHRASES to OUTDIR last.
set -eu
phrases=$1
outdir=$2
mkdir -p "$outdir"
tab=$(printf '\t')
while IFS="$tab" read -r name script translation; do
  [ -n "$name" ] || continue
  espeak-ng -v en-us -w "$outdir/$name.wav" "$script"
  lame --quiet "$outdir/$name.wav" "$outdir/$name.mp3"
  rm -f "$outdir/$name.wav"
done < "$phrases"
cp "$phrases" "$outdir/phrases.tsv"
