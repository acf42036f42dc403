#!/usr/bin/python3
"""The copyright file read as Debian's machine-readable format: it parses,
every installed file falls under a Files stanza, Tarnwell's own files are
GPL-3+, and every licence a stanza names has its text, pointing to the full
licence Debian keeps.
    check_copyright.py COPYRIGHT_FILE INSTALLED_TREE"""
import os
import re
import sys

from debian.copyright import Copyright

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
path, tree = sys.argv[1], sys.argv[2]
failures = []

try:
    with open(path, encoding="utf-8") as handle:
        copyright = Copyright(handle, strict=True)
except Exception as error:  # any way the file fails to parse
    print(f"FAIL: copyright: {path} does not parse: {error}")
    sys.exit(1)
if copyright.header.format != FORMAT:
    failures.append(f"Format is {copyright.header.format!r}")

texts = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
for paragraph in copyright.all_files_paragraphs():
    for name in re.split(r" (?:and|or) ", paragraph.license.synopsis):
        text = paragraph.license.text or texts.get(name, "")
        if not text:
            failures.append(f"{' '.join(paragraph.files)}: no text for the licence {name!r}")
        for full in re.findall(r"/usr/share/common-licenses/[A-Za-z0-9.+-]+", text):
            if not os.path.isfile(full):
                failures.append(f"{name!r} points to {full}, which does not exist")
        if name.startswith(("GPL", "LGPL", "Apache", "CC0")) and "common-licenses" not in text:
            failures.append(f"{name!r} does not point to /usr/share/common-licenses")

program = copyright.find_files_paragraph("usr/lib/tarnwell/tarnwell")
if program is None or program.license.synopsis != "GPL-3+":
    failures.append("the program is not under GPL-3+")
for folder, _, names in os.walk(tree):
    for name in names:
        installed = os.path.relpath(os.path.join(folder, name), tree)
        if copyright.find_files_paragraph(installed) is None:
            failures.append(f"{installed} falls under no Files stanza")

for failure in failures:
    print(f"FAIL: copyright: {failure}")
sys.exit(1 if failures else 0)
