#!/usr/bin/python3
"""Looks for pictures anywhere in a PDF, independently of the tool.

Reads every object through qpdf (its JSON view of the file, with stream data
decoded as far as qpdf can without decoding the pictures themselves) and
reports, one line each: image objects (with or without /Subtype), inline
images in content (of pages, forms and template pages), and JPEG, PNG, JPEG
2000, GIF, TIFF or BMP data, raw or base64-encoded (also in XML written in
UTF-16 or UTF-32) or as a data:image URI, in any stream or string, ZIP
archives included. What a copy must keep is not reported: attachments
(embedded files), font programs, and Type3 glyphs with the images they draw.

Usage: picture_check.py FILE.pdf
Exit: 0 no picture found, 1 pictures found (listed on stdout), 2 the file
cannot be read (qpdf failed, or what it gave could not be read), 3 usage.
"""

import base64
import io
import json
import re
import subprocess
import sys
import zipfile

SIGNATURES = [
    ("JPEG", re.compile(rb"\xff\xd8\xff[\xc0-\xfe]")),
    ("PNG", re.compile(rb"\x89PNG\r\n\x1a\n")),
    ("JPEG 2000", re.compile(rb"\x00\x00\x00\x0cjP  \r\n\x87\n|\xff\x4f\xff\x51")),
    ("GIF", re.compile(rb"GIF8[79]a")),
    ("TIFF", re.compile(rb"II\*\x00|MM\x00\*")),
    ("BMP", re.compile(rb"BM.{4}\x00\x00\x00\x00.{4}[\x0c\x28\x38\x40\x6c\x7c]\x00\x00\x00", re.S)),
    ("base64 JPEG", re.compile(rb"/9j/[A-Za-z0-9+/]{8}")),
    ("base64 PNG", re.compile(rb"iVBORw0KGgo")),
    ("base64 GIF", re.compile(rb"R0lGOD[dl]h")),
    ("base64 TIFF", re.compile(rb"SUkqA[A-D]|TU0AK[g-j]")),
    ("base64 JPEG 2000", re.compile(rb"AAAADGpQ|/0//UQ")),
    ("base64 BMP", re.compile(rb"Qk[0-9A-Za-z+/]{6}AAAAA[A-D][0-9A-Za-z+/]{5}[A-Za-z0-9+/]")),
    ("data:image URI", re.compile(rb"data:image/[A-Za-z0-9.+-]+[;,]", re.I)),
]
# XML written in UTF-16 or UTF-32: byte order marks, or "<" so written.
WIDE_TEXT = [
    (b"\x00\x00\xfe\xff", "utf-32-be"), (b"\xff\xfe\x00\x00", "utf-32-le"),
    (b"\xfe\xff", "utf-16-be"), (b"\xff\xfe", "utf-16-le"),
    (b"\x00\x00\x00<", "utf-32-be"), (b"<\x00\x00\x00", "utf-32-le"),
    (b"\x00<", "utf-16-be"), (b"<\x00", "utf-16-le"),
]
IMAGE_NAMES = re.compile(r"\.(jpe?g|png|gif|tiff?|jp2|j2k|bmp|webp|svg)$", re.I)
INLINE_IMAGE = re.compile(rb"(?:^|[\s\]>)}])BI\s*/[A-Za-z]+.*?\sID\s", re.S)
DO_NAME = re.compile(rb"/([^\s/\[\]()<>{}%]+)\s*Do\b")
REF = re.compile(r"^(\d+) (\d+) R$")


def ref_of(value):
    if isinstance(value, str):
        match = REF.match(value)
        if match:
            return "obj:%s %s R" % match.groups()
    return None


def load(path):
    result = subprocess.run(
        ["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline",
         "--decode-level=specialized", path],
        capture_output=True)
    # 3: read with warnings, as a repaired file is.
    if result.returncode not in (0, 3):
        sys.stderr.write(result.stderr.decode(errors="replace"))
        sys.exit(2)
    # Names and strings may hold bytes that are no UTF-8: kept as they are.
    return json.loads(result.stdout.decode("utf-8", "surrogateescape"))["qpdf"][1]


def dictionary_of(entry):
    if "stream" in entry:
        return entry["stream"].get("dict", {})
    value = entry.get("value")
    return value if isinstance(value, dict) else None


def walk(value):
    """Every dictionary inside value, nested ones included."""
    if isinstance(value, dict):
        yield value
        for item in value.values():
            yield from walk(item)
    elif isinstance(value, list):
        for item in value:
            yield from walk(item)


def strings(value):
    if isinstance(value, dict):
        for item in value.values():
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)
    elif isinstance(value, str):
        if value.startswith("b:"):
            try:
                yield bytes.fromhex(value[2:])
            except ValueError:
                pass
        elif value.startswith("u:"):
            yield value[2:].encode("utf-8", "surrogateescape")


def resolve(objects, value):
    key = ref_of(value)
    return objects.get(key, {}) if key else {"value": value}


def data_of(entry):
    stream = entry.get("stream", {})
    return base64.b64decode(stream.get("data", "")) if "data" in stream else b""


