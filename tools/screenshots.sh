#!/usr/bin/env bash
# Takes screenshots of the desktop program's windows under a virtual X
# display (Xvfb): the main window in both views on the sample site's
# database, the link, category and add-folder dialogs, and the progress
# window during a real scan, at 100% and at 200% scaling.
#
#   tools/screenshots.sh [OUTPUT_FOLDER]     (default build/screenshots)
#
# The 100% main window is also copied to docs/images/main-window.png, the
# picture in README.md and the manual, and the add-folder dialog and the
# progress window beside it for the manual. Installs xvfb and a font with Chinese and Japanese characters
# (the sample site has a Japanese page) when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUILLMARK_BUILD_DIR:-build}
out=${1:-$build/screenshots}

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
[ -n "$(fc-list :lang=ja 2>/dev/null)" ] || missing+=(fonts-wqy-microhei)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The sample site in a folder whose name reads well in the progress window.
site=${TMPDIR:-/tmp}/lantern-bay-museum
./run.sh --out "$site" >/dev/null
cmake --build "$build" --target quillmark-screenshots >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

database=$site/searchdb.js
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 \
  "$build/bin/quillmark-screenshots" "$database" "$out/100"
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
  "$build/bin/quillmark-screenshots" "$database" "$out/200"
cp "$out/100/main-window-links.png" docs/images/main-window.png
cp "$out/100/add-folder-dialog.png" "$out/100/progress-window.png" docs/images/
echo "screenshots in $out/100 and $out/200; README and manual pictures in docs/images/"
