#!/usr/bin/env bash
# Regenerates data/sample/searchdb.js, the database the new search engine
# dialog's template previews search: the index of data/sample-site made by
# quillmark-cli. Run after a change of the sample site or of the indexing.
#
#   tools/make_sample_database.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build}/bin/quillmark-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a data/sample-site/. "$work/"
database=$("$cli" --quiet new "$work" --template Classic)
"$cli" --quiet add "$database" "$work"
cp "$database" data/sample/searchdb.js
echo "data/sample/searchdb.js: $(grep -c "^'" data/sample/searchdb.js) lines of records"
