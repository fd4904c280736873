#!/usr/bin/env bash
# Times the document routes of a scan on generated documents (run by hand,
# never by test.sh):
#   bench/documents.sh [--pdfs N] [--office N] [--big]
# Generates N PDFs and N office documents (half .docx, half .doc) from
# generated text with LibreOffice (one run per format), then times
#   1. `quillmark-cli add` over the PDFs (filter route: pdftotext, pdfinfo),
#   2. `quillmark-cli add` over the office documents (filter route: docx2txt,
#      catdoc),
#   3. `quillmark-cli add` over the office documents with the filter programs
#      hidden from PATH (converter route: LibreOffice, one run per folder),
#   4. `quillmark-cli extract` of a few office documents one by one, filters
#      hidden (converter route, one LibreOffice start-up per document),
# and, for the share of the external programs, the programs alone on the
# same files. With --big it also makes a PDF of about 100 MB and times its
# extraction. Needs the packages named in README's documents section.
set -euo pipefail
cd "$(dirname "$0")/.."
pdfs=200
office=100
big=0
while [ $# -gt 0 ]; do
  case "$1" in
    --pdfs) pdfs=$2; shift 2 ;;
    --office) office=$2; shift 2 ;;
    --big) big=1; shift ;;
    *) echo "usage: $0 [--pdfs N] [--office N] [--big]" >&2; exit 2 ;;
  esac
done
cli=${QUILLMARK_CLI:-build/bin/quillmark-cli}
[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="-env:UserInstallation=file://$work/profile"

now() { date +%s.%N; }
rate() { python3 -c "import sys; n,t=float(sys.argv[1]),float(sys.argv[2]); print(f'{n/t:8.1f} docs/s  ({t:7.2f} s for {int(n)})')" "$1" "$2"; }

echo "Generating $pdfs PDFs and $office office documents in $work ..."
python3 - "$work/src" "$pdfs" "$office" <<'PY'
import os, random, sys
out, pdfs, office = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(7)
syll = ["har", "bour", "light", "keep", "er", "tide", "lamp", "fog", "sig", "nal", "quay", "mast",
        "cape", "reef", "buoy", "sail", "rope", "knot", "log", "book", "ferry", "pier", "gull", "wave"]
words = sorted({"".join(random.choice(syll) for _ in range(random.randint(1, 3))) for _ in range(900)})
def page(i):
    title = " ".join(random.choice(words).capitalize() for _ in range(4))
    paras = "\n".join("<p>" + " ".join(random.choice(words) for _ in range(random.randint(40, 90))) + ".</p>"
                      for _ in range(random.randint(6, 14)))
    return f"<html><head><meta charset='utf-8'><title>{title}</title></head><body><h1>{title}</h1>\n{paras}\n</body></html>\n"
for kind, count in (("pdf", pdfs), ("office", office)):
    os.makedirs(os.path.join(out, kind), exist_ok=True)
    for i in range(count):
        with open(os.path.join(out, kind, f"doc{i:04d}.html"), "w") as f:
            f.write(page(i))
PY
mkdir -p "$work/site/pdf" "$work/site/office"
t0=$(now)
soffice "$profile" --headless --norestore --convert-to odt --outdir "$work/odt-pdf" "$work"/src/pdf/*.html >/dev/null 2>&1
soffice "$profile" --headless --norestore --convert-to pdf --outdir "$work/site/pdf" "$work"/odt-pdf/*.odt >/dev/null 2>&1
soffice "$profile" --headless --norestore --convert-to odt --outdir "$work/odt-office" "$work"/src/office/*.html >/dev/null 2>&1
half=$((office / 2))
odts=("$work"/odt-office/*.odt)
printf '%s\n' "${odts[@]:0:half}" > "$work/docx.list"
printf '%s\n' "${odts[@]:half}" > "$work/doc.list"
xargs -a "$work/docx.list" -d '\n' soffice "$profile" --headless --norestore --convert-to docx --outdir "$work/site/office" >/dev/null 2>&1
xargs -a "$work/doc.list" -d '\n' soffice "$profile" --headless --norestore --convert-to doc --outdir "$work/site/office" >/dev/null 2>&1
echo "generated in $(python3 -c "print(round($(now)-$t0,1))") s: $(ls "$work/site/pdf" | wc -l) PDFs, $(ls "$work/site/office" | wc -l) office documents"

# A PATH with everything but the text filter programs.
mkdir -p "$work/nofilters"
for f in /usr/bin/*; do
  case "${f##*/}" in
    pdftotext|pdfinfo|odt2txt|docx2txt|docx2txt.pl|catdoc|antiword|xls2csv) ;;
    *) ln -sf "$f" "$work/nofilters/" 2>/dev/null || true ;;
  esac
