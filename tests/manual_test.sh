#!/usr/bin/env bash
# Checks the built user's manual: a PDF whose text holds the contents page and
# every chapter, and which shows pictures (the screenshots).
#   tests/manual_test.sh MANUAL.pdf
set -euo pipefail
pdf=$1
text=$(pdftotext -layout "$pdf" - | sed 's/ﬁ/fi/g; s/ﬂ/fl/g')
status=0
for section in "Contents" "A first search engine in five minutes" "The window" "Adding folders" \
               "Categories" "The settings files" "set.xml" "tags.xml" "words.xml" "The templates" \
               "The command line and quillmark-cli" "Legacy code pages" "Documents and audio files" \
               "Search engine settings" "Default Settings" "UTF8Mode" "XDG_CONFIG_HOME"; do
  grep -qF -- "$section" <<<"$text" || { echo "missing in the manual: $section"; status=1; }
done
images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
[ "$images" -ge 5 ] || { echo "the manual shows $images pictures, expected the screenshots"; status=1; }
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" -ge 10 ] || { echo "the manual has only $pages pages"; status=1; }
exit $status
