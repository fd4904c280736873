#!/usr/bin/env bash
# Full-text benchmarks, run by hand.
#
#   bench/fulltext/run.sh relevance   rare words, word pairs, misspellings and
#                                     words of other languages on Debian's
#                                     PostgreSQL 15, Python 3.11 and Apache 2.4
#                                     manuals, against MiniSearch and Pagefind
#                                     (relevance.js)
#   bench/fulltext/run.sh scale [N]   a generated site of N pages (default
#                                     100,000): processor time per page at
#                                     N/10, 3N/10 and N pages, Pagefind's
#                                     time, memory and index size at N, first
#                                     query's bytes and time (scale.js;
#                                     QMK_SCALE_PAGEFIND=0 and QMK_SCALE_PAGE=0
#                                     leave out Pagefind and the search page;
#                                     QMK_SCALE_WORK=FOLDER keeps the sites
#                                     and Pagefind's figures there for the
#                                     next run)
#
# QUILLMARK_BUILD_DIR names the build folder (default build/). The manuals are
# Debian's postgresql-doc-15, python3.11-doc and apache2-doc packages; npm's
# minisearch and playwright-core go into bench/search/node_modules and npm's
# pagefind into bench/.peers (neither is in git).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${QUILLMARK_BUILD_DIR:-build}
case "$build" in /*) ;; *) build=$repo/$build ;; esac
cmake --build "$build" --target quillmark-cli >/dev/null
cli=$build/bin/quillmark-cli
if [ "${1:-}" = scale ] && [ -n "${QMK_SCALE_WORK:-}" ]; then
  work=$QMK_SCALE_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-fulltext.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

# A site folder holding a copy of the HTML files of $2, indexed into its
# searchdb.js with the Classic template and the html extension only. Links
# are left out: the Apache manual's language folders link the pages that are
# not translated to the English ones.
index_site() {
  local site=$1 source=$2
  mkdir -p "$site"
  cp -R "$source/." "$site/"
  find "$site" -type l -delete
  # Pagefind indexes the manual's pages before the search page joins them.
  if [ -n "$pagefind" ]; then
    "$pagefind" --site "$site" --glob '**/*.html' --output-path "$site.pagefind" >/dev/null
  fi
  "$cli" --quiet new "$site" --template Classic --force >/dev/null
  sed 's|<Extensions value="[^"]*"/>|<Extensions value="html"/>|' "$repo/data/set.xml" >"$site/set.xml"
  "$cli" --quiet add "$site/searchdb.js" "$site"
}

case "${1:-relevance}" in
  relevance)
    [ -d "$repo/bench/search/node_modules/minisearch" ] || (cd "$repo/bench/search" && npm ci --no-audit --no-fund --loglevel=error >&2)
    peers=$repo/bench/.peers
    if [ ! -d "$peers/node_modules/pagefind" ]; then
      mkdir -p "$peers" && echo '*' >"$peers/.gitignore"
      npm install --prefix "$peers" --no-audit --no-fund --loglevel=error pagefind >&2 || true
    fi
    pagefind=$(find "$peers/node_modules/@pagefind" -path '*/bin/pagefind*' -type f -executable 2>/dev/null | sort | head -1)
    for corpus in postgresql-15:/usr/share/doc/postgresql-doc-15/html python-3.11:/usr/share/doc/python3.11/html \
                  apache-2.4:/usr/share/doc/apache2-doc/manual; do
      name=${corpus%%:*} source=${corpus#*:}
      [ -d "$source" ] || { echo "$name: $source missing (apt-get install postgresql-doc-15 python3.11-doc apache2-doc)" >&2; continue; }
      index_site "$work/$name" "$source"
      pf=
      [ -z "$pagefind" ] || pf=$work/$name.pagefind
      node "$here/relevance.js" "$work/$name" "$name" $pf
    done
    ;;
  scale)
    node "$here/scale.js" "$cli" "$work" "${2:-100000}"
    ;;
  *) echo "usage: run.sh relevance|scale [N]" >&2; exit 2 ;;
esac
