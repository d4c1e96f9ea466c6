#!/usr/bin/env python3
"""Bake the 3-D models of Kovela's catalogue types into mesh files.

Usage (from any directory):

    python3 tools/bake-meshes.py                 # build, write both sets, then self-check
    python3 tools/bake-meshes.py --check         # self-check the files on disk only
    python3 tools/bake-meshes.py --only a,b      # build only these types (for trying out)
    python3 tools/bake-meshes.py --out DIR       # write DIR/Meshes and DIR/StudioMeshes

Reads resources/KovelaResources/catalog.json and writes, for every type that is not built
procedurally by the model library, Meshes/<type>.json (work set, low polygon) and
StudioMeshes/<type>.json (studio set: bevels, rounder profiles), plus bake-meshes.version.json
in each folder ({"generator": "bake-meshes", "version": VERSION}); its dotted name can never be
a type's (the catalogue even has a type named "generator"). Each model is designed in metres at the catalogue's default size from a small
library of parametric parts (boxes with chamfers, lathed profiles, extrusions, tubes,
ellipsoids), then scaled per axis into the unit frame the loader expects: x -0.5..0.5,
y 0..1, z -0.5..0.5, front facing +z. Triangles are grouped into one part per material;
parts marked "tint" take the object's own colour in the editor.

The output is deterministic: fixed float32 packing, sorted keys, seeded random numbers
per type. Bump VERSION (bake_meshes/layout.py) whenever the output changes. Standard library only.

The code is the bake_meshes package beside this script: vectors, meshes, outlines, shapes
(the parametric parts), materials, the model under construction, packing and the self-check at
its top, one module per catalogue family in bake_meshes/families. tools/check-baked-meshes.sh
bakes into a scratch folder and compares the result with the committed files byte for byte.
"""

import sys
from pathlib import Path

# The package sits beside this script; its folder goes on the path even when the script is started
# some other way than "python3 tools/bake-meshes.py" (runpy, another tool).
sys.path.insert(0, str(Path(__file__).resolve().parent))

from bake_meshes.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
