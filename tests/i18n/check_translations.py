#!/usr/bin/env python3
"""Fails when a translation misses a text of the sources or leaves one unfinished.

    check_translations.py LUPDATE SOURCE_FOLDER TS_FILE [LUPDATE_OPTION...]

Runs lupdate over the sources into a copy of the .ts file (the committed one stays as it is), so a
text added to the code but not to the .ts file shows up as unfinished. Also checks that every
translation keeps the placeholders of its German source (%1, %2, %n).
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def placeholders(text):
    return sorted(set(re.findall(r"%(?:\d+|L?n)", text or "")))


def main():
    lupdate, sources, ts_file, *options = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / Path(ts_file).name
        shutil.copy(ts_file, copy)
        run = subprocess.run([lupdate, *options, sources, "-ts", str(copy)], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            return 1
        root = ET.parse(copy).getroot()

    faults = []
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        if name == "Text":
            # A file's helper struct whose declared context lupdate did not see: the program
            # looks the texts up under the file's context and would never find them.
            faults.append(f"context 'Text' (lupdate lost the file's context): {context.findtext('message/source')!r}")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "missing", "vanished", "obsolete"):
                faults.append(f"{where}: not translated ({kind})")
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            if message.get("numerus") == "yes":
                if len(forms) != 2 or not all(f.strip() for f in forms):
                    faults.append(f"{where}: needs a singular and a plural form")
                    continue
                texts = forms
            else:
                texts = [translation.text or ""]
                if not texts[0].strip():
                    faults.append(f"{where}: empty translation")
                    continue
            for text in texts:
                # A plural form may leave out its count ("Gast gelöscht"), never another placeholder.
                wanted = placeholders(source)
                if message.get("numerus") == "yes" and "%n" not in text:
                    wanted = [p for p in wanted if p != "%n"]
                if placeholders(text) != wanted:
                    faults.append(f"{where}: placeholders {placeholders(source)} but {text!r}")
    for fault in faults:
        print(fault)
    print(f"{count} texts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
