#!/usr/bin/python3
"""Checks the tool's rewrite of embedded Type 1 fonts in the Compact Font
Format against an independent reading of both (fontTools), page renderings
(pdftoppm) and extracted text (pdftotext).

Usage: font_rewrite_check.py TOOL GLYPH_PROGRAMS.t1asm [DEBIAN_TYPE1_FONT...]

Each case embeds a Type 1 font in a small PDF whose page shows its glyphs
through the font's own encoding, runs the tool, and compares:
- a font the rewrite carries: every glyph's outline, advance width and
  stems, the built-in encoding, the hinting entries, bounding box and
  matrix; the page renders to the same pixels and gives the same text;
- a font it cannot carry exactly: it stays a Type 1 font, byte for byte.
Exits 1 naming each difference.
"""
import io
import json
import os
import re
import subprocess
import sys
import tempfile

from fontTools.cffLib import CFFFontSet
from fontTools.misc import psCharStrings
from fontTools.pens.basePen import NullPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.t1Lib import T1Font

failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, **kwargs).stdout


# --- Type 1 programs -------------------------------------------------------


def pfb_segments(path):
    """The clear text, encrypted part and trailer of a PFB file."""
    data = open(path, "rb").read()
    segments = []
    at = 0
    while at < len(data) and data[at] == 0x80 and data[at + 1] in (1, 2):
        length = int.from_bytes(data[at + 2:at + 6], "little")
        segments.append(data[at + 6:at + 6 + length])
        at += 6 + length
    clear, encrypted = segments[0], segments[1]
    trailer = b"".join(segments[2:])
    return clear, encrypted, trailer


def program_of(source, work, edits, hexadecimal):
    """A Type 1 font program as a PDF embeds it: from t1asm text with the
    edits made, or from a font file (disassembled first)."""
    text = source
    if not source.endswith(".t1asm"):
        text = os.path.join(work, "disassembled.t1asm")
        run(["t1disasm", source, text])
    body = open(text, encoding="latin-1").read()
    for old, new in edits:
        if old not in body:
            raise SystemExit(f"fixture edit not applicable: {old!r}")
        body = body.replace(old, new, 1)
    edited = os.path.join(work, "font.t1asm")
    open(edited, "w", encoding="latin-1").write(body)
    pfb = os.path.join(work, "font.pfb")
    run(["t1asm", "-b", edited, pfb])
    clear, encrypted, trailer = pfb_segments(pfb)
    if hexadecimal:
        hexed = encrypted.hex()
        encrypted = "\n".join(hexed[i:i + 64] for i in range(0, len(hexed), 64)).encode() + b"\n"
    return pfb, clear, encrypted, trailer


# --- A PDF showing the glyphs -------------------------------------------------


def pdf_showing(t1, clear, encrypted, trailer):
    """One page showing every encoded glyph of the font, through the font's
    built-in encoding (the font dictionary names no /Encoding)."""
    font = t1.font
    encoding = font["Encoding"]
    codes = [c for c in range(256) if encoding[c] != ".notdef"
             and encoding[c] in font["CharStrings"]]
    glyph_set = t1.getGlyphSet()
    widths = []
    for code in range(codes[0], codes[-1] + 1):
        name = encoding[code]
        if code in codes:
            try:
                glyph_set[name].draw(NullPen())
                widths.append(round(glyph_set[name].width))
            except (IndexError, KeyError):
                widths.append(500)  # a glyph the cases damage on purpose
        else:
            widths.append(0)
    lines = [codes[i:i + 16] for i in range(0, len(codes), 16)]
    content = "BT /F1 24 Tf 20 760 Td 30 TL\n"
    for line in lines:
        content += "<" + "".join(f"{c:02x}" for c in line) + "> Tj T*\n"
    content += "ET\n"
    name = font["FontName"]
    bbox = " ".join(str(v) for v in font["FontBBox"])
    program = clear + encrypted + trailer
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content.encode() + b"\nendstream",
        (f"<< /Type /Font /Subtype /Type1 /BaseFont /{name} /FirstChar {codes[0]} "
         f"/LastChar {codes[-1]} /Widths [{' '.join(map(str, widths))}] "
         f"/FontDescriptor 6 0 R >>").encode(),
        (f"<< /Type /FontDescriptor /FontName /{name} /Flags 4 /FontBBox [{bbox}] "
         f"/ItalicAngle 0 /Ascent 700 /Descent -250 /CapHeight 700 /StemV 80 "
         f"/FontFile 7 0 R >>").encode(),
        b"<< /Length %d /Length1 %d /Length2 %d /Length3 %d >>\nstream\n"
        % (len(program), len(clear), len(encrypted), len(trailer)) + program
        + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return bytes(out)


