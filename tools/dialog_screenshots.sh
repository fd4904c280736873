#!/usr/bin/env bash
# Takes the screenshots of the desktop program's dialogs (new search engine with
# each template, settings, about) into docs/images/ for README.md and the manual,
# under a virtual X server (xvfb-run).
#   tools/dialog_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target quillmark-dialog-screenshots quillmark_data
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
xvfb-run -a -s "-screen 0 1600x1200x24" \
  "$build/tools/quillmark-dialog-screenshots" "$build/bin" docs/images
