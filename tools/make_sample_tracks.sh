#!/usr/bin/env bash
# Makes the short recordings of the sample site (data/sample-site/audio) with
# Debian's encoders: one second of a tone each, tagged like the real tracks.
# The outputs are committed; run this again only to change them.
#   apt-get install lame vorbis-tools python3
set -euo pipefail
cd "$(dirname "$0")/../data/sample-site/audio"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(2000 * math.sin(i * 0.09))) for i in range(22050)))
PY
mkdir -p shanties sounds
lame --quiet -b 32 --add-id3v2 --tt "Haul Away Joe" --ta "Lantern Bay Singers" \
  --tl "Shanties of the Net Loft" --ty 2019 --tn 1 --tg Folk --tc "sound booth recording" \
  "$work/tone.wav" shanties/haul-away-joe.mp3
lame --quiet -b 32 --add-id3v2 --tt "South Australia" --ta "Net Loft Choir" \
  --tl "Shanties of the Net Loft" --ty 2019 --tn 3 --tg Folk \
  "$work/tone.wav" shanties/south-australia.mp3
oggenc --quiet -q 0 -c "TITLE=Fog bell of the east pier" -c "ARTIST=Harbour sound archive" \
  -c "ALBUM=Sounds of the harbour" -c "DATE=2021" -c "TRACKNUMBER=2" -o sounds/fog-bell.ogg "$work/tone.wav"