def descriptor_font_file(pdf):
    """(key, subtype, decoded data) of the font file of the one descriptor."""
    info = json.loads(run(["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=none",
                           pdf]))
    for key, value in info["qpdf"][1].items():
        d = value.get("value")
        if isinstance(d, dict) and d.get("/Type") == "/FontDescriptor":
            for file_key in ("/FontFile", "/FontFile2", "/FontFile3"):
                if file_key in d:
                    number = int(d[file_key].split()[0])
                    stream = info["qpdf"][1][f"obj:{d[file_key]}"]["stream"]["dict"]
                    data = run(["qpdf", f"--show-object={number}", "--filtered-stream-data",
                                pdf])
                    return file_key, stream.get("/Subtype"), data
    raise SystemExit(f"{pdf}: no font descriptor")


# --- Outlines, widths and stems as fontTools reads them -----------------------


def contours(recording):
    """Contours as point lists per segment; open or closed alike (both are
    filled), empty ones left out."""
    result = []
    current = None
    for operator, points in recording:
        if operator == "moveTo":
            current = [("moveTo", points)]
        elif operator in ("lineTo", "curveTo", "qCurveTo"):
            current.append((operator, points))
        elif operator in ("closePath", "endPath"):
            if current is not None and len(current) > 1:
                result.append(current)
            current = None
    if current is not None and len(current) > 1:
        result.append(current)
    return result


def same_points(a, b, tolerance=1e-3):
    if len(a) != len(b):
        return False
    for (op_a, pts_a), (op_b, pts_b) in zip(a, b):
        if op_a != op_b or len(pts_a) != len(pts_b):
            return False
        for (xa, ya), (xb, yb) in zip(pts_a, pts_b):
            if abs(xa - xb) > tolerance or abs(ya - yb) > tolerance:
                return False
    return True


class StemRecorder:
    """Runs a glyph program and keeps the stems it declares, in absolute
    coordinates."""

    def __init__(self, program_class):
        self.program_class = program_class

    def stems_of_type1(self, charstring, subrs):
        stems = set()

        class Extractor(psCharStrings.T1OutlineExtractor):
            def op_hstem(self, index):
                y, dy = self.popall()
                stems.add(("h", y, dy))

            def op_vstem(self, index):
                x, dx = self.popall()
                stems.add(("v", x + self.sbx, dx))

            def op_hstem3(self, index):
                args = self.popall()
                for i in range(0, 6, 2):
                    stems.add(("h", args[i], args[i + 1]))

            def op_vstem3(self, index):
                args = self.popall()
                for i in range(0, 6, 2):
                    stems.add(("v", args[i] + self.sbx, args[i + 1]))

            def op_callothersubr(self, index):
                if self.operandStack[-1] == 3:
                    stems.add(("replaced",))
                super().op_callothersubr(index)

        charstring.decompile()
        extractor = Extractor(DecomposingRecordingPen({}), subrs)
        extractor.execute(charstring)
        return stems

    @staticmethod
    def stems_of_type2(charstring):
        stems = set()
        masks = []
        charstring.decompile()
        program = charstring.program
        args = []
        horizontal = True
        for token in program:
            if isinstance(token, str):
                if token in ("hstem", "hstemhm", "vstem", "vstemhm"):
                    kind = "h" if token.startswith("h") else "v"
                    if len(args) % 2:
                        args = args[1:]  # the width
                    edge = 0
                    for i in range(0, len(args), 2):
                        position = edge + args[i]
                        stems.add((kind, position, args[i + 1]))
                        edge = position + args[i + 1]
                elif token == "hintmask":
                    masks.append(token)
                args = []
            else:
                args.append(token)
        del horizontal
        return stems, masks


# A segment drawn after closepath without a move: fontTools starts its
# subpath at the current point, renderers (FreeType, as Adobe's) where the
# closed subpath started. The page rendering judges this glyph.
READ_OTHERWISE_BY_FONTTOOLS = {"reopened"}


