#!/usr/bin/env bash
# Runs the cpdf tool over a folder of real-world PDFs (two at a time) and the
# picture checker (tests/tool/picture_check.py) over every input and copy.
# Prints how many inputs carried XMP thumbnails, private data (/PieceInfo),
# a hybrid file's source (/AdditionalStreams) or any picture, how many the
# tool refused, every picture found in a copy (goal: none), and the copies
# whose page count or text (pdfinfo, pdftotext) differs from the input's
# (goal: none), the pages without pictures among the first five that render
# differently from the input's (pdftoppm, 50 dpi; goal: none), and how many
# embedded Type 1 fonts became compact ones.
# Usage: bench/real_pdfs.sh FOLDER [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:?usage: bench/real_pdfs.sh FOLDER [BUILD_DIR]}"
build="$(cd "${2:-$root/build}" && pwd)"
tool="$build/tool/cpdf"
checker="$root/tests/tool/picture_check.py"
[ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export tool checker work

one() {
    local input="$1" id copy qdf rc carriers=""
    id="$(printf '%s' "$input" | md5sum | cut -c1-16)"
    copy="$work/$id.pdf"
    qdf="$work/$id.qdf"
    qpdf --qdf --object-streams=disable "$input" "$qdf" 2>/dev/null || true
    grep -aq 'http://ns.adobe.com/xap/1.0/g/img/' "$qdf" 2>/dev/null && carriers+=" xmp-thumbnails"
    grep -aq '/PieceInfo' "$qdf" 2>/dev/null && carriers+=" private-data"
    grep -aq '/AdditionalStreams' "$qdf" 2>/dev/null && carriers+=" source-document"
    rm -f "$qdf"
    "$checker" "$input" >/dev/null 2>&1 && rc=0 || rc=$?
    [ "$rc" -eq 1 ] && carriers+=" pictures"
    if "$tool" -draft "$input" -o "$copy" 2>"$work/$id.err"; then
        "$checker" "$copy" >"$work/$id.found" 2>"$work/$id.checker" && rc=0 || rc=$?
        [ "$rc" -eq 0 ] || sed "s|^|$input: |" "$work/$id.found"
        [ "$rc" -eq 2 ] && { echo "$input: the checker cannot read the copy" >&2; carriers+=" unreadable-copy"; }
        local pages_in pages_out
        pages_in="$(pdfinfo "$input" 2>/dev/null | sed -n 's/^Pages: *//p')"
        pages_out="$(pdfinfo "$copy" 2>/dev/null | sed -n 's/^Pages: *//p')"
        if [ -z "$pages_in" ] || [ "$pages_in" != "$pages_out" ]; then
            echo "$input: pages $pages_in, copy $pages_out" >&2
            carriers+=" pages-differ"
        fi
        if ! cmp -s <(pdftotext -enc UTF-8 "$input" - 2>/dev/null) \
            <(pdftotext -enc UTF-8 "$copy" - 2>/dev/null); then
            echo "$input: text differs" >&2
            carriers+=" text-differs"
        fi
        # Pages that drew no picture look exactly as they did.
        local pictured page
        pictured=" $(pdfimages -list "$input" 2>/dev/null | awk 'NR > 2 { print $1 }' | sort -u | tr '\n' ' ')"
        for page in 1 2 3 4 5; do
            [ "$page" -le "${pages_in:-0}" ] || break
            case "$pictured" in *" $page "*) continue ;; esac
            if ! cmp -s <(pdftoppm -r 50 -gray -f "$page" -l "$page" "$input" 2>/dev/null) \
                <(pdftoppm -r 50 -gray -f "$page" -l "$page" "$copy" 2>/dev/null); then
                echo "$input: page $page renders differently" >&2
                carriers+=" render-differs"
            fi
            echo "page" >>"$work/$id.rendered"
        done
        local fonts_in fonts_out
        fonts_in="$(pdffonts "$input" 2>/dev/null | grep -c ' Type 1C ' || true)"
        fonts_out="$(pdffonts "$copy" 2>/dev/null | grep -c ' Type 1C ' || true)"
        for ((page = fonts_in; page < fonts_out; ++page)); do echo font >>"$work/$id.fonts"; done
        echo "result ok$carriers" >>"$work/$id.result"
    else
        echo "result refused$carriers" >>"$work/$id.result"
        echo "$input: refused: $(head -1 "$work/$id.err")" >&2
    fi
    rm -f "$copy"
}
export -f one

find "$folder" -maxdepth 1 -type f -iname '*.pdf' -print0 | xargs -0 -r -n1 -P2 bash -c 'one "$1"' _
cat "$work"/*.result 2>/dev/null >"$work/all" || true
count() { grep -c -- "$1" "$work/all" || true; }
echo "inputs: $(wc -l <"$work/all"), copies written: $(count '^result ok'), refused: $(count '^result refused')"
echo "inputs with XMP thumbnails: $(count xmp-thumbnails), private data: $(count private-data), source documents: $(count source-document), any picture: $(count ' pictures')"
echo "copies with a picture left: $(find "$work" -name '*.found' -size +0 | wc -l) (goal: 0), the checker could not read: $(count unreadable-copy)"
echo "copies whose page count differs: $(count pages-differ), whose text differs: $(count text-differs) (goal: 0)"
echo "pages without pictures compared: $(cat "$work"/*.rendered 2>/dev/null | wc -l), rendered differently: $(grep -o render-differs "$work/all" | wc -l) (goal: 0)"
echo "Type 1 fonts rewritten as compact fonts: $(cat "$work"/*.fonts 2>/dev/null | wc -l)"
