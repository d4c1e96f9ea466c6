#!/usr/bin/env python3
"""Exports every template project with kovela-cli and reads the files back with independent
readers: DXF with ezdxf (strict read and audit), PDF with qpdf --check, the material CSV with
Python's csv module.

    check_exports.py dxf|pdf|csv KOVELA_CLI RESOURCES_FOLDER

Exits 77 (skipped) when the reader a check needs is missing.
"""
import csv
import json
import logging
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIP = 77


def templates(resources):
    for name in ("native-templates.json", "templates.json"):
        for entry in json.loads((resources / name).read_text(encoding="utf-8")):
            yield entry["id"], entry["state"]


def run_cli(cli, *args):
    result = subprocess.run([str(cli), *map(str, args)], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"kovela-cli {' '.join(map(str, args))}: {result.returncode}\n{result.stderr}")
    return result


def plain_polylines(text):
    """The LWPOLYLINEs of the ENTITIES section as the text writes them."""
    assert text.endswith("\r\n"), "the last line lacks CR LF"
    lines = text[:-2].split("\r\n")
    assert len(lines) % 2 == 0, "odd number of lines"
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines), 2)]
    start = pairs.index(("2", "ENTITIES"))
    polylines, current = [], None
    for code, value in pairs[start + 1:]:
        if code == "0":
            if value == "ENDSEC":
                break
            assert value == "LWPOLYLINE", f"unexpected entity {value}"
            current = {"layer": None, "count": None, "closed": None, "elevation": None, "vertices": []}
            polylines.append(current)
        elif code == "8":
            current["layer"] = value
        elif code == "90":
            current["count"] = int(value)
        elif code == "70":
            current["closed"] = int(value) & 1 == 1
        elif code == "38":
            current["elevation"] = float(value)
        elif code == "10":
            current["vertices"].append([float(value), None])
        elif code == "20":
            current["vertices"][-1][1] = float(value)
    return polylines


class Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def check_dxf(cli, resources, folder):
    try:
        import ezdxf
    except ImportError:
        print("ezdxf is missing (Debian package python3-ezdxf): skipped")
        return SKIP
    warnings = Collect()
    logging.getLogger("ezdxf").addHandler(warnings)
    failures = []
    for template, state in templates(resources):
        project = folder / f"{template}.json"
        project.write_text(json.dumps(state), encoding="utf-8")
        out = folder / f"{template}.dxf"
        run_cli(cli, "export", "dxf", project, "-o", out)
        expected = plain_polylines(out.read_bytes().decode("utf-8"))
        warnings.messages.clear()
        doc = ezdxf.readfile(out)  # strict: no recover mode
        auditor = doc.audit()
        problems = [f"audit error: {e.message}" for e in auditor.errors]
        problems += [f"audit fix: {f.message}" for f in auditor.fixes]
        problems += [f"warning: {m}" for m in warnings.messages]
        if doc.dxfversion != "AC1015":
            problems.append(f"version {doc.dxfversion}")
        if doc.header.get("$INSUNITS") != 4:
            problems.append(f"$INSUNITS {doc.header.get('$INSUNITS')}")
        for layer in ("0", "ROOMS", "BUILDING", "EQUIPMENT"):
            if not doc.layers.has_entry(layer):
                problems.append(f"layer {layer} missing from the layer table")
        read = []
        for entity in doc.modelspace():
            if entity.dxftype() != "LWPOLYLINE":
                problems.append(f"unexpected {entity.dxftype()}")
                continue
            read.append({
                "layer": entity.dxf.layer,
                "count": len(entity),
                "closed": entity.closed,
                "elevation": entity.dxf.elevation,
                "vertices": [[x, y] for x, y in entity.get_points("xy")],
            })
        if not expected:
            problems.append("no polylines in the file")
        for p in expected:
            if p["count"] != len(p["vertices"]):
                problems.append(f"group 90 says {p['count']} vertices, the text has {len(p['vertices'])}")
            if not all(math.isfinite(v) for xy in p["vertices"] for v in xy):
                problems.append("a vertex is not finite")
        if read != expected:
            problems.append(f"ezdxf reads {len(read)} polylines other than the {len(expected)} in the text")
        layers = sorted({p["layer"] for p in expected})
        print(f"{template}: {len(expected)} polylines on {', '.join(layers)}; "
              f"{len(auditor.errors)} audit errors, {len(auditor.fixes)} fixes")
        failures += [f"{template}: {p}" for p in problems]
    return report(failures)


def check_pdf(cli, resources, folder):
    qpdf = shutil.which("qpdf")
    if not qpdf:
        print("qpdf is missing (Debian package qpdf): skipped")
        return SKIP
    failures = []
    for template, state in templates(resources):
        project = folder / f"{template}.json"
        project.write_text(json.dumps(state), encoding="utf-8")
        out = folder / f"{template}.pdf"
        run_cli(cli, "export", "pdf", project, "-o", out)
        check = subprocess.run([qpdf, "--check", str(out)], capture_output=True, text=True)
        pages = subprocess.run([qpdf, "--show-npages", str(out)], capture_output=True, text=True)
        rooms = len(state.get("rooms", [])) or 1
        print(f"{template}: qpdf --check {check.returncode}, {pages.stdout.strip()} pages for {rooms} rooms")
        if check.returncode != 0 or "No syntax or stream encoding errors" not in check.stdout:
            failures.append(f"{template}: qpdf --check\n{check.stdout}{check.stderr}")
        if pages.returncode != 0 or int(pages.stdout.strip() or 0) < rooms:
            failures.append(f"{template}: {pages.stdout.strip()} pages for {rooms} rooms")
    return report(failures)


def check_csv(cli, resources, folder):
    failures = []
    for template, state in templates(resources):
        project = folder / f"{template}.json"
        project.write_text(json.dumps(state), encoding="utf-8")
        out = folder / f"{template}.csv"
        run_cli(cli, "materials", project, "-o", out)
        raw = out.read_bytes()
        problems = []
        if not raw.startswith(b"\xef\xbb\xbf"):
            problems.append("no byte order mark")
        with open(out, encoding="utf-8-sig", newline="") as stream:
            rows = list(csv.reader(stream, delimiter=";", strict=True))
        if not rows or rows[0] != ["Bezeichnung", "Typ", "Menge"]:
            problems.append(f"header {rows[:1]}")
        for row in rows[1:]:
            if len(row) != 3:
                problems.append(f"row with {len(row)} fields: {row}")
            elif not row[2].isdigit() or int(row[2]) < 1 or not row[1]:
                problems.append(f"row {row}")
        if len(rows) < 2:
            problems.append("no material rows")
        print(f"{template}: {len(rows) - 1} material rows, {sum(int(r[2]) for r in rows[1:] if len(r) == 3 and r[2].isdigit())} pieces")
        failures += [f"{template}: {p}" for p in problems]
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAILED", failure)
    return 1 if failures else 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("dxf", "pdf", "csv"):
        print(__doc__)
        return 2
    check = {"dxf": check_dxf, "pdf": check_pdf, "csv": check_csv}[sys.argv[1]]
    with tempfile.TemporaryDirectory(prefix="kovela-exports-") as folder:
        return check(Path(sys.argv[2]), Path(sys.argv[3]), Path(folder))


if __name__ == "__main__":
    sys.exit(main())
