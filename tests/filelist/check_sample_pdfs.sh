#!/bin/sh
# Checks the sample PDFs drawn at build time with poppler's tools: each is a
# sound PDF, the brochure and the report mix text with pictures, the report
# has several pages, and the scanned letter is one picture without text.
set -eu
samples="$1"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
images() { pdfimages -list "$1" | tail -n +3 | wc -l; }
words() { pdftotext "$1" - | wc -w; }

count=$(find "$samples" -maxdepth 1 -type f -name '*.pdf' | wc -l)
[ "$count" -ge 3 ] || fail "expected at least 3 samples in $samples, found $count"

brochure="$samples/Hill walks brochure.pdf"
report="$samples/Quarterly report.pdf"
scan="$samples/Scanned letter.pdf"
for pdf in "$brochure" "$report" "$scan"; do
    [ -f "$pdf" ] || fail "missing $pdf"
    pdfinfo "$pdf" >/dev/null 2>&1 || fail "pdfinfo cannot read $pdf"
done
[ "$(images "$brochure")" -ge 2 ] || fail "brochure has too few pictures"
[ "$(words "$brochure")" -ge 50 ] || fail "brochure has too little text"
[ "$(pages "$report")" -ge 3 ] || fail "report has fewer than 3 pages"
[ "$(images "$report")" -ge 3 ] || fail "report has too few pictures"
[ "$(words "$report")" -ge 100 ] || fail "report has too little text"
[ "$(pages "$scan")" -eq 1 ] || fail "scan is not one page"
[ "$(images "$scan")" -eq 1 ] || fail "scan is not one picture"
[ "$(words "$scan")" -eq 0 ] || fail "scan carries real text"
echo "sample PDFs: text, pictures and pages as drawn"