def kept_streams(objects):
    """Streams a copy must keep: attachments, font programs, Type3 glyphs."""
    kept = set()
    glyph_images = set()
    for key, entry in objects.items():
        for dictionary in walk(dictionary_of(entry) or {}):
            if dictionary.get("/Type") == "/EmbeddedFile":
                kept.add(key)
            for name in ("/FontFile", "/FontFile2", "/FontFile3"):
                if ref_of(dictionary.get(name)):
                    kept.add(ref_of(dictionary[name]))
            files = dictionary.get("/EF")
            if isinstance(files, dict):
                kept.update(filter(None, map(ref_of, files.values())))
            fonts = dictionary.get("/Font")
            fonts = dictionary_of(resolve(objects, fonts)) if fonts is not None else None
            if not isinstance(fonts, dict):
                continue
            # A resource dictionary: the XObjects its Type3 fonts' glyphs draw.
            xobjects = dictionary_of(resolve(objects, dictionary.get("/XObject"))) or {}
            for font_value in fonts.values():
                font = dictionary_of(resolve(objects, font_value)) or {}
                if font.get("/Subtype") != "/Type3":
                    continue
                procs = dictionary_of(resolve(objects, font.get("/CharProcs"))) or {}
                own = dictionary_of(resolve(objects, font.get("/Resources"))) or {}
                own_xobjects = dictionary_of(resolve(objects, own.get("/XObject"))) or {}
                for proc in procs.values():
                    proc_key = ref_of(proc)
                    if not proc_key:
                        continue
                    kept.add(proc_key)
                    for name in DO_NAME.findall(data_of(objects.get(proc_key, {}))):
                        name = "/" + name.decode("latin-1")
                        for scope in (own_xobjects, xobjects):
                            if ref_of(scope.get(name)):
                                glyph_images.add(ref_of(scope[name]))
    # What glyph images bring along: their masks, and the images of forms.
    pending = list(glyph_images)
    while pending:
        key = pending.pop()
        if key in kept:
            continue
        kept.add(key)
        entry = objects.get(key, {})
        dictionary = dictionary_of(entry) or {}
        for name in ("/SMask", "/Mask"):
            if ref_of(dictionary.get(name)):
                pending.append(ref_of(dictionary[name]))
        resources = dictionary_of(resolve(objects, dictionary.get("/Resources"))) or {}
        inner = dictionary_of(resolve(objects, resources.get("/XObject"))) or {}
        pending.extend(filter(None, map(ref_of, inner.values())))
    return kept


def content_streams(objects):
    content = set()
    for key, entry in objects.items():
        dictionary = dictionary_of(entry) or {}
        if "stream" in entry and (dictionary.get("/Subtype") == "/Form" or
                                  dictionary.get("/PatternType") == 1):
            content.add(key)
        if dictionary.get("/Type") in ("/Page", "/Template"):
            contents = dictionary.get("/Contents")
            for item in contents if isinstance(contents, list) else [contents]:
                if ref_of(item):
                    content.add(ref_of(item))
    return content


def wide_text(data):
    for mark, encoding in WIDE_TEXT:
        if data.startswith(mark):
            return data.decode(encoding, "ignore").encode("utf-8", "surrogateescape")
    return b""


def pictures_in(data):
    found = [name + " data" for name, pattern in SIGNATURES if pattern.search(data)]
    wide = wide_text(data)
    found += [name + " data in wide text" for name, pattern in SIGNATURES
              if name.startswith("base64") and pattern.search(wide)]
    start = data.find(b"PK\x03\x04")
    if start >= 0:
        try:
            with zipfile.ZipFile(io.BytesIO(data[start:])) as archive:
                for member in archive.infolist():
                    inner = archive.read(member)
                    if IMAGE_NAMES.search(member.filename) or any(
                            pattern.search(inner) for _, pattern in SIGNATURES):
                        found.append("picture %s in a ZIP archive" % member.filename)
        except (zipfile.BadZipFile, EOFError, ValueError, NotImplementedError, OSError):
            pass
    return found


def image_like(dictionary):
    """An image XObject, or one that lost its /Subtype but says its size."""
    if dictionary.get("/Subtype") == "/Image":
        return True
    return ("/Subtype" not in dictionary and "/Width" in dictionary and
            "/Height" in dictionary)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: picture_check.py FILE.pdf\n")
        return 3
    try:
        return check(sys.argv[1])
    except Exception as error:  # whatever the file holds, one exit code says so
        sys.stderr.write("cannot read %s: %s\n" % (sys.argv[1], error))
        return 2


def check(path):
    objects = load(path)
    kept = kept_streams(objects)
    content = content_streams(objects)
    findings = []
    for key, entry in objects.items():
        dictionary = dictionary_of(entry) or {}
        for text in strings(dictionary if "stream" in entry else entry.get("value")):
            findings += ["%s: %s in a string" % (key, what) for what in pictures_in(text)]
        if "stream" not in entry or key in kept:
            continue
        if image_like(dictionary):
            findings.append("%s: image object" % key)
            continue
        data = data_of(entry)
        findings += ["%s: %s" % (key, what) for what in pictures_in(data)]
        if key in content and INLINE_IMAGE.search(data):
            findings.append("%s: inline image" % key)
    for line in findings:
        sys.stdout.buffer.write(line.encode("utf-8", "backslashreplace") + b"\n")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
