#!/usr/bin/env bash
# Makes the document fixtures of the tests and of the sample site from our own
# texts in tools/documents/, with LibreOffice headless (Debian's
# libreoffice-writer-nogui and libreoffice-calc-nogui) and, for an RTF file of
# another writer, enscript (a Latin-1 text, raw bytes, no code page word). The outputs are
# committed; run this again only when a source text changes.
#   tools/make_document_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
src=tools/documents
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
office=(soffice "-env:UserInstallation=file://$work/profile" --headless --norestore --nologo)

convert() {  # convert FORMAT SOURCE: the converted file lands in $work/out
  "${office[@]}" --convert-to "$1" --outdir "$work/out" "$2" >/dev/null 2>&1
}

convert odt "$src/lighthouse-keepers.html"
odt="$work/out/lighthouse-keepers.odt"
convert docx "$odt"
convert doc "$odt"
convert rtf "$odt"
convert pdf "$odt"
convert xls "$src/tide-tables.csv"

fixtures=tests/fixtures/documents
site=data/sample-site/library
mkdir -p "$fixtures" "$site"
for ext in odt docx doc rtf pdf; do
  cp "$work/out/lighthouse-keepers.$ext" "$fixtures/"
done
cp "$work/out/tide-tables.xls" "$fixtures/"
cp "$work/out/lighthouse-keepers.pdf" "$work/out/lighthouse-keepers.odt" \
   "$work/out/lighthouse-keepers.docx" "$work/out/lighthouse-keepers.rtf" "$site/"
enscript --quiet --language=rtf --encoding=latin1 -o "$fixtures/harbour-walk.rtf" "$src/harbour-walk.txt"
ls -l "$fixtures"
