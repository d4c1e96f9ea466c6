"""Bake the 3-D models of Kovela's catalogue types into mesh files."""

import argparse
import json
import sys
from pathlib import Path

from .layout import MARKER, PROCEDURAL, RESOURCES, VERSION
from .packing import bake, dumps
from .selfcheck import self_check
from .families import BUILDERS


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="self-check the files only")
    ap.add_argument("--only", default="", help="comma-separated types to build")
    ap.add_argument("--out", default=str(RESOURCES), help="folder to write Meshes and StudioMeshes into")
    args = ap.parse_args()
    catalog = json.loads((RESOURCES / "catalog.json").read_text(encoding="utf-8"))
    out = Path(args.out)
    wanted = [e for e in catalog if e["type"] not in PROCEDURAL]
    missing = [e["type"] for e in wanted if e["type"] not in BUILDERS]
    if missing and not args.only:
        raise SystemExit("no builder for: " + " ".join(missing))
    if not args.check:
        only = set(filter(None, args.only.split(",")))
        for folder, studio in (("Meshes", False), ("StudioMeshes", True)):
            (out / folder).mkdir(parents=True, exist_ok=True)
            marker = {"generator": "bake-meshes", "version": VERSION}
            (out / folder / MARKER).write_text(dumps(marker), encoding="utf-8")
            for e in wanted:
                if only and e["type"] not in only:
                    continue
                doc = bake(e, studio)
                (out / folder / (e["type"] + ".json")).write_text(dumps(doc), encoding="utf-8")
        if only:
            return 0
    problems, stats = self_check(out, catalog)
    for folder, (counts, total) in stats.items():
        if counts:
            tr = [c for c, _ in counts]
            print("%s: %d files, %.2f MB, triangles min %d (%s) median %d max %d (%s)" % (
                folder, len(counts), total / 1e6, tr[0], counts[0][1], tr[len(tr) // 2], tr[-1], counts[-1][1]))
    if problems:
        for p in problems[:200]:
            print("FAIL:", p, file=sys.stderr)
        print("%d problems" % len(problems), file=sys.stderr)
        return 1
    return 0