def compare_fonts(case, pfb, source_text, cff_data):
    t1 = T1Font(pfb)
    t1.parse()
    t1_font = t1.font
    t1_glyphs = t1.getGlyphSet()
    cff = CFFFontSet()
    cff.decompile(io.BytesIO(cff_data), None)
    top = cff[cff.fontNames[0]]
    cff_glyphs = top.CharStrings
    if set(cff_glyphs.keys()) != set(t1_font["CharStrings"].keys()):
        fail(case, "the glyph names differ")
        return
    subrs = t1_font["Private"].get("Subrs", [])
    recorder = StemRecorder(None)
    for name in t1_font["CharStrings"].keys():
        pen_t1 = DecomposingRecordingPen(t1_glyphs)
        t1_glyphs[name].draw(pen_t1)
        pen_cff = DecomposingRecordingPen({})
        cff_glyphs[name].draw(pen_cff)
        if name not in READ_OTHERWISE_BY_FONTTOOLS and not same_points(
                sum(contours(pen_t1.value), []), sum(contours(pen_cff.value), [])):
            fail(case, f"glyph {name}: the outline differs\n  type1: {contours(pen_t1.value)}"
                 f"\n  cff:   {contours(pen_cff.value)}")
        width_t1 = t1_font["CharStrings"][name].width
        if abs(width_t1 - cff_glyphs[name].width) > 1e-3:
            fail(case, f"glyph {name}: width {cff_glyphs[name].width}, not {width_t1}")
        t1_program = t1_font["CharStrings"][name]
        if "seac" not in (t1_program.program or []):
            stems_t1 = recorder.stems_of_type1(t1_program, subrs)
            stems_cff, masks = StemRecorder.stems_of_type2(cff_glyphs[name])
            if ("replaced",) in stems_t1:
                # Hints replaced within the glyph: masks say which hold where.
                stems_t1.discard(("replaced",))
                if not masks:
                    fail(case, f"glyph {name}: replaced hints without a hint mask")
            if not same_stems(stems_t1, stems_cff):
                fail(case, f"glyph {name}: stems {sorted(stems_cff)}, not {sorted(stems_t1)}")
    # The built-in encoding, for the glyphs the font has.
    t1_encoding = t1_font["Encoding"]
    cff_encoding = cff_encoding_of(cff_data, top)
    for code in range(256):
        expected = t1_encoding[code] if t1_encoding[code] in t1_font["CharStrings"] else ".notdef"
        if expected != cff_encoding[code]:
            fail(case, f"code {code}: encodes {cff_encoding[code]}, not {expected}")
    # Hinting entries as the font's text first gives them (some fonts give
    # a second value to PostScript interpreters that ask for it).
    private_cff = top.Private
    for key, expected in private_entries(source_text).items():
        actual = getattr(private_cff, key, None)
        if key in ("StdHW", "StdVW"):
            expected = expected[0]
        elif key == "ForceBold":
            expected, actual = expected == "true", bool(actual)
        elif isinstance(expected, list) and len(expected) == 1 and key not in (
                "BlueValues", "OtherBlues", "FamilyBlues", "FamilyOtherBlues", "StemSnapH",
                "StemSnapV"):
            expected = expected[0]
        if expected != actual:
            fail(case, f"private {key}: {actual}, not {expected}")
    if list(top.FontBBox) != list(t1_font["FontBBox"]):
        fail(case, f"bounding box {top.FontBBox}, not {t1_font['FontBBox']}")
    if [round(v, 9) for v in top.FontMatrix] != [round(v, 9) for v in t1_font["FontMatrix"]]:
        fail(case, f"matrix {top.FontMatrix}, not {t1_font['FontMatrix']}")


def private_entries(text):
    """The hinting entries of a font's disassembled text: the first literal
    value after each key."""
    entries = {}
    private = text[text.index("/Private"):]
    for key in ("BlueValues", "OtherBlues", "FamilyBlues", "FamilyOtherBlues", "StemSnapH",
                "StemSnapV", "StdHW", "StdVW", "BlueScale", "BlueShift", "BlueFuzz",
                "ForceBold", "LanguageGroup"):
        match = re.search(r"/" + key + r"\s*(\[([^\]]*)\]|\{([^}]*)\}|(\S+))", private)
        if not match:
            continue
        if match.group(4) in ("true", "false"):
            entries[key] = match.group(4)
            continue
        values = next(g for g in match.group(2, 3, 4) if g is not None).split()
        if not values:
            continue  # an empty array: as if absent
        entries[key] = [int(v) if re.fullmatch(r"-?\d+", v) else float(v) for v in values]
    return entries


def cff_encoding_of(data, top):
    """Code to glyph name of a custom CFF encoding, supplements included
    (which fontTools does not read)."""
    offset = top.rawDict["Encoding"]
    if offset in (0, 1):
        raise SystemExit("a predefined CFF encoding: expected the font's own")
    charset = top.charset
    names = [".notdef"] * 256
    form = data[offset]
    at = offset + 1
    if form & 0x7f == 0:
        count = data[at]
        for gid in range(1, count + 1):
            names[data[at + gid]] = charset[gid]
        at += count + 1
    else:
        ranges = data[at]
        gid = 1
        for r in range(ranges):
            first, left = data[at + 1 + 2 * r], data[at + 2 + 2 * r]
            for code in range(first, first + left + 1):
                names[code] = charset[gid]
                gid += 1
        at += 1 + 2 * ranges
    if form & 0x80:
        for s in range(data[at]):
            code = data[at + 1 + 3 * s]
            sid = int.from_bytes(data[at + 2 + 3 * s:at + 4 + 3 * s], "big")
            names[code] = top.strings[sid]
    return names


