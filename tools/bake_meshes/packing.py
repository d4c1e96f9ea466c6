"""Turn a built model into the file the loader reads: unit frame, float32 buffers, JSON."""

import base64
import json
import math
import struct

from .vectors import norm
from .mesh import Geo
from .model import Model
from .families import BUILDERS


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def normalise(model):
    """Scale the whole model per axis into x -0.5..0.5, y 0..1, z -0.5..0.5."""
    lo = [math.inf] * 3
    hi = [-math.inf] * 3
    for g in model.parts.values():
        for p in g.p:
            for k in range(3):
                lo[k] = min(lo[k], p[k])
                hi[k] = max(hi[k], p[k])
    ext = [max(hi[k] - lo[k], 1e-9) for k in range(3)]
    off = [-(lo[0] + hi[0]) / 2, -lo[1], -(lo[2] + hi[2]) / 2]
    base = [0.0, 0.0, 0.0]
    out = []
    for mat in model.order:
        g = model.parts[mat]
        q = Geo()
        q.p = [tuple(base[k] + (p[k] + off[k]) / ext[k] for k in range(3)) for p in g.p]
        q.n = [norm((n[0] * ext[0], n[1] * ext[1], n[2] * ext[2])) for n in g.n]
        q.i = list(g.i)
        out.append((mat, q))
    return out, ext


def pack_part(mat, g):
    # Merge identical vertices after float32 rounding; keeps files small.
    seen = {}
    pos, nrm, remap = [], [], []
    for p, n in zip(g.p, g.n):
        key = struct.pack("<6f", p[0], p[1], p[2], n[0], n[1], n[2])
        k = seen.get(key)
        if k is None:
            k = seen[key] = len(pos)
            pos.append(p)
            nrm.append(n)
        remap.append(k)
    idx = []
    for a, b, c in g.i:
        a, b, c = remap[a], remap[b], remap[c]
        if a != b and b != c and a != c:
            idx.extend((a, b, c))
    pb = b"".join(struct.pack("<3f", *p) for p in pos)
    nb = b"".join(struct.pack("<3f", *n) for n in nrm)
    ib = struct.pack("<%dI" % len(idx), *idx)
    color, opacity, metal, rough, tint = mat
    return {"color": color, "opacity": opacity, "metalness": metal, "roughness": rough, "tint": tint,
            "p": base64.b64encode(pb).decode("ascii"), "n": base64.b64encode(nb).decode("ascii"),
            "i": base64.b64encode(ib).decode("ascii")}


def bake(entry, studio):
    model = Model(entry, studio)
    BUILDERS[entry["type"]](model)
    parts, _ = normalise(model)
    # Opaque parts first, so transparent ones are drawn over them.
    parts.sort(key=lambda mp: mp[0][1] < 1.0)
    packed = [pack_part(m, g) for m, g in parts]
    packed = [p for p in packed if p["i"]]
    return {"type": entry["type"], "parts": packed}


def dumps(obj):
    return json.dumps(obj, sort_keys=True, separators=(",", ":"), ensure_ascii=False) + "\n"
