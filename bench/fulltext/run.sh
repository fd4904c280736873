#!/usr/bin/env bash
# Full-text benchmarks, run by hand.
#
#   bench/fulltext/run.sh relevance   30 rare words on Debian's PostgreSQL 15
#                                     and Python 3.11 manuals (relevance.js)
#   bench/fulltext/run.sh scale [N]   a generated site of N pages (default
#                                     100,000): index time and size, first
#                                     query's bytes and time (scale.js)
#
# QUILLMARK_BUILD_DIR names the build folder (default build/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${QUILLMARK_BUILD_DIR:-build}
case "$build" in /*) ;; *) build=$repo/$build ;; esac
cmake --build "$build" --target quillmark-cli >/dev/null
cli=$build/bin/quillmark-cli
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-fulltext.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A site folder holding a copy of the HTML files of $2, indexed into its
# searchdb.js with the Classic template and the html extension only.
index_site() {
  local site=$1 source=$2
  mkdir -p "$site"
  cp -rL "$source/." "$site/"
  "$cli" --quiet new "$site" --template Classic >/dev/null
  sed 's|<Extensions value="[^"]*"/>|<Extensions value="html"/>|' "$repo/data/set.xml" >"$site/set.xml"
  "$cli" --quiet add "$site/searchdb.js" "$site"
}

case "${1:-relevance}" in
  relevance)
    [ -d "$repo/bench/search/node_modules/minisearch" ] || (cd "$repo/bench/search" && npm ci --no-audit --no-fund --loglevel=error >&2)
    for corpus in postgresql-15:/usr/share/doc/postgresql-doc-15/html python-3.11:/usr/share/doc/python3.11/html; do
      name=${corpus%%:*} source=${corpus#*:}
      [ -d "$source" ] || { echo "$name: $source missing (apt-get install postgresql-doc-15 python3.11-doc)" >&2; continue; }
      index_site "$work/$name" "$source"
      node "$here/relevance.js" "$work/$name" "$name"
    done
    ;;
  scale)
    node "$here/scale.js" "$cli" "$work" "${2:-100000}"
    ;;
  *) echo "usage: run.sh relevance|scale [N]" >&2; exit 2 ;;
esac