def same_stems(a, b):
    def key(stems):
        return sorted((k, round(p, 3), round(w, 3)) for k, p, w in stems)
    return key(a) == key(b)


# --- The cases ---------------------------------------------------------------

# Ten levels of subroutines, each calling the next ten times: 10^10
# operators for one unencoded glyph. The rewrite gives up; the font stays.
ENDLESS = [
    ("/Subrs 7 array", "/Subrs 17 array"),
    ("ND\n2 index /CharStrings", "".join(
        f"dup {n} {{\n" + f"\t{n + 1} callsubr\n" * 10 + "\treturn\n\t} NP\n"
        for n in range(7, 16)) + "dup 16 {\n\treturn\n\t} NP\nND\n2 index /CharStrings"),
    ("/.notdef {", "/endless {\n\t0 500 hsbw\n\t7 callsubr\n\tendchar\n\t} ND\n/.notdef {"),
]

# lenIV -1: the glyph programs and subroutines are stored unencrypted.
# fontTools reads only encrypted ones, so the font is compared with its
# reading of the same font assembled without this edit.
NOT_ENCRYPTED = [("/BlueValues", "/lenIV -1 def\n/BlueValues")]

GLYPH_PROGRAMS_CASES = [
    # name, edits to the fixture, encrypted part in hexadecimal, rewritten
    ("every kind of glyph program", [], False, True),
    ("encrypted part in hexadecimal", [], True, True),
    ("glyph programs not encrypted", NOT_ENCRYPTED, False, True),
    ("a font subroutine of the font's own", [("6 callsubr", "0 12 callothersubr")], False,
     False),
    ("a missing subroutine", [("6 callsubr", "7 callsubr")], False, False),
    ("a stroked font", [("/PaintType 0 def", "/PaintType 2 def\n/StrokeWidth 30 def")], False,
     False),
    ("an accent the font lacks", [("40 200 80 65 194 seac", "40 200 80 65 195 seac")], False,
     False),
    ("glyph programs that would run for ages", ENDLESS, False, False),
]


def check(case, source, edits, hexadecimal, rewritten, tool, work):
    os.makedirs(work)
    pfb, clear, encrypted, trailer = program_of(source, work, edits, hexadecimal)
    reference, reference_text = pfb, os.path.join(work, "font.t1asm")
    if edits == NOT_ENCRYPTED:
        reference_work = os.path.join(work, "encrypted")
        os.makedirs(reference_work)
        reference = program_of(source, reference_work, [], hexadecimal)[0]
        reference_text = os.path.join(reference_work, "font.t1asm")
    t1 = T1Font(reference)
    t1.parse()
    pdf_in = os.path.join(work, "in.pdf")
    pdf_out = os.path.join(work, "out.pdf")
    open(pdf_in, "wb").write(pdf_showing(t1, clear, encrypted, trailer))
    result = subprocess.run([tool, "-draft", pdf_in, "-o", pdf_out], capture_output=True)
    if result.returncode != 0:
        fail(case, f"the tool failed: {result.stderr.decode(errors='replace').strip()}")
        return
    key, subtype, data = descriptor_font_file(pdf_out)
    if rewritten:
        if key != "/FontFile3" or subtype != "/Type1C":
            fail(case, f"the font stayed {key} {subtype}")
            return
        compare_fonts(case, reference, open(reference_text, encoding="latin-1").read(), data)
        if len(data) >= len(clear) + len(encrypted):
            fail(case, f"the rewritten font is not smaller ({len(data)} bytes)")
    else:
        if key != "/FontFile" or data != clear + encrypted + trailer:
            fail(case, f"the font was changed ({key} {subtype})")
    # The page looks and reads the same.
    renders = []
    for pdf in (pdf_in, pdf_out):
        renders.append(run(["pdftoppm", "-r", "100", "-gray", pdf]))
    if renders[0] != renders[1]:
        fail(case, "the page renders differently")
    texts = [run(["pdftotext", pdf, "-"]) for pdf in (pdf_in, pdf_out)]
    if texts[0] != texts[1]:
        fail(case, f"the text differs: {texts[1]!r}, not {texts[0]!r}")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    tool, glyph_programs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        for number, (case, edits, hexadecimal, rewritten) in enumerate(GLYPH_PROGRAMS_CASES):
            check(case, glyph_programs, edits, hexadecimal, rewritten, tool,
                  os.path.join(work, str(number)))
        for number, font in enumerate(sys.argv[3:]):
            check(os.path.basename(font), font, [], False, True, tool,
                  os.path.join(work, f"debian{number}"))
    for line in failures:
        print(line)
    cases = len(GLYPH_PROGRAMS_CASES) + len(sys.argv) - 3
    print(f"{cases} cases, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