done

scan() {  # scan LABEL FOLDER COUNT [PATH]: times quillmark-cli add over FOLDER
  local label=$1 folder=$2 count=$3 path=${4:-$PATH}
  rm -rf "$work/db"; mkdir -p "$work/db"
  "$cli" --quiet new "$work/db" >/dev/null
  local t0 t1
  t0=$(now)
  PATH=$path "$cli" --quiet add "$work/db/searchdb.js" "$folder" >/dev/null
  t1=$(now)
  local links
  links=$("$cli" list "$work/db/searchdb.js" | wc -l)
  printf '%-44s %s, %d links\n' "$label" "$(rate "$count" "$(python3 -c "print($t1-$t0)")")" "$links"
}

tools() {  # tools LABEL COUNT COMMAND...: times a shell loop of the programs alone
  local label=$1 count=$2; shift 2
  local t0 t1
  t0=$(now)
  bash -c "$*" >/dev/null 2>&1 || true
  t1=$(now)
  printf '%-44s %s\n' "$label" "$(rate "$count" "$(python3 -c "print($t1-$t0)")")"
}

echo
echo "Route                                        speed"
scan "PDF, filter route (quillmark-cli add)" "$work/site/pdf" "$pdfs"
tools "  pdftotext + pdfinfo alone" "$pdfs" \
  "for f in '$work'/site/pdf/*.pdf; do pdftotext -q -enc UTF-8 \"\$f\" - >/dev/null; pdfinfo -enc UTF-8 \"\$f\" >/dev/null; done"
scan "Office, filter route (quillmark-cli add)" "$work/site/office" "$office"
tools "  docx2txt + catdoc alone" "$office" \
  "for f in '$work'/site/office/*.docx; do docx2txt \"\$f\" - >/dev/null; done; for f in '$work'/site/office/*.doc; do catdoc -d utf-8 -w \"\$f\" >/dev/null; done"
scan "Office, converter route, batched per folder" "$work/site/office" "$office" "$work/nofilters"
tools "  LibreOffice alone (two batch runs)" "$office" \
  "soffice '$profile' --headless --norestore --convert-to rtf --outdir '$work/rtf' '$work'/site/office/*.docx; soffice '$profile' --headless --norestore --convert-to rtf --outdir '$work/rtf' '$work'/site/office/*.doc"
few=5
t0=$(now)
docs=("$work"/site/office/*.doc)
for f in "${docs[@]:0:few}"; do
  PATH=$work/nofilters "$cli" extract "$f" --db "$work/db/searchdb.js" >/dev/null
done
t1=$(now)
printf '%-44s %s\n' "Office, converter route, one run a document" "$(rate "$few" "$(python3 -c "print($t1-$t0)")")"

if [ "$big" = 1 ]; then
  echo
  copies=$(python3 -c "import os; s=sum(os.path.getsize(os.path.join('$work/site/pdf',f)) for f in os.listdir('$work/site/pdf')); print(max(1, int(100e6 // s) + 1))")
  list=()
  for _ in $(seq "$copies"); do list+=("$work"/site/pdf/*.pdf); done
  pdfunite "${list[@]}" "$work/big.pdf"
  t0=$(now)
  "$cli" extract "$work/big.pdf" --db "$work/db/searchdb.js" >/dev/null
  t1=$(now)
  printf 'A %d MB PDF of %d pages: extract took %.1f s\n' "$(( $(stat -c %s "$work/big.pdf") / 1000000 ))" \
    "$(pdfinfo "$work/big.pdf" | awk '/^Pages:/ {print $2}')" "$(python3 -c "print($t1-$t0)")"
fi
echo
echo "Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
