"""Self-check of the baked files: format, bounds, triangle budgets and set sizes."""

import base64
import json
import math
import struct

from .layout import BUDGET, MARKER, PROCEDURAL, SIZE_LIMIT, VERSION


def check_file(path, budget):
    """Return (triangles, problems) of one mesh file."""
    errs = []
    try:
        doc = json.loads(path.read_text(encoding="utf-8"))
    except Exception as e:  # noqa: BLE001 - any failure is a finding
        return 0, ["%s: unreadable (%s)" % (path, e)]
    parts = doc.get("parts")
    if not isinstance(parts, list) or not parts:
        return 0, ["%s: no parts" % path]
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    tris = 0
    for k, part in enumerate(parts):
        where = "%s part %d" % (path.name, k)
        types = {"color": str, "opacity": (int, float), "metalness": (int, float), "roughness": (int, float),
                 "tint": bool, "p": str, "n": str, "i": str}
        for key, t in types.items():
            if key not in part or not isinstance(part[key], t) or (t is not bool and isinstance(part[key], bool)):
                errs.append("%s: key %s missing or of the wrong type" % (where, key))
        if errs:
            continue
        if len(part["color"]) != 7 or part["color"][0] != "#" or any(c not in "0123456789abcdef" for c in part["color"][1:]):
            errs.append("%s: colour %r" % (where, part["color"]))
        if not 0 <= part["opacity"] <= 1:
            errs.append("%s: opacity %r" % (where, part["opacity"]))
        try:
            pb, nb, ib = (base64.b64decode(part[key], validate=True) for key in "pni")
        except Exception:  # noqa: BLE001
            errs.append("%s: bad Base64" % where)
            continue
        if len(pb) % 12 or len(nb) % 12 or len(ib) % 12 or not ib or len(nb) != len(pb):
            errs.append("%s: byte counts %d/%d/%d" % (where, len(pb), len(nb), len(ib)))
            continue
        nv = len(pb) // 12
        pos = struct.unpack("<%df" % (nv * 3), pb)
        nrm = struct.unpack("<%df" % (nv * 3), nb)
        idx = struct.unpack("<%dI" % (len(ib) // 4), ib)
        tris += len(idx) // 3
        if max(idx) >= nv:
            errs.append("%s: index out of range" % where)
        for v in range(nv):
            x, y, z = nrm[3 * v:3 * v + 3]
            ln = math.sqrt(x * x + y * y + z * z)
            if not math.isfinite(ln) or abs(ln - 1) > 1e-3:
                errs.append("%s: normal %d has length %r" % (where, v, ln))
                break
            for a in range(3):
                c = pos[3 * v + a]
                if not math.isfinite(c):
                    errs.append("%s: position not finite" % where)
                    break
                lo[a] = min(lo[a], c)
                hi[a] = max(hi[a], c)
    want_lo, want_hi = (-0.5, 0.0, -0.5), (0.5, 1.0, 0.5)
    for a in range(3):
        if abs(lo[a] - want_lo[a]) > 1e-4 or abs(hi[a] - want_hi[a]) > 1e-4:
            errs.append("%s: bounds on axis %d are %r..%r" % (path.name, a, lo[a], hi[a]))
    if tris > budget:
        errs.append("%s: %d triangles, budget %d" % (path.name, tris, budget))
    return tris, errs


def self_check(out, catalog):
    problems = []
    stats = {}
    for folder in ("Meshes", "StudioMeshes"):
        total = 0
        counts = []
        gen = out / folder / MARKER
        try:
            g = json.loads(gen.read_text(encoding="utf-8"))
            if g.get("generator") != "bake-meshes" or g.get("version") != VERSION:
                problems.append("%s: generator %r version %r" % (gen, g.get("generator"), g.get("version")))
        except Exception as e:  # noqa: BLE001
            problems.append("%s: %s" % (gen, e))
        for e in catalog:
            if e["type"] in PROCEDURAL:
                continue
            path = out / folder / (e["type"] + ".json")
            if not path.exists():
                problems.append("%s missing" % path)
                continue
            total += path.stat().st_size
            tris, errs = check_file(path, BUDGET[folder])
            counts.append((tris, e["type"]))
            problems.extend(errs)
        if total > SIZE_LIMIT[folder]:
            problems.append("%s: %d bytes in all, limit %d" % (folder, total, SIZE_LIMIT[folder]))
        counts.sort()
        stats[folder] = (counts, total)
    return problems, stats
