#!/usr/bin/env bash
# Takes pictures of the search page's result cards with their excerpts, for
# both templates, in the light and the dark colour scheme, on the sample
# site, and puts them into docs/images (search-classic-light.png and so on),
# the pictures in README.md. Needs Debian's chromium; installs the browser
# tests' npm packages when they are missing.
#
#   tools/search_screenshots.sh [QUERY]      (default: fog)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUILLMARK_BUILD_DIR:-build}
query=${1:-fog}
work=$build/search-screenshots
[ -d tests/e2e/node_modules/playwright-core ] ||
  (cd tests/e2e && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
mkdir -p "$work"
sites=()
for template in Classic Compact; do
  name=$(echo "$template" | tr '[:upper:]' '[:lower:]')
  ./run.sh --out "$work/$name" --template "$template" >/dev/null
  sites+=("$work/$name")
done
node tools/search_screenshots.js docs/images "$query" "${sites[@]}"
