#!/usr/bin/env bash
# Regenerates the recordings the numeric tests read: short espeak-ng speech at 44,100 Hz
# mono, 16,000 Hz mono and 44,100 Hz stereo (speech left, a quieter 300 Hz tone right), a
# low-passed 220 Hz sawtooth, and a steady 440 Hz tone (the pitch that slower playback keeps).
# Every file is 16-bit PCM with the canonical 44-byte header.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

espeak-ng -v en-us -s 150 -w "$tmp/speech.wav" "Please check the pitch of this sentence."
sox "$tmp/speech.wav" -b 16 -e signed-integer -c 1 -r 44100 speech_44k.wav norm -3
sox "$tmp/speech.wav" -b 16 -e signed-integer -c 1 -r 16000 speech_16k.wav norm -3
sox -n -r 44100 -c 1 -b 16 "$tmp/tone.wav" synth 2.6 sine 300 vol 0.1
sox -M speech_44k.wav "$tmp/tone.wav" -b 16 -e signed-integer stereo_44k.wav trim 0 1.2
sox -n -r 44100 -c 1 -b 16 -e signed-integer saw_220.wav \
  synth 1.0 sawtooth 220 lowpass 1500 lowpass 1500 vol 0.5
sox -n -r 44100 -c 1 -b 16 -e signed-integer tone_440.wav synth 1.0 sine 440 vol 0.5
