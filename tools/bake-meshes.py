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
per type. Bump VERSION whenever the output changes. Standard library only.
"""

import argparse
import base64
import json
import math
import random
import struct
import sys
from pathlib import Path

VERSION = 3
# The version marker of each set; a type never has a dot in its name.
MARKER = "bake-meshes.version.json"
ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources" / "KovelaResources"
PROCEDURAL = {"mhspot", "mhwash", "mhbeam", "truss", "escalator", "elevator",
              "floorzone", "escapepath", "restrictedzone", "cablepath"}
BUDGET = {"Meshes": 1500, "StudioMeshes": 4000}
SIZE_LIMIT = {"Meshes": 8_000_000, "StudioMeshes": 40_000_000}

# --------------------------------------------------------------------------- vectors

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    ln = math.sqrt(dot(a, a))
    if ln < 1e-20:
        return (0.0, 1.0, 0.0)
    return (a[0] / ln, a[1] / ln, a[2] / ln)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


# --------------------------------------------------------------------------- geometry

class Geo:
    """Triangles with one normal per vertex; faces are oriented by their vertex normals."""

    __slots__ = ("p", "n", "i")

    def __init__(self):
        self.p, self.n, self.i = [], [], []

    def vert(self, p, n):
        self.p.append((float(p[0]), float(p[1]), float(p[2])))
        self.n.append(norm(n))
        return len(self.p) - 1

    def tri(self, a, b, c):
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        cr = cross(sub(pb, pa), sub(pc, pa))
        if dot(cr, cr) < 1e-22:
            return
        # Counter-clockwise seen from the side the normals point to.
        if dot(cr, add(add(self.n[a], self.n[b]), self.n[c])) < 0:
            b, c = c, b
        self.i.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def poly(self, pts, center=None, normal=None):
        """A flat convex polygon; its normal points away from center (or is given)."""
        if normal is None:
            nx = ny = nz = 0.0
            for k in range(len(pts)):
                a, b = pts[k], pts[(k + 1) % len(pts)]
                nx += (a[1] - b[1]) * (a[2] + b[2])
                ny += (a[2] - b[2]) * (a[0] + b[0])
                nz += (a[0] - b[0]) * (a[1] + b[1])
            normal = norm((nx, ny, nz))
            if center is not None:
                c = mul(pts[0], 0.0)
                for q in pts:
                    c = add(c, q)
                c = mul(c, 1.0 / len(pts))
                if dot(normal, sub(c, center)) < 0:
                    normal = mul(normal, -1.0)
        ids = [self.vert(q, normal) for q in pts]
        for k in range(1, len(ids) - 1):
            self.tri(ids[0], ids[k], ids[k + 1])
        return self

    def extend(self, other):
        off = len(self.p)
        self.p.extend(other.p)
        self.n.extend(other.n)
        self.i.extend((a + off, b + off, c + off) for a, b, c in other.i)
        return self

    def copy(self):
        g = Geo()
        g.p, g.n, g.i = list(self.p), list(self.n), list(self.i)
        return g

    def move(self, x=0.0, y=0.0, z=0.0):
        self.p = [(a + x, b + y, c + z) for a, b, c in self.p]
        return self

    def scale(self, sx, sy=None, sz=None):
        if sy is None:
            sy = sz = sx
        self.p = [(a * sx, b * sy, c * sz) for a, b, c in self.p]
        self.n = [norm((a / sx, b / sy, c / sz)) for a, b, c in self.n]
        if sx * sy * sz < 0:
            self.i = [(a, c, b) for a, b, c in self.i]
        return self

    def rot(self, axis, deg):
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        if axis == "x":
            f = lambda v: (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)
        elif axis == "y":
            f = lambda v: (v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c)
        else:
            f = lambda v: (v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2])
        self.p = [f(v) for v in self.p]
        self.n = [f(v) for v in self.n]
        return self

    def orient(self, d):
        """Turn the +y axis onto direction d."""
        d = norm(d)
        if d[1] > 0.999999:
            return self
        if d[1] < -0.999999:
            return self.rot("x", 180)
        ax = norm(cross((0.0, 1.0, 0.0), d))
        ang = math.acos(max(-1.0, min(1.0, d[1])))
        c, s = math.cos(ang), math.sin(ang)

        def f(v):
            # Rodrigues' rotation about ax.
            return add(add(mul(v, c), mul(cross(ax, v), s)), mul(ax, dot(ax, v) * (1 - c)))
        self.p = [f(v) for v in self.p]
        self.n = [f(v) for v in self.n]
        return self

    def flipped(self):
        g = Geo()
        g.p = list(self.p)
        g.n = [mul(v, -1.0) for v in self.n]
        g.i = [(a, c, b) for a, b, c in self.i]
        return g

    def twosided(self):
        return self.extend(self.flipped())

    def bend(self, f):
        """Map positions by f; normals are recomputed from the mapped neighbourhood."""
        e = 1e-4
        newp, newn = [], []
        for p, n in zip(self.p, self.n):
            q = f(p)
            t1 = norm(cross(n, (1.0, 0.0, 0.0)) if abs(n[0]) < 0.9 else cross(n, (0.0, 1.0, 0.0)))
            t2 = cross(n, t1)
            a = sub(f(add(p, mul(t1, e))), q)
            b = sub(f(add(p, mul(t2, e))), q)
            nn = norm(cross(a, b))
            newp.append(q)
            newn.append(nn)
        self.p, self.n = newp, newn
        return self


def box(sx, sy, sz, b=0.0):
    """Box centred on the origin; b > 0 cuts its edges with a flat chamfer."""
    h = (sx / 2.0, sy / 2.0, sz / 2.0)
    b = min(b, h[0] * 0.45, h[1] * 0.45, h[2] * 0.45)
    g = Geo()
    o = (0.0, 0.0, 0.0)
    if b <= 1e-5:
        for ax in range(3):
            u, v = (ax + 1) % 3, (ax + 2) % 3
            for s in (-1, 1):
                pts = []
                for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    q = [0.0, 0.0, 0.0]
                    q[ax], q[u], q[v] = s * h[ax], su * h[u], sv * h[v]
                    pts.append(tuple(q))
                g.poly(pts, o)
        return g

    def V(signs, face):
        return tuple(signs[k] * (h[k] if k == face else h[k] - b) for k in range(3))
    for ax in range(3):
        u, v = (ax + 1) % 3, (ax + 2) % 3
        for s in (-1, 1):
            pts = []
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                sg = [0, 0, 0]
                sg[ax], sg[u], sg[v] = s, su, sv
                pts.append(V(sg, ax))
            g.poly(pts, o)
    for a1 in range(3):
        a2 = (a1 + 1) % 3
        a3 = (a1 + 2) % 3
        for s1 in (-1, 1):
            for s2 in (-1, 1):
                def sg(s3):
                    r = [0, 0, 0]
                    r[a1], r[a2], r[a3] = s1, s2, s3
                    return r
                g.poly([V(sg(-1), a1), V(sg(1), a1), V(sg(1), a2), V(sg(-1), a2)], o)
    for s0 in (-1, 1):
        for s1 in (-1, 1):
            for s2 in (-1, 1):
                sg = (s0, s1, s2)
                g.poly([V(sg, 0), V(sg, 1), V(sg, 2)], o)
    return g


def angle_between(a, b):
    return math.degrees(math.acos(max(-1.0, min(1.0, dot(a, b)))))


def lathe(profile, n, smooth=35.0, a0=0.0, a1=360.0):
    """Revolve a profile of (r, y) points about the y axis. The profile runs
    counter-clockwise in the (r, y) plane (bottom, outside, top) so its right side is out."""
    segs = []
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        dr, dy = r1 - r0, y1 - y0
        ln = math.hypot(dr, dy)
        if ln < 1e-9:
            continue
        segs.append(((r0, y0), (r1, y1), (dy / ln, -dr / ln)))
    g = Geo()
    angs = [math.radians(a0 + (a1 - a0) * j / n) for j in range(n + 1)]
    cs = [(math.cos(a), math.sin(a)) for a in angs]
    flat = n <= 6
    mids = [((math.cos((angs[j] + angs[j + 1]) / 2), math.sin((angs[j] + angs[j + 1]) / 2))) for j in range(n)]

    def blend(na, nb):
        if angle_between((na[0], na[1], 0.0), (nb[0], nb[1], 0.0)) < smooth:
            return norm((na[0] + nb[0], na[1] + nb[1], 0.0))[:2]
        return nb
    for k, (pa, pb, nk) in enumerate(segs):
        ns = blend(segs[k - 1][2], nk) if k > 0 else nk
        ne = blend(segs[k + 1][2], nk) if k + 1 < len(segs) else nk
        if flat:
            # Few sides: hard edges between them (square and hexagonal tubes).
            for j in range(n):
                mc, ms = mids[j]
                ids = []
                for (r, y), c, s in ((pa, *cs[j]), (pa, *cs[j + 1]), (pb, *cs[j + 1]), (pb, *cs[j])):
                    ids.append(g.vert((r * c, y, -r * s), (nk[0] * mc, nk[1], -nk[0] * ms)))
                g.quad(*ids)
            continue
        rows = []
        for (r, y), nn in ((pa, ns), (pb, ne)):
            rows.append([g.vert((r * c, y, -r * s), (nn[0] * c, nn[1], -nn[0] * s)) for c, s in cs])
        for j in range(n):
            g.quad(rows[0][j], rows[0][j + 1], rows[1][j + 1], rows[1][j])
    return g


def cylinder(r, h, n, r2=None, caps=True, bevel=0.0):
    """Cylinder (or frustum to radius r2) standing on y = 0."""
    r2 = r if r2 is None else r2
    if bevel > 0:
        b = min(bevel, r * 0.4, r2 * 0.4, h * 0.3)
        prof = [(0, 0), (r - b, 0), (r, b), (r2, h - b), (r2 - b, h), (0, h)]
    else:
        prof = [(0, 0), (r, 0), (r2, h), (0, h)]
    if not caps:
        prof = prof[1:-1]
    return lathe(prof, n)


def sphere(r, n, y0=-90.0, y1=90.0):
    """Sphere about the origin; y0/y1 limit its latitudes (degrees) for domes and bowls."""
    rings = max(2, int(round(n / 2 * (y1 - y0) / 180.0)))
    prof = []
    for k in range(rings + 1):
        a = math.radians(y0 + (y1 - y0) * k / rings)
        prof.append((r * math.cos(a), r * math.sin(a)))
    return lathe(prof, n, smooth=80)


def ellipsoid(rx, ry, rz, n):
    return sphere(1.0, n).scale(rx, ry, rz)


def torus(R, r, n, m):
    # Counter-clockwise about the pipe centre, starting at its bottom.
    prof = [(R + r * math.cos(a), r * math.sin(a)) for a in
            [2 * math.pi * k / m - math.pi / 2 for k in range(m + 1)]]
    return lathe(prof, n, smooth=80)


def area2(poly):
    s = 0.0
    for k in range(len(poly)):
        a, b = poly[k], poly[(k + 1) % len(poly)]
        s += a[0] * b[1] - b[0] * a[1]
    return s / 2.0


def triangulate(poly):
    """Ear clipping of a simple polygon; returns index triples."""
    idx = list(range(len(poly)))
    if area2(poly) < 0:
        idx.reverse()
    out = []

    def inside(p, a, b, c):
        d1 = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        d2 = (c[0] - b[0]) * (p[1] - b[1]) - (c[1] - b[1]) * (p[0] - b[0])
        d3 = (a[0] - c[0]) * (p[1] - c[1]) - (a[1] - c[1]) * (p[0] - c[0])
        return d1 >= -1e-12 and d2 >= -1e-12 and d3 >= -1e-12
    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        found = False
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-14:
                continue
            if any(inside(poly[j], a, b, c) for j in idx if j not in (i0, i1, i2)
                   and poly[j] not in (a, b, c)):
                continue
            out.append((i0, i1, i2))
            del idx[k]
            found = True
            break
        if not found:
            # Degenerate rest: fan it.
            for k in range(1, len(idx) - 1):
                out.append((idx[0], idx[k], idx[k + 1]))
            return out
    if len(idx) == 3:
        out.append((idx[0], idx[1], idx[2]))
    return out


AXES = {"z": lambda u, v, w: (u, v, w), "x": lambda u, v, w: (w, v, u), "y": lambda u, v, w: (u, w, v)}


def extrude(poly, t0, t1, axis="z", smooth=0.0, caps=True):
    """Extrude a 2-D polygon (u, v) between t0 and t1 along axis. For axis z, (u, v) is (x, y);
    for x it is (z, y); for y it is (x, z)."""
    f = AXES[axis]
    g = Geo()
    sgn = 1.0 if area2(poly) > 0 else -1.0
    m = len(poly)
    en = []
    for k in range(m):
        a, b = poly[k], poly[(k + 1) % m]
        du, dv = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(du, dv) or 1.0
        en.append((sgn * dv / ln, -sgn * du / ln))
    for k in range(m):
        a, b = poly[k], poly[(k + 1) % m]
        na = nb = en[k]
        if smooth > 0:
            pa, pn = en[k - 1], en[(k + 1) % m]
            if angle_between((pa[0], pa[1], 0), (en[k][0], en[k][1], 0)) < smooth:
                na = norm((pa[0] + en[k][0], pa[1] + en[k][1], 0))[:2]
            if angle_between((pn[0], pn[1], 0), (en[k][0], en[k][1], 0)) < smooth:
                nb = norm((pn[0] + en[k][0], pn[1] + en[k][1], 0))[:2]
        ids = [g.vert(f(a[0], a[1], t0), f(na[0], na[1], 0)), g.vert(f(b[0], b[1], t0), f(nb[0], nb[1], 0)),
               g.vert(f(b[0], b[1], t1), f(nb[0], nb[1], 0)), g.vert(f(a[0], a[1], t1), f(na[0], na[1], 0))]
        g.quad(*ids)
    if caps:
        tris = triangulate(poly)
        for t, s in ((t0, -1.0), (t1, 1.0)):
            nn = f(0, 0, s if t1 > t0 else -s)
            ids = [g.vert(f(q[0], q[1], t), nn) for q in poly]
            for a, b, c in tris:
                g.tri(ids[a], ids[b], ids[c])
    return g


def frame_of(t):
    ref = (0.0, 1.0, 0.0) if abs(t[1]) < 0.9 else (1.0, 0.0, 0.0)
    u = norm(cross(t, ref))
    return u, cross(t, u)


def tube(pts, r, n, caps=True, closed=False):
    """Sweep a circle of radius r (a number or one per point) along a polyline."""
    pts = [tuple(map(float, q)) for q in pts]
    m = len(pts)
    rs = r if isinstance(r, (list, tuple)) else [r] * m
    g = Geo()
    tans = []
    for k in range(m):
        if closed:
            a, b = pts[k - 1], pts[(k + 1) % m]
            tans.append(norm(sub(b, a)))
        else:
            d0 = norm(sub(pts[k], pts[k - 1])) if k > 0 else None
            d1 = norm(sub(pts[k + 1], pts[k])) if k + 1 < m else None
            tans.append(norm(add(d0 or d1, d1 or d0)))
    u, _ = frame_of(tans[0])
    rings = []
    for k in range(m):
        t = tans[k]
        u = norm(sub(u, mul(t, dot(u, t))))
        v = cross(t, u)
        ring = []
        for j in range(n + 1):
            a = 2 * math.pi * j / n
            d = add(mul(u, math.cos(a)), mul(v, math.sin(a)))
            ring.append(g.vert(add(pts[k], mul(d, rs[k])), d))
        rings.append((ring, t, u, v))
    cnt = m if closed else m - 1
    for k in range(cnt):
        r0, r1 = rings[k][0], rings[(k + 1) % m][0]
        for j in range(n):
            g.quad(r0[j], r0[j + 1], r1[j + 1], r1[j])
    if caps and not closed:
        for k, s in ((0, -1.0), (m - 1, 1.0)):
            _, t, u, v = rings[k]
            nn = mul(t, s)
            c = g.vert(pts[k], nn)
            ids = [g.vert(g.p[q], nn) for q in rings[k][0]]
            for j in range(n):
                g.tri(c, ids[j], ids[j + 1])
    return g


def fillet(pts, rad, steps=3):
    """Round the inner corners of a polyline."""
    if len(pts) < 3 or steps < 1:
        return list(pts)
    out = [pts[0]]
    for k in range(1, len(pts) - 1):
        a, p, b = pts[k - 1], pts[k], pts[k + 1]
        la, lb = math.sqrt(dot(sub(a, p), sub(a, p))), math.sqrt(dot(sub(b, p), sub(b, p)))
        e = min(rad, 0.45 * la, 0.45 * lb)
        p0 = add(p, mul(norm(sub(a, p)), e))
        p1 = add(p, mul(norm(sub(b, p)), e))
        for s in range(steps + 1):
            t = s / steps
            q = add(add(mul(p0, (1 - t) ** 2), mul(p, 2 * t * (1 - t))), mul(p1, t * t))
            out.append(q)
    out.append(pts[-1])
    return out


def arc_pts(cx, cy, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def rrect(w, h, r, n, cx=0.0, cy=0.0):
    """Rounded rectangle outline (counter-clockwise)."""
    r = min(r, w / 2 * 0.999, h / 2 * 0.999)
    if r <= 1e-6 or n < 1:
        return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    out = []
    for (qx, qy, a) in ((w / 2 - r, -h / 2 + r, -90), (w / 2 - r, h / 2 - r, 0),
                        (-w / 2 + r, h / 2 - r, 90), (-w / 2 + r, -h / 2 + r, 180)):
        out.extend(arc_pts(cx + qx, cy + qy, r, a, a + 90, n))
    return out


def circle_pts(r, n, cx=0.0, cy=0.0):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def grid_plane(sx, sz, nx, nz, f):
    """A height field over x/z (both sides of the top face only), y = f(x, z); smooth normals."""
    g = Geo()
    e = 1e-3
    ids = []
    for a in range(nx + 1):
        row = []
        for b in range(nz + 1):
            x, z = -sx / 2 + sx * a / nx, -sz / 2 + sz * b / nz
            y = f(x, z)
            n = norm((-(f(x + e, z) - f(x - e, z)) / (2 * e), 1.0, -(f(x, z + e) - f(x, z - e)) / (2 * e)))
            row.append(g.vert((x, y, z), n))
        ids.append(row)
    for a in range(nx):
        for b in range(nz):
            g.quad(ids[a][b], ids[a + 1][b], ids[a + 1][b + 1], ids[a][b + 1])
    return g


# --------------------------------------------------------------------------- materials

class Mat(tuple):
    """(colour, opacity, metalness, roughness, tint)."""

    def __new__(cls, color, opacity=1.0, metal=0.0, rough=0.6, tint=False):
        return tuple.__new__(cls, (color, float(opacity), float(metal), float(rough), bool(tint)))


STEEL = Mat("#8c9298", metal=0.75, rough=0.38)
STEEL_DARK = Mat("#33373b", metal=0.6, rough=0.45)
CHROME = Mat("#d4d8dc", metal=0.95, rough=0.22)
ALU = Mat("#b9bec3", metal=0.8, rough=0.35)
INOX = Mat("#c3c8cc", metal=0.85, rough=0.3)
BLACK = Mat("#1b1c1e", rough=0.55)
BLACK_MATT = Mat("#111213", rough=0.85)
DARK = Mat("#2c2f33", rough=0.6)
GREY = Mat("#7d8185", rough=0.6)
LIGHT_GREY = Mat("#c9cccf", rough=0.55)
WHITE = Mat("#f1f1ef", rough=0.5)
RUBBER = Mat("#161616", rough=0.92)
TYRE = Mat("#1a1a1a", rough=0.9)
RIM = Mat("#b8bcc0", metal=0.8, rough=0.3)
GLASS = Mat("#cfe6ee", opacity=0.35, rough=0.05)
GLASS_DARK = Mat("#2d3d47", opacity=0.55, rough=0.05)
MIRROR = Mat("#dfe7ec", metal=1.0, rough=0.05)
SCREEN = Mat("#0c0f13", rough=0.2)
SCREEN_ON = Mat("#2b4f7a", rough=0.25)
LENS = Mat("#fff4d6", rough=0.15)
LENS_DARK = Mat("#3a4148", metal=0.2, rough=0.1)
WOOD = Mat("#b98b5e", rough=0.65)
WOOD_LIGHT = Mat("#d8b98c", rough=0.7)
WOOD_DARK = Mat("#5e4330", rough=0.6)
PALLET_WOOD = Mat("#c9a676", rough=0.85)
FABRIC_DARK = Mat("#2f3134", rough=0.95)
CONCRETE = Mat("#a7a59e", rough=0.92)
ASPHALT = Mat("#3d3f41", rough=0.95)
SOIL = Mat("#4b3829", rough=1.0)
TERRACOTTA = Mat("#b5653f", rough=0.85)
POT = Mat("#3a3c3e", rough=0.7)
LEAF = Mat("#3f7d36", rough=0.75)
LEAF_DARK = Mat("#2c5a2a", rough=0.75)
LEAF_LIGHT = Mat("#6aa543", rough=0.75)
BARK = Mat("#5a4433", rough=0.95)
BARK_BIRCH = Mat("#e4e0d6", rough=0.85)
SKIN = Mat("#d9a987", rough=0.7)
HAIR = Mat("#3a2a1f", rough=0.85)
PANTS = Mat("#2d3440", rough=0.85)
SHOES = Mat("#1d1d1f", rough=0.7)
WATER = Mat("#3c7fa6", opacity=0.8, rough=0.08)
RED = Mat("#c62828", rough=0.5)
GREEN_SIGN = Mat("#1e8e3e", rough=0.5)
YELLOW = Mat("#f2c230", rough=0.5)
ORANGE = Mat("#ef6c00", rough=0.5)
BLUE = Mat("#1e63b5", rough=0.5)
LED_WARM = Mat("#ffe3a8", rough=0.3)
PAPER = Mat("#f7f5ef", rough=0.9)
GOLD = Mat("#c9a13b", metal=0.9, rough=0.3)
CHAIN = Mat("#5b5f63", metal=0.8, rough=0.45)


# --------------------------------------------------------------------------- model

class Model:
    """One type's model under construction, in metres at the catalogue size."""

    def __init__(self, entry, studio):
        self.type = entry["type"]
        self.w, self.h, self.d = float(entry["w"]), float(entry["h"]), float(entry["d"])
        self.color = entry["color"]
        self.studio = studio
        self.parts = {}
        self.order = []
        self.rng = random.Random("kovela-mesh:" + self.type)

    # quality helpers
    def seg(self, work, studio=None):
        if self.studio:
            return studio if studio is not None else work * 2
        return work

    def bev(self, *sizes):
        """Default chamfer: none at work quality, a small one at studio quality."""
        if not self.studio:
            return 0.0
        return min(0.012, 0.12 * min(sizes))

    def T(self, rough=0.6, metal=0.0, opacity=1.0):
        """A material taking the object's own colour."""
        return Mat(self.color, opacity=opacity, metal=metal, rough=rough, tint=True)

    def add(self, mat, g):
        if not g.i:
            return g
        if mat not in self.parts:
            self.parts[mat] = Geo()
            self.order.append(mat)
        self.parts[mat].extend(g)
        return g

    # placed parts
    def box(self, mat, x0, x1, y0, y1, z0, z1, b=None):
        sx, sy, sz = abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)
        if b is None:
            b = self.bev(sx, sy, sz)
        return self.add(mat, box(sx, sy, sz, b).move((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2))

    def cbox(self, mat, cx, cy, cz, sx, sy, sz, b=None):
        return self.box(mat, cx - sx / 2, cx + sx / 2, cy - sy / 2, cy + sy / 2, cz - sz / 2, cz + sz / 2, b)

    def cyl(self, mat, x, y0, z, r, h, n=None, r2=None, caps=True, bevel=None):
        n = n or self.seg(10, 24)
        if bevel is None:
            bevel = self.bev(r, h) if self.studio else 0.0
        return self.add(mat, cylinder(r, h, n, r2, caps, bevel).move(x, y0, z))

    def rod(self, mat, a, b, r, n=None, r2=None, caps=None):
        """Cylinder from point a to point b; thin rods drop their end caps at work quality."""
        n = n or self.seg(6, 12)
        d = sub(b, a)
        ln = math.sqrt(dot(d, d))
        if caps is None:
            # Ends of long thin rods are a few pixels; stubs (knobs, plugs) keep theirs.
            caps = self.studio or r >= 0.01 or ln < 10 * r
        if ln < 1e-9:
            return Geo()
        g = cylinder(r, ln, n, r2, caps)
        if n == 4:
            g.rot("y", 45)  # square tubes with faces along the axes
        g.orient(d).move(*a)
        return self.add(mat, g)

    def sphere(self, mat, cx, cy, cz, rx, ry=None, rz=None, n=None, y0=-90.0, y1=90.0):
        n = n or self.seg(10, 20)
        ry = rx if ry is None else ry
        rz = rx if rz is None else rz
        return self.add(mat, sphere(1.0, n, y0, y1).scale(rx, ry, rz).move(cx, cy, cz))

    def lathe(self, mat, prof, x=0.0, y=0.0, z=0.0, n=None, smooth=35.0):
        n = n or self.seg(12, 28)
        return self.add(mat, lathe(prof, n, smooth).move(x, y, z))

    def ext(self, mat, poly, t0, t1, axis="z", smooth=0.0):
        return self.add(mat, extrude(poly, t0, t1, axis, smooth))

    def tube(self, mat, pts, r, n=None, caps=None, closed=False, round_=None):
        n = n or self.seg(6, 12)
        if caps is None:
            caps = self.studio or (r if isinstance(r, (int, float)) else max(r)) >= 0.01
        if round_:
            pts = fillet(pts, round_, self.seg(2, 5))
        return self.add(mat, tube(pts, r, n, caps, closed))

    def torus(self, mat, cx, cy, cz, R, r, n=None, m=None, axis="y"):
        n = n or self.seg(14, 32)
        m = m or self.seg(6, 10)
        g = torus(R, r, n, m)
        if axis == "x":
            g.rot("z", 90)
        elif axis == "z":
            g.rot("x", 90)
        return self.add(mat, g.move(cx, cy, cz))

    def triangles(self):
        return sum(len(g.i) for g in self.parts.values())


# --------------------------------------------------------------------------- baking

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


# --------------------------------------------------------------------------- self-check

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


# --------------------------------------------------------------------------- families

BUILDERS = {}


def model(*types):
    def deco(fn):
        for t in types:
            if t in BUILDERS:
                raise SystemExit("two builders for %s" % t)
            BUILDERS[t] = fn
        return fn
    return deco


# ---- helpers shared by families

def arcband(r_out, r_in, a0, a1, n):
    """Outline of a ring sector in (x, z) around the origin, angles in degrees from +x toward -z."""
    outer = [(r_out * math.cos(math.radians(a0 + (a1 - a0) * k / n)), -r_out * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
             for k in range(n + 1)]
    inner = [(r_in * math.cos(math.radians(a0 + (a1 - a0) * k / n)), -r_in * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
             for k in range(n + 1)]
    return outer + inner[::-1]


def legs4(m, mat, x, z, y0, y1, r, square=False, splay=0.0):
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(mat, (sx * (x + splay), y0, sz * (z + splay)), (sx * x, y1, sz * z), r, n=4 if square else None)


def cushion(m, mat, x0, x1, y0, y1, z0, z1, r=None):
    """An upholstered block: strongly rounded edges in studio, chamfered at work."""
    sx, sy, sz = x1 - x0, y1 - y0, z1 - z0
    if r is None:
        r = min(sx, sy, sz) * 0.22
    if m.studio:
        g = extrude(rrect(sx, sy, r, 4), -sz / 2, sz / 2, "z", smooth=50)
        g.move((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        return m.add(mat, g)
    return m.box(mat, x0, x1, y0, y1, z0, z1, b=min(r, 0.03))


def caster(m, x, z, r=0.025):
    m.sphere(BLACK, x, r, z, r, n=m.seg(6, 10))


# ---- seating

def seat_shell(m, mat, w, d, t, y, back_h, back_tilt=8, back_curve=True):
    """A moulded seat plate with a backrest rising at -z."""
    m.box(mat, -w / 2, w / 2, y, y + t, -d / 2, d / 2)
    n = m.seg(4, 10)
    r = w * 0.9
    ang = math.degrees(math.asin(min(0.99, w / 2 / r)))
    g = extrude(arcband(r, r - t, 90 - ang, 90 + ang, n), 0, back_h, "y", smooth=40 if back_curve else 0)
    g.move(0, 0, r - d / 2 + t * 0.2)
    # Pivot the back about its lower edge.
    g.move(0, 0, d / 2).rot("x", -back_tilt).move(0, 0, -d / 2)
    m.add(mat, g.move(0, y + t * 0.5, 0))


@model("industriallow", "industrialhigh")
def metal_chair(m):
    T = m.T(rough=0.45, metal=0.45)
    high = m.type == "industrialhigh"
    sh = 0.76 if high else 0.46
    hw = 0.19 if high else 0.2
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(T, (sx * (m.w / 2 - 0.015), 0, sz * (m.d / 2 - 0.015)), (sx * (hw - 0.02), sh - 0.02, sz * (hw - 0.02)),
                  0.013, n=4)
            m.cyl(RUBBER, sx * (m.w / 2 - 0.015), 0, sz * (m.d / 2 - 0.015), 0.016, 0.012, n=m.seg(6, 10))
    if high:
        # Foot ring and a round seat with a low back.
        y = 0.28
        k = 0.2 + (m.w / 2 - 0.2) * (1 - y / sh) - 0.01
        pts = [(-k, y, -k), (k, y, -k), (k, y, k), (-k, y, k)]
        m.tube(T, pts, 0.01, closed=True, caps=False)
        m.lathe(T, [(0, sh - 0.03), (0.2, sh - 0.03), (0.205, sh - 0.01), (0.2, sh), (0, sh)])
        g = extrude(arcband(0.2, 0.188, 200, 340, m.seg(5, 12)), 0, 0.2, "y", smooth=40).move(0, sh, 0)
        m.add(T, g)
    else:
        m.box(T, -hw, hw, sh - 0.03, sh, -hw, hw)
        # Apron under the seat and a curved, slotted back.
        for sz in (-1, 1):
            m.box(T, -hw + 0.01, hw - 0.01, sh - 0.09, sh - 0.03, sz * (hw - 0.01) - 0.004, sz * (hw - 0.01) + 0.004, b=0)
        n = m.seg(5, 12)
        g = extrude(arcband(0.42, 0.41, 68, 112, n), 0, m.h - sh, "y", smooth=40)
        g.move(0, sh, 0.42 - hw - 0.18).rot("x", -6).move(0, 0, 0.18 - 0.005)
        m.add(T, g)
        m.box(BLACK, -0.06, 0.06, m.h - 0.12, m.h - 0.08, -m.d / 2 + 0.02, -m.d / 2 + 0.05)


@model("foldchair")
def foldchair(m):
    T = m.T(rough=0.55)
    F = STEEL_DARK
    sh = 0.45
    r = 0.011
    for sx in (-1, 1):
        x = sx * 0.2
        # Rear leg rises to the back; front leg crosses it.
        m.tube(F, [(x, 0, -0.22), (x, sh, -0.16), (x, 0.78, -0.2)], r)
        m.tube(F, [(x, 0, 0.22), (x, sh - 0.02, 0.04), (x, sh - 0.01, -0.12)], r)
        m.cyl(RUBBER, x, 0, -0.22, 0.014, 0.01, n=m.seg(6, 8))
        m.cyl(RUBBER, x, 0, 0.22, 0.014, 0.01, n=m.seg(6, 8))
    m.rod(F, (-0.2, 0.08, 0.19), (0.2, 0.08, 0.19), r * 0.8)
    m.rod(F, (-0.2, 0.08, -0.215), (0.2, 0.08, -0.215), r * 0.8)
    cushion(m, T, -0.2, 0.2, sh - 0.015, sh + 0.02, -0.18, 0.2, r=0.012)
    g = box(0.4, 0.17, 0.02, m.bev(0.02)).rot("x", -10).move(0, 0.68, -0.19)
    m.add(T, g)


@model("crossback")
def crossback(m):
    T = m.T(rough=0.6)
    seat = Mat("#c8a86e", rough=0.9)  # woven rattan
    sh = 0.46
    lw = 0.018
    for sx in (-1, 1):
        for sz in (-1, 1):
            top = sh if sz > 0 else m.h
            m.box(T, sx * 0.2 - lw, sx * 0.2 + lw, 0, top, sz * 0.21 - lw, sz * 0.21 + lw)
    for y in (0.16, sh - 0.06):
        for sz in (-1, 1):
            m.box(T, -0.2, 0.2, y, y + 0.035, sz * 0.21 - 0.012, sz * 0.21 + 0.012)
        for sx in (-1, 1):
            m.box(T, sx * 0.2 - 0.012, sx * 0.2 + 0.012, y, y + 0.035, -0.21, 0.21)
    m.box(seat, -0.2, 0.2, sh - 0.03, sh, -0.2, 0.2)
    z = -0.21
    m.box(T, -0.2, 0.2, m.h - 0.06, m.h - 0.01, z - 0.012, z + 0.012)
    y0, y1 = sh + 0.02, m.h - 0.06
    for s in (-1, 1):
        m.rod(T, (-0.19 * s, y0, z), (0.19 * s, y1, z), 0.011, n=4)


@model("cinemaseat")
def cinemaseat(m):
    T = m.T(rough=0.9)
    side = Mat("#2a2a2c", rough=0.6)
    w, d = m.w, m.d
    # Side standards with armrests.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.03)
        m.box(side, x - 0.03, x + 0.03, 0, 0.66, -d / 2 + 0.06, d / 2 - 0.04)
        m.box(BLACK, x - 0.04, x + 0.04, 0.64, 0.69, -d / 2 + 0.1, d / 2, b=m.bev(0.05, 0.08))
    cushion(m, T, -w / 2 + 0.06, w / 2 - 0.06, 0.3, 0.46, -d / 2 + 0.16, d / 2 - 0.04, r=0.05)
    g = Geo()
    bw = w - 0.12
    if m.studio:
        g = extrude(rrect(bw, 0.72, 0.08, 4), -0.07, 0.07, "z", smooth=50)
    else:
        g = box(bw, 0.72, 0.14)
    g.rot("x", -12).move(0, 0.62, -d / 2 + 0.14)
    m.add(T, g)
    m.box(side, -w / 2 + 0.06, w / 2 - 0.06, 0.08, 0.3, -d / 2 + 0.2, d / 2 - 0.12)


def office_base(m, col_h):
    n = 5
    for k in range(n):
        a = math.radians(90 + 360 * k / n)
        ex, ez = math.cos(a) * (m.w / 2 - 0.03), math.sin(a) * (m.d / 2 - 0.03)
        m.rod(BLACK, (0, 0.09, 0), (ex, 0.06, ez), 0.018, n=m.seg(5, 8))
        caster(m, ex, ez, 0.028)
    m.cyl(BLACK, 0, 0.06, 0, 0.04, 0.06)
    m.cyl(CHROME, 0, 0.1, 0, 0.022, col_h - 0.1)


@model("officechair", "executivechair")
def officechair(m):
    T = m.T(rough=0.85 if m.type == "officechair" else 0.5)
    exe = m.type == "executivechair"
    sh = 0.48
    office_base(m, sh - 0.06)
    m.box(BLACK, -0.1, 0.1, sh - 0.08, sh - 0.04, -0.1, 0.1)
    cushion(m, T, -0.25, 0.25, sh - 0.05, sh + 0.04, -0.22, 0.25, r=0.03)
    top = m.h
    bw = 0.46 if exe else 0.42
    th = 0.09 if exe else 0.05
    # Back support bar and the backrest.
    m.tube(BLACK, [(0, sh - 0.03, -0.1), (0, sh - 0.03, -0.27), (0, sh + 0.15, -0.3)], 0.018, round_=0.05)
    if m.studio:
        g = extrude(rrect(bw, top - sh - 0.1, 0.07, 4), -th / 2, th / 2, "z", smooth=50)
    else:
        g = box(bw, top - sh - 0.1, th)
    g.rot("x", -10).move(0, (top + sh + 0.1) / 2 + 0.02, -0.26)
    m.add(T, g)
    for sx in (-1, 1):
        x = sx * 0.27
        m.tube(BLACK, [(x, sh - 0.02, -0.1), (x, sh + 0.2, -0.08), (x, sh + 0.2, 0.12)], 0.012, round_=0.05)
        m.box(BLACK if not exe else T, x - 0.03, x + 0.03, sh + 0.2, sh + 0.23, -0.12, 0.16)


def sofa(m, seats):
    T = m.T(rough=0.92)
    w, h, d = m.w, m.h, m.d
    arm = 0.16 if seats else 0.15
    base_y = 0.08
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(WOOD_DARK, sx * (w / 2 - 0.08), 0, sz * (d / 2 - 0.08), 0.022, base_y, r2=0.018, n=m.seg(6, 10))
    cushion(m, T, -w / 2, w / 2, base_y, 0.26, -d / 2, d / 2, r=0.03)
    for sx in (-1, 1):
        cushion(m, T, sx * (w / 2) - (arm if sx > 0 else 0), sx * (w / 2) + (arm if sx < 0 else 0), base_y, 0.62, -d / 2,
                d / 2, r=0.06)
    cushion(m, T, -w / 2 + arm, w / 2 - arm, base_y, h, -d / 2, -d / 2 + 0.2, r=0.07)
    inner = w - 2 * arm
    n = max(1, seats)
    cw = inner / n
    for k in range(n):
        x0 = -w / 2 + arm + cw * k
        cushion(m, T, x0 + 0.005, x0 + cw - 0.005, 0.26, 0.42, -d / 2 + 0.2, d / 2 - 0.01, r=0.05)
        g_back_z0 = -d / 2 + 0.19
        cushion(m, T, x0 + 0.01, x0 + cw - 0.01, 0.42, h - 0.04, g_back_z0, g_back_z0 + 0.16, r=0.06)


@model("sofa2")
def sofa2(m):
    sofa(m, 2)


@model("sofa3")
def sofa3(m):
    sofa(m, 3)


@model("armchair")
def armchair(m):
    sofa(m, 1)


@model("pouf")
def pouf(m):
    T = m.T(rough=0.95)
    r, h = m.w / 2, m.h
    prof = [(0, 0), (r * 0.92, 0), (r, 0.04), (r, h - 0.05), (r * 0.93, h - 0.005), (r * 0.5, h), (0, h)]
    if m.studio:
        prof = [(0, 0), (r * 0.9, 0)] + [(r * 0.9 + r * 0.1 * math.sin(math.radians(a)), 0.04 - 0.04 * math.cos(math.radians(a)))
                                          for a in range(15, 91, 15)] + [(r, h - 0.05)] + [
            (r - 0.06 + 0.06 * math.cos(math.radians(a)), h - 0.05 + 0.045 * math.sin(math.radians(a))) for a in range(15, 91, 15)] + [(0, h)]
    m.lathe(T, prof, smooth=50)
    if not m.studio:
        return
    # Piping at the top seam.
    m.torus(T, 0, h - 0.03, 0, r - 0.012, 0.01, n=32, m=6)


@model("beanbag")
def beanbag(m):
    T = m.T(rough=0.95)
    n = m.seg(12, 28)
    g = sphere(1.0, n)

    def f(p):
        x, y, z = p
        yy = (y + 1) / 2  # 0..1
        # Squash into a seat with a raised back toward -z.
        lift = 0.45 + 0.55 * max(0.0, -z) ** 1.5
        sag = 1.0 - 0.35 * max(0.0, z) * yy
        return (x * (1 + 0.1 * (1 - yy)), max(0.0, yy * lift * sag), z)
    g.bend(f)
    g.scale(m.w / 2.2, m.h, m.d / 2.0)
    m.add(T, g)


@model("loungebench")
def loungebench(m):
    T = m.T(rough=0.9)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.05, w / 2 - 0.05, 0, 0.06, -d / 2 + 0.05, d / 2 - 0.05)
    cushion(m, T, -w / 2, w / 2, 0.06, h, -d / 2, d / 2, r=0.05)
    if m.studio:
        for k in range(1, 3):
            x = -w / 2 + w * k / 3
            m.box(Mat("#000000", rough=1.0, opacity=1.0), x - 0.004, x + 0.004, h - 0.004, h + 0.001, -d / 2 + 0.04, d / 2 - 0.04,
                  b=0)


@model("deckchair")
def deckchair(m):
    T = m.T(rough=0.85)
    F = WOOD
    w, d = m.w, m.d
    t = 0.022
    for sx in (-1, 1):
        x = sx * (w / 2 - t)
        m.rod(F, (x, 0, d / 2 - 0.05), (x, 0.95, -d / 2 + 0.05), t, n=4)
        m.rod(F, (x, 0, -d / 2 + 0.15), (x, 0.55, 0.2), t, n=4)
        m.rod(F, (x, 0.42, 0.28), (x, 0.42, -0.25), t, n=4)
    m.rod(F, (-w / 2, 0.95 - 0.03, -d / 2 + 0.08), (w / 2, 0.95 - 0.03, -d / 2 + 0.08), t * 0.9, n=4)
    m.rod(F, (-w / 2, 0.05, d / 2 - 0.08), (w / 2, 0.05, d / 2 - 0.08), t * 0.9, n=4)
    # Sling: a sagging cloth between the top bar and the front bar.
    a, b = (0.9, -d / 2 + 0.1), (0.35, d / 2 - 0.12)
    pts = []
    k = m.seg(4, 10)
    for i in range(k + 1):
        t_ = i / k
        y = a[0] + (b[0] - a[0]) * t_ - 0.22 * math.sin(math.pi * t_)
        z = a[1] + (b[1] - a[1]) * t_
        pts.append((z, y))
    thick = [(z, y - 0.01) for z, y in pts]
    poly = [(z, y) for z, y in pts] + thick[::-1]
    m.ext(T, poly, -w / 2 + 0.04, w / 2 - 0.04, "x", smooth=30)


@model("palletsofa")
def palletsofa(m):
    T = m.T(rough=0.9)
    w, d = m.w, m.d
    for y0 in (0.0, 0.144):
        pallet(m, PALLET_WOOD, w, 0.144, d, y0)
    cushion(m, T, -w / 2 + 0.02, w / 2 - 0.02, 0.29, 0.42, -d / 2 + 0.02, d / 2 - 0.02, r=0.04)
    cushion(m, T, -w / 2 + 0.04, w / 2 - 0.04, 0.42, m.h, -d / 2 + 0.02, -d / 2 + 0.2, r=0.06)


def pallet(m, mat, w, h, d, y0=0.0):
    """Euro pallet: deck boards on blocks and stringers, long side along x."""
    b = h * 0.15
    top_t = 0.022
    n = 5
    for k in range(n):
        z = -d / 2 + 0.05 + (d - 0.1) * k / (n - 1)
        m.box(mat, -w / 2, w / 2, y0 + h - top_t, y0 + h, z - 0.05, z + 0.05, b=0)
    for sz in (-1, 0, 1):
        z = sz * (d / 2 - 0.05)
        m.box(mat, -w / 2, w / 2, y0 + h - top_t - 0.022, y0 + h - top_t, z - 0.05, z + 0.05, b=0)
        for sx in (-1, 0, 1):
            x = sx * (w / 2 - 0.07)
            m.box(mat, x - 0.07, x + 0.07, y0 + 0.022, y0 + h - top_t - 0.022, z - 0.05, z + 0.05, b=0)
        m.box(mat, -w / 2, w / 2, y0, y0 + 0.022, z - 0.05, z + 0.05, b=0)
    del b


@model("beerbench")
def beerbench(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, h - 0.03, h, -d / 2, d / 2)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.3)
        m.tube(STEEL, [(x - 0.01, 0.0, -d / 2 + 0.02), (x, h - 0.04, 0), (x - 0.01, 0.0, d / 2 - 0.02)], 0.011)
        m.rod(STEEL, (x, h - 0.04, -d / 2 + 0.03), (x, h - 0.04, d / 2 - 0.03), 0.01)


@model("parkbench")
def parkbench(m):
    T = m.T(rough=0.75)
    cast = Mat("#2b2f2c", metal=0.4, rough=0.6)
    w, h, d = m.w, m.h, m.d
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.12)
        # Side frame: a profile with leg, seat support and back support.
        poly = [(d / 2 - 0.05, 0), (d / 2 - 0.1, 0), (d / 2 - 0.12, 0.38), (-d / 2 + 0.1, 0.38), (-d / 2 + 0.02, 0),
                (-d / 2, 0), (-d / 2 + 0.06, 0.42), (-d / 2 + 0.02, h), (-d / 2 + 0.06, h), (-d / 2 + 0.14, 0.44),
                (d / 2 - 0.02, 0.44), (d / 2 - 0.02, 0.4)]
        m.ext(cast, poly, x - 0.025, x + 0.025, "x")
    for k in range(4):
        z = d / 2 - 0.06 - k * 0.11
        m.box(T, -w / 2, w / 2, 0.44, 0.475, z - 0.045, z + 0.045)
    for k in range(3):
        y = 0.58 + k * 0.11
        zz = -d / 2 + 0.1 - (y - 0.44) * 0.15
        g = box(w, 0.085, 0.03, m.bev(0.03)).rot("x", -12).move(0, y, zz)
        m.add(T, g)


# ---- tables

def round_top(m, mat, r, y, t, edge=True):
    if m.studio and edge:
        b = min(t * 0.35, 0.01)
        prof = [(0, y), (r - b, y), (r, y + b), (r, y + t - b), (r - b, y + t), (0, y + t)]
        return m.lathe(mat, prof, n=m.seg(16, 48))
    return m.cyl(mat, 0, y, 0, r, t, n=m.seg(16, 48), bevel=0)


@model("standinground", "standingsquare")
def standing_table(m):
    T = m.T(rough=0.5)
    h = m.h
    if m.type == "standinground":
        round_top(m, T, m.w / 2, h - 0.03, 0.03)
        m.lathe(STEEL_DARK, [(0, 0), (0.3, 0), (0.3, 0.012), (0.26, 0.025), (0, 0.03)], n=m.seg(16, 36))
    else:
        m.box(T, -m.w / 2, m.w / 2, h - 0.03, h, -m.d / 2, m.d / 2)
        m.box(STEEL_DARK, -0.25, 0.25, 0, 0.02, -0.25, 0.25)
    m.cyl(CHROME, 0, 0.02, 0, 0.035, h - 0.05)
    m.cyl(STEEL_DARK, 0, h - 0.06, 0, 0.12, 0.03, n=m.seg(10, 24))


@model("industrialbartable")
def industrialbartable(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, h - 0.04, h, -d / 2, d / 2)
    F = Mat("#1e1f21", metal=0.5, rough=0.5)
    lx, lz = w / 2 - 0.08, d / 2 - 0.06
    for sx in (-1, 1):
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0, h - 0.04, -lz - 0.02, -lz + 0.02)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0, h - 0.04, lz - 0.02, lz + 0.02)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0.25, 0.29, -lz, lz)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, h - 0.08, h - 0.04, -lz, lz)
    m.box(F, -lx, lx, 0.25, 0.29, -0.02, 0.02)


@model("banquet", "tablesquare", "coffeetable")
def four_leg_table(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    t = 0.03
    m.box(T, -w / 2, w / 2, h - t, h, -d / 2, d / 2)
    if m.type == "banquet":
        legs4(m, STEEL, w / 2 - 0.06, d / 2 - 0.06, 0, h - t, 0.016, square=False)
        m.rod(STEEL, (-w / 2 + 0.06, 0.12, 0), (w / 2 - 0.06, 0.12, 0), 0.012)
        for sx in (-1, 1):
            m.rod(STEEL, (sx * (w / 2 - 0.06), 0.12, -d / 2 + 0.06), (sx * (w / 2 - 0.06), 0.12, d / 2 - 0.06), 0.012)
    else:
        lw = 0.025 if m.type == "tablesquare" else 0.03
        mat = WOOD_DARK if m.type == "tablesquare" else T
        for sx in (-1, 1):
            for sz in (-1, 1):
                x, z = sx * (w / 2 - 0.05), sz * (d / 2 - 0.05)
                m.box(mat, x - lw, x + lw, 0, h - t, z - lw, z + lw)
        m.box(mat, -w / 2 + 0.05, w / 2 - 0.05, h - t - 0.07, h - t, -d / 2 + 0.04, -d / 2 + 0.06)
        m.box(mat, -w / 2 + 0.05, w / 2 - 0.05, h - t - 0.07, h - t, d / 2 - 0.06, d / 2 - 0.04)
        if m.type == "coffeetable":
            m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.1, 0.12, -d / 2 + 0.05, d / 2 - 0.05)


@model("tableround")
def tableround(m):
    T = m.T(rough=0.6)
    r, h = m.w / 2, m.h
    round_top(m, T, r, h - 0.03, 0.03)
    m.cyl(STEEL_DARK, 0, 0.03, 0, 0.045, h - 0.06)
    m.cyl(STEEL_DARK, 0, h - 0.07, 0, 0.2, 0.02, n=m.seg(10, 24))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        m.rod(STEEL_DARK, (0, 0.03, 0), (0.38 * math.cos(a), 0.02, 0.38 * math.sin(a)), 0.022, n=4)
        m.cyl(RUBBER, 0.38 * math.cos(a), 0, 0.38 * math.sin(a), 0.03, 0.02, n=m.seg(6, 12))


@model("sidetable")
def sidetable(m):
    T = m.T(rough=0.6)
    r, h = m.w / 2, m.h
    round_top(m, T, r, h - 0.025, 0.025)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(WOOD_DARK, (0.12 * math.cos(a), h - 0.025, 0.12 * math.sin(a)), ((r - 0.03) * math.cos(a), 0, (r - 0.03) * math.sin(a)),
              0.016, r2=0.012)


@model("beertable")
def beertable(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, h - 0.03, h, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, h - 0.06, h - 0.03, -d / 2 + 0.01, -d / 2 + 0.03)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, h - 0.06, h - 0.03, d / 2 - 0.03, d / 2 - 0.01)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.3)
        m.tube(STEEL, [(x - 0.01, 0.0, -d / 2 + 0.03), (x, h - 0.05, 0), (x - 0.01, 0.0, d / 2 - 0.03)], 0.012)
        m.rod(STEEL, (x, h - 0.05, -d / 2 + 0.04), (x, h - 0.05, d / 2 - 0.04), 0.011)
        m.rod(STEEL, (x, 0.02, -d / 2 + 0.03), (x, 0.02, d / 2 - 0.03), 0.01)


# ---- counters

def counter(m, T, w, h, d, top=None, overhang=0.05, plinth=0.08, rail=True, front_mat=None):
    """A counter body seen from the guest side (+z): front panel, top with overhang, recessed plinth."""
    top = top or WOOD_DARK
    front_mat = front_mat or T
    t = 0.04
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, plinth, -d / 2 + 0.03, d / 2 - overhang - 0.03)
    m.box(front_mat, -w / 2 + 0.01, w / 2 - 0.01, plinth, h - t, -d / 2 + 0.02, d / 2 - overhang)
    m.box(top, -w / 2, w / 2, h - t, h, -d / 2, d / 2)
    if rail:
        y = 0.2
        m.rod(CHROME, (-w / 2 + 0.08, y, d / 2 - overhang + 0.1), (w / 2 - 0.08, y, d / 2 - overhang + 0.1), 0.018, n=m.seg(8, 16))
        for sx in (-1, 1):
            m.rod(CHROME, (sx * (w / 2 - 0.12), y, d / 2 - overhang), (sx * (w / 2 - 0.12), y, d / 2 - overhang + 0.1), 0.012)


@model("bar")
def bar(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    counter(m, T, w, h, d, top=Mat("#6b5340", rough=0.45), overhang=0.08, plinth=0.1)
    # Work shelf behind the front.
    m.box(LIGHT_GREY, -w / 2 + 0.05, w / 2 - 0.05, 0.86, 0.89, -d / 2 - 0.0, -d / 2 + 0.01)
    if m.studio:
        m.box(LED_WARM, -w / 2 + 0.03, w / 2 - 0.03, h - 0.05, h - 0.04, d / 2 - 0.085, d / 2 - 0.07, b=0)


@model("beertapbar")
def beertapbar(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    counter(m, T, w, h - 0.45, d, top=Mat("#4a3428", rough=0.5), overhang=0.08)
    # Wooden cladding strips on the front.
    for k in range(int(w / 0.25)):
        x = -w / 2 + 0.12 + k * 0.25
        m.box(Mat("#5a3d2e", rough=0.8), x - 0.01, x + 0.01, 0.12, h - 0.5, d / 2 - 0.08, d / 2 - 0.07, b=0)
    y0 = h - 0.45
    for x in (-w / 4, w / 4):
        m.cyl(CHROME, x, y0, -0.05, 0.04, 0.3, n=m.seg(8, 16))
        m.rod(CHROME, (x - 0.18, y0 + 0.3, -0.05), (x + 0.18, y0 + 0.3, -0.05), 0.035, n=m.seg(8, 16))
        for k in range(3):
            xx = x - 0.14 + k * 0.14
            m.rod(CHROME, (xx, y0 + 0.28, -0.03), (xx, y0 + 0.22, 0.05), 0.01)
            m.cyl(BLACK, xx, y0 + 0.3, -0.05, 0.012, 0.15 if k != 1 else 0.12, n=m.seg(6, 8))
        m.box(INOX, x - 0.2, x + 0.2, y0, y0 + 0.01, 0.0, 0.14, b=0)


@model("ticketcounter")
def ticketcounter(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    body = h - 0.12
    counter(m, T, w, body, d, top=LIGHT_GREY, rail=False)
    # Low glass guard along the front edge and a cash screen behind it.
    m.box(GLASS, -w / 2 + 0.05, w / 2 - 0.05, body, h, d / 2 - 0.12, d / 2 - 0.11, b=0)
    for x in (-w / 4, w / 4):
        m.box(DARK, x - 0.03, x + 0.03, body, body + 0.05, -0.1, -0.04)
        g = box(0.3, 0.2, 0.02).rot("x", -15).move(x, body + 0.1 if body + 0.2 <= h else body + 0.07, -0.07)
        m.add(DARK, g)
    m.box(Mat("#ffb300", rough=0.5), -w / 2 + 0.1, w / 2 - 0.1, body - 0.2, body - 0.1, d / 2 - 0.05, d / 2 - 0.045, b=0)


@model("registrationdesk")
def registrationdesk(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    # Raised front panel with a lower work desk behind it.
    m.box(T, -w / 2, w / 2, 0.05, h - 0.03, d / 2 - 0.08, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.03, h, d / 2 - 0.3, d / 2)
    for sx in (-1, 1):
        m.box(T, sx * w / 2 - (0.04 if sx > 0 else 0), sx * w / 2 + (0.04 if sx < 0 else 0), 0.05, 0.75, -d / 2, d / 2 - 0.08)
    m.box(LIGHT_GREY, -w / 2, w / 2, 0.72, 0.75, -d / 2, d / 2 - 0.08)
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.05, d / 2 - 0.07, d / 2 - 0.01)
    m.box(Mat("#1976d2", rough=0.5), -w / 2 + 0.1, w / 2 - 0.1, h - 0.3, h - 0.12, d / 2, d / 2 + 0.004, b=0)
    # A laptop on the desk.
    m.box(DARK, -0.17, 0.17, 0.75, 0.765, -0.1, 0.12)
    g = box(0.34, 0.22, 0.01).rot("x", 15).move(0, 0.87, -0.12)
    m.add(DARK, g)


@model("receptiondesk")
def receptiondesk(m):
    T = m.T(rough=0.45)
    w, h, d = m.w, m.h, m.d
    n = m.seg(8, 24)
    # Curved front made as a ring sector whose chord is the desk width.
    half = math.radians(50)
    R = (w / 2) / math.sin(half)
    zc = d / 2 - R
    out = arcband(R, R - 0.06, 90 - 50, 90 + 50, n)
    out = [(x, -z) for x, z in out]
    g = extrude(out, 0.06, h - 0.04, "y", smooth=30).move(0, 0, zc)
    m.add(T, g)
    top = arcband(R + 0.03, R - 0.34, 90 - 52, 90 + 52, n)
    top = [(x, -z) for x, z in top]
    m.add(WHITE, extrude(top, h - 0.04, h, "y", smooth=30).move(0, 0, zc))
    inner = arcband(R - 0.06, R - 0.7, 90 - 48, 90 + 48, n)
    inner = [(x, -z) for x, z in inner]
    m.add(LIGHT_GREY, extrude(inner, 0.72, 0.75, "y", smooth=30).move(0, 0, zc))
    plinth = arcband(R - 0.04, R - 0.1, 90 - 49, 90 + 49, n)
    plinth = [(x, -z) for x, z in plinth]
    m.add(BLACK_MATT, extrude(plinth, 0.0, 0.06, "y", smooth=30).move(0, 0, zc))
    if m.studio:
        led = arcband(R + 0.005, R - 0.01, 90 - 49, 90 + 49, n)
        led = [(x, -z) for x, z in led]
        m.add(LED_WARM, extrude(led, 0.055, 0.065, "y", smooth=30).move(0, 0, zc))


@model("drinkstation")
def drinkstation(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    top_y = 0.72
    m.box(T, -w / 2, w / 2, 0.04, top_y - 0.03, -d / 2, d / 2 - 0.02)
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, 0.04, -d / 2 + 0.03, d / 2 - 0.05)
    m.box(INOX, -w / 2, w / 2, top_y - 0.03, top_y, -d / 2, d / 2)
    for sx in (-1, 1):
        m.box(DARK, sx * w / 4 - 0.25, sx * w / 4 + 0.25, 0.15, top_y - 0.1, d / 2 - 0.02, d / 2 - 0.01, b=0)
    # Two drink dispensers and a stack of cups.
    for x in (-0.3, 0.05):
        m.cyl(GLASS, x, top_y + 0.02, -0.05, 0.09, h - top_y - 0.02, n=m.seg(10, 24))
        m.cyl(Mat("#f4a261", rough=0.3, opacity=0.85), x, top_y + 0.03, -0.05, 0.08, (h - top_y) * 0.6, n=m.seg(10, 24))
        m.cyl(BLACK, x, top_y, -0.05, 0.1, 0.02, n=m.seg(10, 24))
        m.box(BLACK, x - 0.015, x + 0.015, top_y + 0.02, top_y + 0.05, 0.03, 0.08, b=0)
    for k in range(3):
        m.cyl(WHITE, 0.35 + (k % 2) * 0.1, top_y, 0.0 - (k // 2) * 0.12, 0.04, 0.12, r2=0.045, n=m.seg(8, 16))


@model("buffetstation")
def buffetstation(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    top_y = h - 0.14
    counter(m, T, w, top_y, d, top=INOX, rail=False, overhang=0.02)
    # Chafing dishes with domed lids along the counter.
    for k in range(3):
        x = -w / 2 + w * (k + 0.5) / 3
        m.box(INOX, x - 0.26, x + 0.26, top_y, top_y + 0.04, -0.17, 0.17)
        g = extrude(arc_pts(0, 0, 0.1, 0, 180, m.seg(5, 12)), -0.25, 0.25, "x", smooth=40)
        g.scale(1, 1.0, 1.6).move(x, top_y + 0.04, 0)
        m.add(CHROME, g)
        m.box(BLACK, x - 0.04, x + 0.04, top_y + 0.135, top_y + 0.14, -0.01, 0.01, b=0)


@model("stainlesstable")
def stainlesstable(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.3)
    m.box(T, -w / 2, w / 2, h - 0.14, h - 0.1, -d / 2, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.14, h, -d / 2, -d / 2 + 0.02)
    legs4(m, INOX, w / 2 - 0.05, d / 2 - 0.05, 0, h - 0.14, 0.02, square=True)
    m.box(T, -w / 2 + 0.04, w / 2 - 0.04, 0.18, 0.2, -d / 2 + 0.04, d / 2 - 0.04)


@model("djbooth", "djtable")
def djbooth(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    booth = m.type == "djbooth"
    top_y = h - (0.12 if booth else 0.0)
    if booth:
        m.box(T, -w / 2, w / 2, 0, h, d / 2 - 0.06, d / 2)
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, h, -d / 2, d / 2 - 0.06)
        m.box(BLACK, -w / 2 + 0.06, w / 2 - 0.06, top_y - 0.04, top_y, -d / 2, d / 2 - 0.06)
        m.box(Mat("#7b1fa2", rough=0.3), -w / 2 + 0.05, w / 2 - 0.05, 0.05, 0.07, d / 2, d / 2 + 0.005, b=0)
        m.box(Mat("#7b1fa2", rough=0.3), -w / 2 + 0.05, w / 2 - 0.05, h - 0.07, h - 0.05, d / 2, d / 2 + 0.005, b=0)
    else:
        m.box(BLACK, -w / 2, w / 2, top_y - 0.04, top_y, -d / 2, d / 2)
        legs4(m, STEEL_DARK, w / 2 - 0.05, d / 2 - 0.05, 0, top_y - 0.04, 0.022, square=True)
        m.box(T, -w / 2, w / 2, 0.1, top_y - 0.04, d / 2 - 0.02, d / 2)
        if m.studio:
            for k in range(6):
                x = -w / 2 + w * (k + 0.5) / 6
                m.box(BLACK_MATT, x - 0.01, x + 0.01, 0.12, top_y - 0.08, d / 2, d / 2 + 0.004, b=0)
    if not booth:
        top_y -= 0.0
    # Two players and a mixer on top.
    y = top_y
    for x in (-0.42, 0.42):
        djdeck(m, x, y, 0.0)
    m.box(DARK, -0.18, 0.18, y, y + 0.09, -0.22, 0.2)
    for k in range(4):
        m.box(LIGHT_GREY, -0.12 + k * 0.08 - 0.005, -0.12 + k * 0.08 + 0.005, y + 0.09, y + 0.1, 0.0, 0.1, b=0)


def djdeck(m, x, y, z, w=0.32, d=0.42, h=0.11):
    m.box(BLACK, x - w / 2, x + w / 2, y, y + h, z - d / 2, z + d / 2)
    m.cyl(Mat("#3a3d40", metal=0.6, rough=0.35), x, y + h, z + 0.03, w * 0.36, 0.012, n=m.seg(12, 32))
    m.box(SCREEN_ON, x - w * 0.3, x + w * 0.3, y + h - 0.002, y + h + 0.006, z - d / 2 + 0.03, z - d / 2 + 0.12, b=0)


# ---- cabinets and shelves

def carcass(m, mat, w, h, d, t=0.02, back=True, y0=0.0):
    m.box(mat, -w / 2, -w / 2 + t, y0, h, -d / 2, d / 2)
    m.box(mat, w / 2 - t, w / 2, y0, h, -d / 2, d / 2)
    m.box(mat, -w / 2 + t, w / 2 - t, h - t, h, -d / 2, d / 2)
    m.box(mat, -w / 2 + t, w / 2 - t, y0, y0 + t, -d / 2, d / 2)
    if back:
        m.box(mat, -w / 2 + t, w / 2 - t, y0 + t, h - t, -d / 2, -d / 2 + t * 0.5)


def goods(m, x0, x1, y, z0, z1, hmax):
    """A row of boxes and folders on a shelf, sized by the seeded generator."""
    cols = [Mat("#b0413e", rough=0.7), Mat("#3a6ea5", rough=0.7), Mat("#e0c36a", rough=0.7), Mat("#6a8f5c", rough=0.7),
            Mat("#d9d4c7", rough=0.8)]
    x = x0 + 0.02
    while x < x1 - 0.08:
        bw = m.rng.uniform(0.06, 0.22)
        if x + bw > x1 - 0.02:
            break
        bh = m.rng.uniform(0.35, 0.9) * hmax
        m.box(cols[m.rng.randrange(len(cols))], x, x + bw, y, y + bh, z0 + 0.02, z1 - m.rng.uniform(0.02, 0.08))
        x += bw + m.rng.uniform(0.01, 0.1)


@model("shelflow", "shelfhigh", "shelfopen")
def shelf(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    if m.type == "shelfopen":
        # Open frame: four posts, shelves, no sides.
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, 0, h, sz * (d / 2 - 0.02) - 0.02,
                      sz * (d / 2 - 0.02) + 0.02)
        n = 5
        for k in range(n):
            y = 0.08 + (h - 0.1) * k / (n - 1)
            m.box(T, -w / 2, w / 2, y - 0.025, y, -d / 2, d / 2)
            if k < n - 1 and m.studio:
                goods(m, -w / 2, w / 2, y, -d / 2, d / 2, (h - 0.1) / (n - 1) - 0.05)
        return
    carcass(m, T, w, h, d)
    n = 2 if m.type == "shelflow" else 5
    for k in range(1, n):
        y = h * k / n
        m.box(T, -w / 2 + 0.02, w / 2 - 0.02, y - 0.01, y + 0.01, -d / 2 + 0.01, d / 2 - 0.01)
    for k in range(n):
        y = h * k / n + (0.02 if k == 0 else 0.01)
        goods(m, -w / 2 + 0.02, w / 2 - 0.02, y, -d / 2 + 0.01, d / 2, h / n - 0.05)


def doors_front(m, mat, x0, x1, y0, y1, z, n, handle=CHROME, gap=0.004, vertical_handles=True):
    dw = (x1 - x0) / n
    for k in range(n):
        a, b = x0 + k * dw + gap, x0 + (k + 1) * dw - gap
        m.box(mat, a, b, y0 + gap, y1 - gap, z - 0.018, z)
        hx = b - 0.04 if k % 2 == 0 else a + 0.04
        if n == 1:
            hx = b - 0.04
        if vertical_handles:
            hy = min(y1 - 0.1, y0 + (y1 - y0) * 0.6)
            m.box(handle, hx - 0.006, hx + 0.006, hy - 0.08, hy + 0.08, z, z + 0.02, b=0)
        else:
            m.box(handle, (a + b) / 2 - 0.08, (a + b) / 2 + 0.08, y1 - 0.05, y1 - 0.038, z, z + 0.02, b=0)


@model("sideboard", "sideboardwide", "standcabinet")
def sideboard(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    legs = 0.12 if m.type != "standcabinet" else 0.03
    body_mat = T
    if m.type == "standcabinet":
        m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, legs, -d / 2 + 0.02, d / 2 - 0.04)
    else:
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.rod(BLACK, (sx * (w / 2 - 0.06), 0, sz * (d / 2 - 0.06)), (sx * (w / 2 - 0.08), legs, sz * (d / 2 - 0.08)), 0.015)
    m.box(body_mat, -w / 2, w / 2, legs, h, -d / 2, d / 2 - 0.02)
    n = {"sideboard": 3, "sideboardwide": 4, "standcabinet": 2}[m.type]
    front = Mat(m.color, rough=0.5, tint=True) if True else None
    doors_front(m, front, -w / 2 + 0.01, w / 2 - 0.01, legs + 0.01, h - 0.01, d / 2, n, handle=BLACK if m.type != "standcabinet" else CHROME)


@model("showcase")
def showcase(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    base = 0.35 if h > 1.2 else 0.15
    m.box(T, -w / 2, w / 2, 0, base, -d / 2, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.08, h, -d / 2, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(ALU, sx * (w / 2 - 0.012) - 0.012, sx * (w / 2 - 0.012) + 0.012, base, h - 0.08, sz * (d / 2 - 0.012) - 0.012,
                  sz * (d / 2 - 0.012) + 0.012, b=0)
    g = box(w - 0.03, h - 0.08 - base, d - 0.03, 0).move(0, (h - 0.08 + base) / 2, 0)
    m.add(GLASS, g)
    for k in range(1, 3):
        y = base + (h - 0.08 - base) * k / 3
        m.box(GLASS, -w / 2 + 0.03, w / 2 - 0.03, y - 0.005, y + 0.005, -d / 2 + 0.03, d / 2 - 0.03, b=0)
        m.box(GOLD, -0.05, 0.05, y + 0.005, y + 0.14, -0.05, 0.05)
    m.box(LED_WARM, -w / 2 + 0.03, w / 2 - 0.03, h - 0.085, h - 0.08, -d / 2 + 0.05, d / 2 - 0.05, b=0)


@model("productplinth")
def productplinth(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.04, -d / 2 + 0.02, d / 2 - 0.02)
    m.box(T, -w / 2, w / 2, 0.04, h, -d / 2, d / 2)
    m.box(Mat("#2b2b2b", rough=0.4), -w / 2 + 0.04, w / 2 - 0.04, h, h + 0.005, -d / 2 + 0.04, d / 2 - 0.04, b=0)


@model("lockers")
def lockers(m):
    T = m.T(rough=0.45, metal=0.4)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.08, -d / 2 + 0.02, d / 2 - 0.04)
    m.box(T, -w / 2, w / 2, 0.08, h, -d / 2, d / 2 - 0.02)
    cols, rows = 3, 4
    dw, dh = (w - 0.02) / cols, (h - 0.1) / rows
    door = Mat(m.color, rough=0.4, metal=0.4, tint=True)
    for c in range(cols):
        for r in range(rows):
            x0 = -w / 2 + 0.01 + c * dw
            y0 = 0.09 + r * dh
            m.box(door, x0 + 0.004, x0 + dw - 0.004, y0 + 0.004, y0 + dh - 0.004, d / 2 - 0.02, d / 2 - 0.005)
            m.box(BLACK, x0 + dw - 0.05, x0 + dw - 0.025, y0 + dh * 0.4, y0 + dh * 0.6, d / 2 - 0.005, d / 2 + 0.005, b=0)
            if m.studio:
                for v in range(3):
                    yy = y0 + dh - 0.05 - v * 0.02
                    m.box(BLACK_MATT, x0 + 0.04, x0 + dw - 0.08, yy - 0.004, yy + 0.004, d / 2 - 0.005, d / 2 - 0.002, b=0)


@model("rack")
def pallet_rack(m):
    T = m.T(rough=0.5, metal=0.3)
    beam = Mat("#1f5fa8", rough=0.45, metal=0.3)
    w, h, d = m.w, m.h, m.d
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.04)
        for sz in (-1, 1):
            m.box(T, x - 0.04, x + 0.04, 0, h, sz * (d / 2 - 0.03) - 0.03, sz * (d / 2 - 0.03) + 0.03)
        # Frame bracing.
        k = 5
        for i in range(k):
            y0, y1 = 0.1 + (h - 0.2) * i / k, 0.1 + (h - 0.2) * (i + 1) / k
            za, zb = (-d / 2 + 0.06, d / 2 - 0.06) if i % 2 == 0 else (d / 2 - 0.06, -d / 2 + 0.06)
            m.rod(T, (x, y0, za), (x, y1, zb), 0.012)
    levels = [0.1, h * 0.42, h * 0.8]
    for y in levels:
        for sz in (-1, 1):
            m.box(beam, -w / 2 + 0.08, w / 2 - 0.08, y, y + 0.1, sz * (d / 2 - 0.03) - 0.025, sz * (d / 2 - 0.03) + 0.025)
    for y in levels[:2]:
        pallet(m, PALLET_WOOD, 0.8, 0.144, d - 0.02, y + 0.1) if False else None
        for x in (-w / 4, w / 4):
            m.box(PALLET_WOOD, x - 0.38, x + 0.38, y + 0.1, y + 0.244, -d / 2 + 0.01, d / 2 - 0.01)
            m.box(Mat("#c9b38a", rough=0.9), x - 0.36, x + 0.36, y + 0.244, y + 0.244 + (levels[1] - levels[0]) * 0.6, -d / 2 + 0.03,
                  d / 2 - 0.03)


@model("steelwallcabinet")
def steelwallcabinet(m):
    T = m.T(metal=0.85, rough=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.02)
    m.box(INOX, -w / 2 + 0.01, 0.02, 0.02, h - 0.02, d / 2 - 0.02, d / 2 - 0.01)
    m.box(INOX, -0.02, w / 2 - 0.01, 0.02, h - 0.02, d / 2 - 0.01, d / 2)
    for x in (-w / 2 + 0.08, w / 2 - 0.08):
        m.box(BLACK, x - 0.04, x + 0.04, h / 2 - 0.015, h / 2 + 0.015, d / 2, d / 2 + 0.01, b=0)


# ---- catering appliances

@model("fridge", "glassfridge", "drinkvending", "snackvending")
def fridge(m):
    T = m.T(rough=0.45, metal=0.1)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, 0.06, -d / 2 + 0.03, d / 2 - 0.08)
    m.box(T, -w / 2, w / 2, 0.06, h, -d / 2, d / 2 - 0.05)
    if m.type == "fridge":
        m.box(T, -w / 2 + 0.005, w / 2 - 0.005, 0.07, h * 0.62, d / 2 - 0.05, d / 2)
        m.box(T, -w / 2 + 0.005, w / 2 - 0.005, h * 0.62 + 0.01, h - 0.005, d / 2 - 0.05, d / 2)
        for y0, y1 in ((h * 0.4, h * 0.58), (h * 0.66, h * 0.8)):
            m.box(LIGHT_GREY, w / 2 - 0.06, w / 2 - 0.04, y0, y1, d / 2, d / 2 + 0.03)
        return
    if m.type == "glassfridge":
        # Frame door with a large glass pane, shelves with bottles inside.
        fr = 0.05
        m.box(T, -w / 2, w / 2, 0.06, 0.06 + fr * 2, d / 2 - 0.05, d / 2)
        m.box(T, -w / 2, w / 2, h - 0.22, h, d / 2 - 0.05, d / 2)
        m.box(Mat("#1565c0", rough=0.4), -w / 2 + 0.03, w / 2 - 0.03, h - 0.2, h - 0.03, d / 2, d / 2 + 0.005, b=0)
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - fr / 2) - fr / 2, sx * (w / 2 - fr / 2) + fr / 2, 0.16, h - 0.22, d / 2 - 0.05, d / 2)
        m.box(GLASS, -w / 2 + fr, w / 2 - fr, 0.16, h - 0.22, d / 2 - 0.03, d / 2 - 0.02, b=0)
        m.box(LIGHT_GREY, w / 2 - fr - 0.005, w / 2 - fr + 0.015, 0.6, 1.2, d / 2, d / 2 + 0.04)
        inner_h = h - 0.38
        bottles = [Mat("#2e7d32", rough=0.2), Mat("#c62828", rough=0.3), Mat("#f9a825", rough=0.3), Mat("#6d4c41", rough=0.25)]
        for k in range(4):
            y = 0.18 + inner_h * k / 4
            m.box(LIGHT_GREY, -w / 2 + fr, w / 2 - fr, y, y + 0.01, -d / 2 + 0.04, d / 2 - 0.06, b=0)
            cols = 4 if not m.studio else 5
            for j in range(cols):
                x = -w / 2 + fr + 0.04 + (w - 2 * fr - 0.08) * j / (cols - 1)
                bh = inner_h / 4 * 0.7
                m.lathe(bottles[(j + k) % 4], [(0, 0), (0.032, 0), (0.032, bh * 0.65), (0.012, bh * 0.85), (0.012, bh), (0, bh)],
                        x, y + 0.01, d / 2 - 0.12, n=m.seg(6, 10))
        return
    # Vending machine: glass display on the left, panel with keypad and a slot on the right.
    fr = 0.06
    pw = 0.24
    m.box(T, -w / 2, w / 2, 0.06, h, d / 2 - 0.05, d / 2)
    m.box(GLASS_DARK, -w / 2 + fr, w / 2 - pw, 0.45, h - 0.12, d / 2, d / 2 + 0.005, b=0)
    m.box(BLACK, w / 2 - pw + 0.03, w / 2 - 0.03, 0.8, 1.5, d / 2, d / 2 + 0.01)
    m.box(SCREEN_ON, w / 2 - pw + 0.05, w / 2 - 0.05, 1.3, 1.45, d / 2 + 0.01, d / 2 + 0.015, b=0)
    for r in range(4):
        for c in range(3):
            m.box(LIGHT_GREY, w / 2 - pw + 0.05 + c * 0.05, w / 2 - pw + 0.09 + c * 0.05, 0.95 + r * 0.06, 0.99 + r * 0.06, d / 2 + 0.01,
                  d / 2 + 0.02, b=0)
    m.box(BLACK, -w / 2 + fr, w / 2 - pw, 0.15, 0.35, d / 2, d / 2 + 0.01)
    goods_cols = [Mat("#e53935", rough=0.4), Mat("#fdd835", rough=0.4), Mat("#43a047", rough=0.4), Mat("#1e88e5", rough=0.4)]
    rows = 5 if m.studio else 4
    for r in range(rows):
        y = 0.5 + (h - 0.65) * r / rows
        m.box(LIGHT_GREY, -w / 2 + fr, w / 2 - pw, y, y + 0.01, -d / 2 + 0.05, d / 2 - 0.05, b=0)
        for c in range(4):
            x = -w / 2 + fr + 0.06 + (w - fr - pw - 0.12) * c / 3
            if m.type == "drinkvending":
                m.cyl(goods_cols[(r + c) % 4], x, y + 0.01, d / 2 - 0.15, 0.03, 0.16, n=m.seg(6, 10))
            else:
                m.box(goods_cols[(r + c) % 4], x - 0.05, x + 0.05, y + 0.01, y + 0.15, d / 2 - 0.2, d / 2 - 0.08)


@model("freezer")
def freezer(m):
    T = m.T(rough=0.45)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, 0.06, -d / 2 + 0.03, d / 2 - 0.03)
    m.box(T, -w / 2, w / 2, 0.06, h - 0.08, -d / 2, d / 2)
    # Glass sliding lids in a frame.
    m.box(LIGHT_GREY, -w / 2, w / 2, h - 0.08, h - 0.02, -d / 2, d / 2)
    m.box(GLASS, -w / 2 + 0.04, 0.02, h - 0.02, h - 0.01, -d / 2 + 0.04, d / 2 - 0.04, b=0)
    m.box(GLASS, -0.02, w / 2 - 0.04, h - 0.01, h, -d / 2 + 0.04, d / 2 - 0.04, b=0)
    m.box(GREY, -w / 2 + 0.05, -w / 2 + 0.2, 0.15, 0.2, d / 2, d / 2 + 0.005, b=0)


@model("dishwasher", "icemaker", "combioven")
def front_appliance(m):
    T = m.T(metal=0.8, rough=0.32)
    w, h, d = m.w, m.h, m.d
    if m.type == "combioven":
        legs4(m, INOX, w / 2 - 0.05, d / 2 - 0.05, 0, 0.12, 0.02)
        m.box(T, -w / 2, w / 2, 0.12, h, -d / 2, d / 2 - 0.03)
        m.box(T, -w / 2 + 0.01, w / 2 - 0.22, 0.14, h - 0.02, d / 2 - 0.03, d / 2)
        m.box(GLASS_DARK, -w / 2 + 0.06, w / 2 - 0.27, 0.2, h - 0.08, d / 2, d / 2 + 0.005, b=0)
        m.box(BLACK, w / 2 - 0.2, w / 2 - 0.02, 0.2, h - 0.05, d / 2 - 0.03, d / 2 - 0.01)
        m.box(SCREEN_ON, w / 2 - 0.18, w / 2 - 0.04, h - 0.25, h - 0.1, d / 2 - 0.01, d / 2 - 0.005, b=0)
        m.cyl(LIGHT_GREY, w / 2 - 0.11, 0.4, d / 2 - 0.01, 0.035, 0.02, n=m.seg(8, 16)).rot("x", 0) if False else \
            m.rod(LIGHT_GREY, (w / 2 - 0.11, 0.4, d / 2 - 0.01), (w / 2 - 0.11, 0.4, d / 2 + 0.02), 0.035, n=m.seg(8, 16))
        m.rod(CHROME, (w / 2 - 0.25, 0.3, d / 2 + 0.04), (w / 2 - 0.25, h - 0.15, d / 2 + 0.04), 0.012)
        return
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.08, -d / 2 + 0.02, d / 2 - 0.05)
    m.box(T, -w / 2, w / 2, 0.08, h, -d / 2, d / 2 - 0.02)
    if m.type == "dishwasher":
        m.box(T, -w / 2 + 0.005, w / 2 - 0.005, 0.09, h - 0.12, d / 2 - 0.02, d / 2)
        m.box(BLACK, -w / 2 + 0.005, w / 2 - 0.005, h - 0.11, h - 0.01, d / 2 - 0.02, d / 2)
        m.rod(CHROME, (-w / 2 + 0.08, h - 0.16, d / 2 + 0.03), (w / 2 - 0.08, h - 0.16, d / 2 + 0.03), 0.01)
        for sx in (-1, 1):
            m.rod(CHROME, (sx * (w / 2 - 0.08), h - 0.16, d / 2), (sx * (w / 2 - 0.08), h - 0.16, d / 2 + 0.03), 0.008)
        m.box(SCREEN_ON, w / 2 - 0.15, w / 2 - 0.05, h - 0.08, h - 0.04, d / 2, d / 2 + 0.004, b=0)
    else:
        # Ice maker: lower bin door, upper machine with vents.
        m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.12, h * 0.6, d / 2 - 0.02, d / 2)
        m.box(BLACK, -w / 2 + 0.1, w / 2 - 0.1, h * 0.6 - 0.08, h * 0.6 - 0.04, d / 2, d / 2 + 0.02)
        for k in range(5):
            y = h * 0.65 + k * 0.035
            m.box(BLACK_MATT, -w / 2 + 0.06, w / 2 - 0.06, y, y + 0.015, d / 2 - 0.02, d / 2 - 0.01, b=0)


@model("cakecasewide", "cakecasetall")
def cakecase(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    tall = m.type == "cakecasetall"
    base = 0.8 if not tall else 0.55
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, 0.08, -d / 2 + 0.03, d / 2 - 0.03)
    m.box(T, -w / 2, w / 2, 0.08, base, -d / 2, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.05, h, -d / 2, d / 2)
    if tall:
        m.box(GLASS, -w / 2 + 0.01, w / 2 - 0.01, base, h - 0.05, -d / 2 + 0.01, d / 2 - 0.01, b=0)
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, base, h - 0.05, d / 2 - 0.04, d / 2)
    else:
        # Curved front glass: a quarter-round extruded along x.
        n = m.seg(4, 12)
        R = min(h - base - 0.05, d * 0.5)
        pts = [(d / 2 - R + R * math.cos(math.radians(90 * k / n)), base + R * math.sin(math.radians(90 * k / n))) for k in range(n + 1)]
        inner = [(z - 0.008 * math.cos(math.radians(90 * k / n)), y - 0.008 * math.sin(math.radians(90 * k / n))) for k, (z, y) in
                 enumerate(pts)]
        m.ext(GLASS, pts + inner[::-1], -w / 2 + 0.02, w / 2 - 0.02, "x", smooth=40)
        m.box(GLASS, -w / 2 + 0.02, w / 2 - 0.02, base + R - 0.005, h - 0.05, d / 2 - R - 0.005, d / 2 - R + 0.003, b=0)
        for sx in (-1, 1):
            m.box(GLASS, sx * (w / 2 - 0.015) - 0.004, sx * (w / 2 - 0.015) + 0.004, base, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02, b=0)
    cake = [Mat("#f3d9b1", rough=0.8), Mat("#8d5a3b", rough=0.8), Mat("#e8a0b4", rough=0.8)]
    levels = [base] if not tall else [base, base + (h - base) * 0.33, base + (h - base) * 0.66]
    for li, y in enumerate(levels):
        if li > 0:
            m.box(GLASS, -w / 2 + 0.03, w / 2 - 0.03, y - 0.005, y, -d / 2 + 0.03, d / 2 - 0.03, b=0)
        for k in range(3 if not tall else 2):
            x = -w / 2 + w * (k + 0.5) / (3 if not tall else 2)
            m.cyl(WHITE, x, y, 0, 0.13, 0.01, n=m.seg(10, 24))
            m.cyl(cake[(k + li) % 3], x, y + 0.01, 0, 0.1, 0.08, n=m.seg(10, 24))


# ---- walls, doors, windows

@model("expohall")
def expohall(m):
    T = m.T(rough=0.8)
    w, h, d = m.w, m.h, m.d
    wall_h = h * 0.8
    m.box(CONCRETE, -w / 2, w / 2, 0, 0.5, -d / 2, d / 2, b=0)
    m.box(T, -w / 2 + 0.1, w / 2 - 0.1, 0.5, wall_h, -d / 2 + 0.1, d / 2 - 0.1, b=0)
    # Shallow gable roof along x.
    poly = [(-d / 2, wall_h), (d / 2, wall_h), (d / 2, wall_h + 0.3), (0, h), (-d / 2, wall_h + 0.3)]
    m.ext(Mat("#6d737a", metal=0.4, rough=0.5), poly, -w / 2, w / 2, "x")
    # Ribbon windows, gates and a canopy on the front.
    m.box(GLASS_DARK, -w / 2 + 1, w / 2 - 1, wall_h - 1.6, wall_h - 0.6, d / 2 - 0.1, d / 2 - 0.05, b=0)
    for x in (-w / 4, w / 4):
        m.box(Mat("#9aa0a6", metal=0.5, rough=0.45), x - 2.5, x + 2.5, 0.5, 5.0, d / 2 - 0.1, d / 2 - 0.02, b=0)
        for k in range(12):
            y = 0.7 + k * 0.36
            m.box(GREY, x - 2.5, x + 2.5, y, y + 0.04, d / 2 - 0.02, d / 2, b=0)
    m.box(GLASS, -3, 3, 0.5, 3.2, d / 2 - 0.1, d / 2 - 0.05, b=0)
    m.box(DARK, -4, 4, 3.4, 3.8, d / 2 - 0.1, d / 2 + 3.0)
    for sx in (-1, 1):
        m.cyl(STEEL, sx * 3.8, 0, d / 2 + 2.8, 0.12, 3.4)
    for k in range(5):
        x = -w / 2 + w * (k + 0.5) / 5
        m.box(LIGHT_GREY, x - 0.2, x + 0.2, 0.5, wall_h, d / 2 - 0.1, d / 2 + 0.05, b=0)


def wall_panel(m, mat, w, h, d, frame=ALU, post=0.04):
    """System wall: an aluminium post at each end, top and bottom rails, an infill panel."""
    m.box(mat, -w / 2 + post, w / 2 - post, post, h - post, -d / 2 + 0.005, d / 2 - 0.005)
    for sx in (-1, 1):
        m.box(frame, sx * (w / 2 - post / 2) - post / 2, sx * (w / 2 - post / 2) + post / 2, 0, h, -d / 2, d / 2)
    m.box(frame, -w / 2 + post, w / 2 - post, h - post, h, -d / 2, d / 2)
    m.box(frame, -w / 2 + post, w / 2 - post, 0, post, -d / 2, d / 2)


@model("expowall", "exhibitionwall")
def expowall(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    if m.type == "expowall":
        wall_panel(m, T, w, h, d, post=0.035)
        return
    m.box(BLACK_MATT, -w / 2 + 0.01, w / 2 - 0.01, 0, 0.08, -d / 2 + 0.01, d / 2 - 0.01)
    m.box(T, -w / 2, w / 2, 0.08, h - 0.03, -d / 2, d / 2)
    m.box(LIGHT_GREY, -w / 2, w / 2, h - 0.03, h, -d / 2 - 0.005, d / 2 + 0.005)


@model("expoarc")
def expoarc(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    # A ring sector whose chord is w and whose sagitta plus thickness is d.
    t = 0.05
    s = d - t
    R = (w * w / 4 + s * s) / (2 * s)
    half = math.degrees(math.asin(min(1.0, (w / 2) / (R + t))))
    n = m.seg(8, 24)
    outline = arcband(R + t, R, 90 - half, 90 + half, n)
    g = extrude(outline, 0.04, h - 0.04, "y", smooth=30).move(0, 0, R)
    m.add(T, g)
    for y0, y1 in ((0, 0.04), (h - 0.04, h)):
        m.add(ALU, extrude(outline, y0, y1, "y", smooth=30).move(0, 0, R))


@model("partition")
def partition(m):
    T = m.T(rough=0.85)
    w, h, d = m.w, m.h, m.d
    foot = 0.05
    wall_panel(m, T, w, h - 0.0, 0.05, frame=GREY, post=0.03)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.1)
        m.box(GREY, x - 0.02, x + 0.02, 0.03, foot, -d / 2 * 4 + 0.0, d / 2 * 4) if False else None
    # Feet stick out of the 6 cm depth only a little; keep them within the catalogue depth.
    del foot


@model("meetingcabin", "storagecabin")
def cabin(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    t = 0.06
    post = 0.05
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(ALU, sx * (w / 2 - post / 2) - post / 2, sx * (w / 2 - post / 2) + post / 2, 0, h,
                  sz * (d / 2 - post / 2) - post / 2, sz * (d / 2 - post / 2) + post / 2, b=0)
    m.box(ALU, -w / 2, w / 2, h - 0.1, h, -d / 2, d / 2)
    # Back and side walls.
    m.box(T, -w / 2 + post, w / 2 - post, 0, h - 0.1, -d / 2, -d / 2 + t)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - t / 2) - t / 2, sx * (w / 2 - t / 2) + t / 2, 0, h - 0.1, -d / 2 + post, d / 2 - post)
    dw = 1.0 if w > 2.5 else 0.9
    dx = w / 2 - post - dw / 2 - 0.1
    if m.type == "meetingcabin":
        m.box(GLASS, -w / 2 + post, dx - dw / 2, 0, h - 0.1, d / 2 - t, d / 2 - t + 0.012, b=0)
        m.box(ALU, dx - dw / 2 - 0.04, dx - dw / 2, 0, h - 0.1, d / 2 - t, d / 2, b=0)
        m.box(GLASS, dx - dw / 2, dx + dw / 2, 0, 2.1, d / 2 - t + 0.02, d / 2 - t + 0.032, b=0)
        m.box(ALU, dx - dw / 2, dx + dw / 2 + post, 2.1, h - 0.1, d / 2 - t, d / 2, b=0)
        m.box(CHROME, dx - dw / 2 + 0.06, dx - dw / 2 + 0.08, 0.7, 1.4, d / 2 - t + 0.032, d / 2 - t + 0.06)
        # Table and chairs inside.
        m.box(WHITE, -w / 2 + 0.5, 0.3, 0.72, 0.75, -0.4, 0.3)
        m.cyl(STEEL, -w / 2 + 0.9, 0, -0.05, 0.03, 0.72)
        for x in (-w / 2 + 0.6, -0.1):
            m.box(DARK, x - 0.22, x + 0.22, 0.42, 0.47, 0.45, 0.85)
            m.box(DARK, x - 0.22, x + 0.22, 0.47, 0.85, 0.8, 0.85)
    else:
        m.box(T, -w / 2 + post, dx - dw / 2, 0, h - 0.1, d / 2 - t, d / 2, b=0)
        m.box(Mat("#8a8f94", rough=0.5), dx - dw / 2, dx + dw / 2, 0, 2.1, d / 2 - t + 0.01, d / 2 - 0.01, b=0)
        m.box(T, dx - dw / 2, w / 2 - post, 2.1, h - 0.1, d / 2 - t, d / 2, b=0)
        m.box(CHROME, dx - dw / 2 + 0.06, dx - dw / 2 + 0.18, 1.02, 1.05, d / 2 - 0.01, d / 2 + 0.04)


@model("pillar")
def pillar(m):
    T = m.T(rough=0.85)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, 0.12, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.04, w / 2 - 0.04, 0.12, h - 0.12, -d / 2 + 0.04, d / 2 - 0.04)
    m.box(T, -w / 2, w / 2, h - 0.12, h, -d / 2, d / 2)


@model("custom")
def custom(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=0.03 if m.studio else 0.02)
    # Corner markers so a custom object reads as a placeholder.
    c = 0.12
    for sx in (-1, 1):
        for sz in (-1, 1):
            for y0 in (0, h - 0.02):
                m.box(DARK, sx * w / 2 - (c if sx > 0 else 0), sx * w / 2 + (c if sx < 0 else 0), y0, y0 + 0.02,
                      sz * (d / 2 + 0.002) - 0.002, sz * (d / 2 + 0.002) + 0.002, b=0)


def door_frame(m, mat, w, h, d, t=0.06, sill=False):
    for sx in (-1, 1):
        m.box(mat, sx * (w / 2 - t / 2) - t / 2, sx * (w / 2 - t / 2) + t / 2, 0, h, -d / 2, d / 2)
    m.box(mat, -w / 2, w / 2, h - t, h, -d / 2, d / 2)
    if sill:
        m.box(mat, -w / 2 + t, w / 2 - t, 0, 0.015, -d / 2, d / 2)


def leaf(m, mat, x0, x1, y0, y1, z0, z1, handle_side=1, handle=CHROME, panels=False):
    m.box(mat, x0, x1, y0, y1, z0, z1)
    hx = x1 - 0.07 if handle_side > 0 else x0 + 0.07
    y = y0 + 1.05
    for z, s in ((z1, 1), (z0, -1)):
        m.box(handle, hx - 0.02, hx + 0.02, y - 0.04, y + 0.04, z - 0.002 * s if False else min(z, z + 0.008 * s), max(z, z + 0.008 * s), b=0)
        hz = z + 0.05 * s
        m.rod(handle, (hx, y, z), (hx, y, hz), 0.008)
        m.rod(handle, (hx, y, hz), (hx - 0.12 * handle_side, y, hz), 0.009)
    if panels and m.studio:
        w = x1 - x0
        for z, s in ((z1, 1), (z0, -1)):
            for yy0, yy1 in ((y0 + 0.15, y0 + (y1 - y0) * 0.45), (y0 + (y1 - y0) * 0.5, y1 - 0.15)):
                m.box(mat, x0 + w * 0.15, x1 - w * 0.15, yy0, yy1, min(z, z + 0.006 * s), max(z, z + 0.006 * s), b=0.003)


@model("door", "exhibitiondoor", "doubledoor")
def door(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    expo = m.type == "exhibitiondoor"
    ft = 0.035 if expo else 0.07
    frame = ALU if expo else Mat("#e9e6df", rough=0.5)
    door_frame(m, frame, w, h, d, ft)
    lt = min(0.04, d * 0.6)
    if m.type == "doubledoor":
        lw = (w - 2 * ft) / 2
        leaf(m, T, -w / 2 + ft + 0.003, -w / 2 + ft + lw - 0.002, 0.01, h - ft - 0.003, -lt / 2, lt / 2, 1, panels=True)
        leaf(m, T, -w / 2 + ft + lw + 0.002, w / 2 - ft - 0.003, 0.01, h - ft - 0.003, -lt / 2, lt / 2, -1, panels=True)
    else:
        leaf(m, T, -w / 2 + ft + 0.003, w / 2 - ft - 0.003, 0.01, h - ft - 0.003, -lt / 2, lt / 2, 1, panels=not expo)


@model("archeddoor")
def archeddoor(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    n = m.seg(8, 20)
    r = w / 2
    ft = 0.08
    outer = [(-w / 2, 0), (w / 2, 0)] + arc_pts(0, h - r, r, 0, 180, n)[0:]
    inner = [(-w / 2 + ft, 0), (w / 2 - ft, 0)] + arc_pts(0, h - r, r - ft, 0, 180, n)
    # Frame: the band between outer and inner outlines, built as quads of the two arcs plus jambs.
    fr = Mat("#cbbfa9", rough=0.8)
    oa, ia = arc_pts(0, h - r, r, 0, 180, n), arc_pts(0, h - r, r - ft, 0, 180, n)
    for k in range(n):
        quad = [oa[k], oa[k + 1], ia[k + 1], ia[k]]
        m.ext(fr, quad, -d / 2, d / 2, "z")
    for sx in (-1, 1):
        m.box(fr, sx * (w / 2 - ft / 2) - ft / 2, sx * (w / 2 - ft / 2) + ft / 2, 0, h - r, -d / 2, d / 2)
    leaf_poly = inner
    m.ext(T, leaf_poly, -0.025, 0.025, "z")
    # Plank grooves and iron bands.
    for k in range(1, 4):
        x = -w / 2 + ft + (w - 2 * ft) * k / 4
        m.box(WOOD_DARK, x - 0.004, x + 0.004, 0.02, h - r + (r - ft) * math.sqrt(max(0, 1 - (x / (r - ft)) ** 2)) - 0.02, 0.025, 0.028, b=0)
    for y in (0.35, h - r - 0.2):
        m.box(BLACK, -w / 2 + ft, w / 2 - ft, y, y + 0.05, 0.025, 0.032, b=0)
    m.torus(BLACK, w / 2 - ft - 0.12, 1.05, 0.04, 0.05, 0.008, axis="z")
    del outer


@model("slidingdoor")
def slidingdoor(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    # Track on top, a barn-style leaf hanging in front.
    m.box(BLACK, -w / 2, w / 2, h - 0.05, h - 0.02, -d / 2, -d / 2 + 0.02)
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.01, h - 0.08, -d / 2 + 0.025, d / 2 - 0.01)
    for k in range(1, 5):
        x = -w / 2 + 0.05 + (w - 0.1) * k / 5
        m.box(WOOD_DARK, x - 0.004, x + 0.004, 0.02, h - 0.1, d / 2 - 0.01, d / 2, b=0)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.2)
        m.cyl(BLACK, x, h - 0.06, -d / 2 + 0.03, 0.04, 0.02, n=m.seg(8, 16)) if False else None
        m.rod(BLACK, (x, h - 0.05, -d / 2 + 0.02), (x, h - 0.05, -d / 2 + 0.045), 0.04, n=m.seg(8, 16))
        m.box(BLACK, x - 0.015, x + 0.015, h - 0.12, h - 0.05, -d / 2 + 0.045, -d / 2 + 0.055, b=0)
    m.box(BLACK, w / 2 - 0.15, w / 2 - 0.12, 0.8, 1.3, d / 2, d / 2 + 0.0001 + 0.0) if False else \
        m.box(BLACK, w / 2 - 0.16, w / 2 - 0.13, 0.8, 1.3, d / 2 - 0.01, d / 2 - 0.0, b=0)


@model("autoslidingdoor")
def autoslidingdoor(m):
    T = m.T(rough=0.4, metal=0.5)
    w, h, d = m.w, m.h, m.d
    ht = 0.22
    m.box(T, -w / 2, w / 2, h - ht, h, -d / 2, d / 2)
    m.box(BLACK, -0.05, 0.05, h - ht - 0.03, h - ht, d / 2 - 0.06, d / 2 - 0.02, b=0)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, h - ht, -d / 2 + 0.04, d / 2 - 0.04)
    lw = (w - 0.12) / 4
    for x0 in (-w / 2 + 0.06, -w / 2 + 0.06 + lw, -w / 2 + 0.06 + 2 * lw, -w / 2 + 0.06 + 3 * lw):
        inner = abs(x0 + lw / 2) < w / 4
        z = 0.02 if inner else -0.02
        m.box(GLASS, x0 + 0.03, x0 + lw - 0.03, 0.05, h - ht - 0.03, z - 0.006, z + 0.006, b=0)
        m.box(T, x0, x0 + lw, 0.0, 0.05, z - 0.015, z + 0.015, b=0)
        m.box(T, x0, x0 + lw, h - ht - 0.03, h - ht, z - 0.015, z + 0.015, b=0)
        for xx in (x0, x0 + lw - 0.03):
            m.box(T, xx, xx + 0.03, 0.05, h - ht - 0.03, z - 0.015, z + 0.015, b=0)


@model("rollgate")
def rollgate(m):
    T = m.T(rough=0.45, metal=0.5)
    w, h, d = m.w, m.h, m.d
    box_h = 0.45
    for sx in (-1, 1):
        m.box(GREY, sx * (w / 2 - 0.05) - 0.05, sx * (w / 2 - 0.05) + 0.05, 0, h - box_h, -0.06, 0.06)
    # Roller housing.
    m.box(T, -w / 2, w / 2, h - box_h, h, -d / 2, d / 2)
    slat = 0.1
    n = int((h - box_h) / slat)
    if m.studio:
        for k in range(n):
            y = k * slat
            poly = [(-0.015, y), (0.015, y + 0.01), (0.015, y + slat - 0.01), (-0.015, y + slat)]
            m.ext(T, poly, -w / 2 + 0.08, w / 2 - 0.08, "x")
    else:
        m.box(T, -w / 2 + 0.08, w / 2 - 0.08, 0, h - box_h, -0.015, 0.015)
        for k in range(1, n, 2):
            m.box(GREY, -w / 2 + 0.08, w / 2 - 0.08, k * slat, k * slat + 0.015, 0.015, 0.02, b=0)
    m.box(BLACK, -w / 2 + 0.08, w / 2 - 0.08, 0, 0.05, -0.025, 0.025)


@model("window", "panoramicwindow")
def window(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    ft = 0.06
    door_frame(m, T, w, h, d * 0.7, ft)
    m.box(T, -w / 2, w / 2, 0, ft, -d * 0.35, d * 0.35)
    # Sill in front.
    m.box(LIGHT_GREY, -w / 2 - 0.0, w / 2, 0, 0.03, d * 0.35 - 0.01, d / 2)
    m.box(LIGHT_GREY, -w / 2, w / 2, 0, 0.03, -d / 2, -d * 0.35)
    panes = 2 if m.type == "window" else 3
    pw = (w - 2 * ft) / panes
    for k in range(panes):
        x0 = -w / 2 + ft + k * pw
        if k > 0:
            m.box(T, x0 - 0.03, x0 + 0.03, ft, h - ft, -d * 0.3, d * 0.3)
        m.box(GLASS, x0 + 0.02, x0 + pw - 0.02, ft, h - ft, -0.006, 0.006, b=0)
        if m.type == "window":
            m.box(T, x0, x0 + 0.04, ft, h - ft, -0.025, 0.025)
            m.box(T, x0 + pw - 0.04, x0 + pw, ft, h - ft, -0.025, 0.025)
            m.box(T, x0, x0 + pw, ft, ft + 0.04, -0.025, 0.025)
            m.box(T, x0, x0 + pw, h - ft - 0.04, h - ft, -0.025, 0.025)
            m.box(LIGHT_GREY, x0 + pw / 2 - 0.01, x0 + pw / 2 + 0.01, h / 2 - 0.06, h / 2 + 0.02, 0.025, 0.05, b=0) if False else None
    if m.type == "window":
        m.box(CHROME, -0.05, -0.03, h / 2 - 0.08, h / 2 + 0.02, 0.025, 0.045, b=0)
    else:
        m.box(T, -w / 2 + ft, w / 2 - ft, h * 0.7, h * 0.7 + 0.05, -d * 0.3, d * 0.3)


# ---- stairs and ramps

def handrail(m, mat, pts, r=0.022, post_r=0.02, every=1.2, post_h=0.9):
    """A handrail along a polyline of points at walking height, with posts down to the treads."""
    top = [(x, y + post_h, z) for x, y, z in pts]
    m.tube(mat, top, r)
    total = 0.0
    for a, b in zip(pts, pts[1:]):
        seglen = math.dist(a, b)
        k = max(1, int(round(seglen / every)))
        for i in range(k + (1 if b is pts[-1] else 0)):
            p = lerp(a, b, i / k)
            m.rod(mat, p, (p[0], p[1] + post_h, p[2]), post_r)
        total += seglen


@model("stairs", "metalstairs")
def stairs(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    metal = m.type == "metalstairs"
    rail_h = 0.9
    rise = h - rail_h
    n = max(3, int(round(rise / 0.18)))
    run = d - 0.1
    g = run / n
    tread = Mat("#6f767d", metal=0.6, rough=0.5) if metal else T
    sw = 0.05 if metal else 0.08
    # Climbing toward -z: first step at the +z end.
    for k in range(n):
        y = rise * (k + 1) / n
        z1 = d / 2 - 0.05 - k * g
        if metal:
            m.box(tread, -w / 2 + sw, w / 2 - sw, y - 0.04, y, z1 - g - 0.02, z1)
        else:
            m.box(tread, -w / 2 + sw, w / 2 - sw, 0 if k == 0 else rise * k / n - 0.05, y, z1 - g - 0.02, z1) if False else \
                m.box(tread, -w / 2 + sw, w / 2 - sw, y - 0.05, y, z1 - g - 0.03, z1)
            m.box(tread, -w / 2 + sw, w / 2 - sw, y - rise / n, y - 0.05, z1 - 0.03, z1)
    str_mat = T if metal else Mat("#9c958a", rough=0.8)
    for sx in (-1, 1):
        x0, x1 = sx * (w / 2) - (sw if sx > 0 else 0), sx * (w / 2) + (sw if sx < 0 else 0)
        poly = [(d / 2, 0), (d / 2 - 0.25, 0), (-d / 2, rise - 0.3), (-d / 2, rise + 0.05), (-d / 2 + 0.2, rise + 0.05),
                (d / 2, 0.2)]
        m.ext(str_mat, poly, x0, x1, "x")
        xr = sx * (w / 2 - sw / 2)
        pts = [(xr, 0.2, d / 2 - 0.05), (xr, rise + 0.05, -d / 2 + 0.1)]
        handrail(m, STEEL if metal else STEEL_DARK, pts, post_h=rail_h - 0.05, every=1.0)


@model("step", "stagesteps")
def step(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    if m.type == "step":
        m.box(T, -w / 2, w / 2, 0, h - 0.03, -d / 2, d / 2 - 0.03)
        m.box(T, -w / 2, w / 2, h - 0.03, h, -d / 2, d / 2)
        m.box(Mat("#e0b000", rough=0.6), -w / 2, w / 2, h - 0.031, h + 0.001, d / 2 - 0.05, d / 2 - 0.01, b=0)
        return
    # Stage steps: two treads, sides, climbing toward -z.
    n = 2
    g = d / n
    for k in range(n):
        y = h * (k + 1) / n
        z1 = d / 2 - k * g
        m.box(T, -w / 2 + 0.04, w / 2 - 0.04, y - 0.03, y, z1 - g, z1)
        m.box(T, -w / 2 + 0.04, w / 2 - 0.04, y - h / n, y - 0.03, z1 - 0.02, z1)
        m.box(Mat("#f2f2f2", rough=0.6), -w / 2 + 0.04, w / 2 - 0.04, y - 0.031, y + 0.001, z1 - 0.04, z1 - 0.005, b=0)
    for sx in (-1, 1):
        poly = [(d / 2, 0), (d / 2, h / 2), (0, h / 2), (0, h), (-d / 2, h), (-d / 2, 0)]
        m.ext(BLACK_MATT, poly, sx * (w / 2) - (0.04 if sx > 0 else 0), sx * (w / 2) + (0.04 if sx < 0 else 0), "x")
        m.rod(STEEL, (sx * (w / 2 - 0.02), h / 2, d / 2 - 0.05), (sx * (w / 2 - 0.02), h, -d / 2 + 0.05), 0.02) if False else None


@model("terrainramp")
def terrainramp(m):
    T = m.T(rough=0.9)
    w, h, d = m.w, m.h, m.d
    # Rising toward -z with a flat landing at the top.
    poly = [(d / 2, 0), (-d / 2 + 0.8, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2 + 0.1, w / 2 - 0.1, "x")
    for sx in (-1, 1):
        poly2 = [(d / 2, 0), (-d / 2 + 0.8, h + 0.05), (-d / 2, h + 0.05), (-d / 2, 0)]
        m.ext(CONCRETE, poly2, sx * (w / 2) - (0.1 if sx > 0 else 0), sx * (w / 2) + (0.1 if sx < 0 else 0), "x")
    if m.studio:
        for k in range(1, 10):
            t = k / 10
            z = d / 2 - (d - 0.8) * t
            y = h * t
            g = box(w - 0.2, 0.01, 0.05, 0).rot("x", math.degrees(math.atan2(h, d - 0.8))).move(0, y + 0.004, z)
            m.add(Mat("#8f8577", rough=0.95), g)


@model("sitebridge")
def sitebridge(m):
    T = m.T(rough=0.5, metal=0.4)
    w, h, d = m.w, m.h, m.d
    deck = h - 1.1
    span = w - 3.0
    # Deck and side trusses.
    m.box(CONCRETE, -span / 2, span / 2, deck - 0.3, deck, -d / 2 + 0.2, d / 2 - 0.2)
    for sz in (-1, 1):
        z = sz * (d / 2 - 0.2)
        m.box(T, -span / 2, span / 2, h - 0.08, h, z - 0.05, z + 0.05)
        m.box(T, -span / 2, span / 2, deck - 0.35, deck - 0.25, z - 0.05, z + 0.05)
        k = 8
        for i in range(k + 1):
            x = -span / 2 + span * i / k
            m.box(T, x - 0.04, x + 0.04, deck - 0.3, h, z - 0.04, z + 0.04)
        for i in range(k):
            x0, x1 = -span / 2 + span * i / k, -span / 2 + span * (i + 1) / k
            if i % 2:
                x0, x1 = x1, x0
            m.rod(T, (x0, deck - 0.3, z), (x1, h - 0.05, z), 0.03)
    # Piers and stairs down at both ends, climbing outward to the deck.
    for sx in (-1, 1):
        x = sx * span / 2
        for sz in (-1, 1):
            m.box(CONCRETE, x - 0.2, x + 0.2, 0, deck - 0.3, sz * (d / 2 - 0.4) - 0.2, sz * (d / 2 - 0.4) + 0.2)
        n = 12
        for i in range(n):
            y = deck * (i + 1) / n
            xx = sx * (w / 2 - (i + 0.5) * 1.5 / n)
            m.box(GREY, xx - 0.07, xx + 0.07, y - 0.05, y, -d / 2 + 0.5, d / 2 - 0.5)
        for sz in (-1, 1):
            m.rod(T, (sx * w / 2, 0.05, sz * (d / 2 - 0.5)), (sx * (w / 2 - 1.5), deck, sz * (d / 2 - 0.5)), 0.05)
            m.rod(T, (sx * w / 2, 1.0, sz * (d / 2 - 0.5)), (sx * (w / 2 - 1.5), deck + 1.0, sz * (d / 2 - 0.5)), 0.03)


@model("underpass")
def underpass(m):
    T = m.T(rough=0.9)
    w, h, d = m.w, m.h, m.d
    n = m.seg(8, 20)
    t = 0.35
    ri = w / 2 - t
    rect_h = h - t - ri * 0.6
    # Portal cross-section: rectangle walls with a flat arch, extruded along z.
    outer = [(-w / 2, 0), (-w / 2 + t, 0)] + [(x, rect_h + 0.6 * y) for x, y in
                                                [(ri * math.cos(math.radians(a)), ri * math.sin(math.radians(a))) for a in
                                                 [180 - 180 * k / n for k in range(n + 1)]]] + [(w / 2 - t, 0), (w / 2, 0), (w / 2, h), (-w / 2, h)]
    # That outline is not simple; build the vault from quads instead.
    del outer
    arc_in = [(ri * math.cos(math.radians(180 - 180 * k / n)), rect_h + 0.6 * ri * math.sin(math.radians(180 - 180 * k / n))) for k in range(n + 1)]
    for k in range(n):
        a, b = arc_in[k], arc_in[k + 1]
        quad = [a, b, (b[0] * (w / 2) / ri if abs(b[0]) > 1e-9 else 0.0, h), (a[0] * (w / 2) / ri, h)]
        quad = [b, a, (a[0] * (w / 2) / ri, h), (b[0] * (w / 2) / ri, h)]
        m.ext(T, quad, -d / 2, d / 2, "z")
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - t / 2) - t / 2, sx * (w / 2 - t / 2) + t / 2, 0, rect_h, -d / 2, d / 2)
    m.box(ASPHALT, -ri, ri, 0, 0.02, -d / 2, d / 2, b=0)
    for sz in (-1, 1):
        m.box(CONCRETE, -w / 2 - 0.0, w / 2, h - 0.2, h, sz * d / 2 - (0.3 if sz > 0 else 0), sz * d / 2 + (0.3 if sz < 0 else 0))
    for k in range(5):
        z = -d / 2 + d * (k + 0.5) / 5
        m.box(LED_WARM, -0.3, 0.3, rect_h + 0.6 * ri - 0.04, rect_h + 0.6 * ri, z - 0.05, z + 0.05, b=0)


# ---- sanitary

@model("wcfixture")
def wcfixture(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    n = m.seg(12, 28)
    # Bowl: a lathed, slightly oval pedestal and rim.
    bowl = lathe([(0, 0), (0.11, 0), (0.1, 0.2), (0.17, 0.36), (0.18, 0.4), (0, 0.4)], n).scale(1, 1, 1.25).move(0, 0, 0.08)
    m.add(T, bowl)
    m.add(BLACK if False else WHITE, lathe([(0.13, 0.4), (0.185, 0.4), (0.185, 0.42), (0.13, 0.42)], n).scale(1, 1, 1.25).move(0, 0, 0.08))
    m.box(T, -w / 2, w / 2, 0.4, h, -d / 2, -d / 2 + 0.17)
    m.box(CHROME, -0.04, 0.04, h, h + 0.01, -d / 2 + 0.05, -d / 2 + 0.11, b=0)


@model("sink", "mobilesink")
def sink(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    if m.type == "mobilesink":
        T = m.T(metal=0.3, rough=0.4)
        m.box(T, -w / 2, w / 2, 0.05, 0.85, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                caster(m, sx * (w / 2 - 0.06), sz * (d / 2 - 0.06), 0.03)
        m.box(INOX, -w / 2, w / 2, 0.85, 0.88, -d / 2, d / 2)
        m.lathe(INOX, [(0, 0.8), (0.16, 0.8), (0.18, 0.88), (0, 0.88)], 0, 0, 0.03, n=m.seg(10, 24))
        m.box(T, -w / 2, w / 2, 0.88, h, -d / 2, -d / 2 + 0.05)
        m.tube(CHROME, [(0, 0.88, -d / 2 + 0.08), (0, 1.02, -d / 2 + 0.08), (0, 1.02, -0.02)], 0.012, round_=0.04)
        m.box(WHITE, 0.12, 0.2, 0.93, 1.05, -d / 2 + 0.05, -d / 2 + 0.1)
        return
    m.lathe(T, [(0, 0), (0.09, 0), (0.07, 0.35), (0.08, 0.6), (0, 0.6)], 0, 0, -d / 2 + 0.14, n=m.seg(10, 24))
    g = lathe([(0, 0.62), (0.16, 0.62), (0.27, 0.7), (0.28, 0.78), (0.24, 0.78), (0.22, 0.7), (0, 0.69)], m.seg(14, 32)).scale(1, 1, 0.75)
    m.add(T, g.move(0, 0, 0.0))
    m.box(T, -w / 2, w / 2, 0.7, 0.78, -d / 2, -d / 2 + 0.08)
    m.tube(CHROME, [(0, 0.78, -d / 2 + 0.05), (0, h, -d / 2 + 0.05), (0, h, -d / 2 + 0.14)], 0.012, round_=0.04)


@model("watercold", "waterhot")
def water_connection(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    m.cyl(Mat("#9a9ea2", metal=0.6, rough=0.4), 0, 0, 0, 0.07, 0.01, n=m.seg(10, 20))
    m.cyl(Mat("#b08d57", metal=0.8, rough=0.35), 0, 0, 0, 0.02, 0.1, n=m.seg(8, 16))
    m.rod(Mat("#b08d57", metal=0.8, rough=0.35), (0, 0.07, 0), (0, 0.07, d / 2 - 0.01), 0.015, n=m.seg(8, 16))
    m.cyl(T, 0, 0.1, 0, 0.008, 0.02)
    m.cyl(T, 0, 0.12, 0, 0.045, 0.02, n=m.seg(10, 20))


@model("socket")
def socket(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    for x in (-w / 4, w / 4):
        m.rod(LIGHT_GREY, (x, h / 2, d / 2 - 0.004), (x, h / 2, d / 2 + 0.004), 0.022, n=m.seg(10, 20))
        for sx in (-1, 1):
            m.rod(BLACK, (x + sx * 0.008, h / 2, d / 2), (x + sx * 0.008, h / 2, d / 2 + 0.005), 0.0025, n=4)
    m.box(RED, -w / 2 + 0.01, -w / 2 + 0.03, h - 0.02, h - 0.01, d / 2, d / 2 + 0.003, b=0)


@model("toilettrailer")
def toilettrailer(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    body_y = 0.65
    trailer_chassis(m, w - 0.9, d, body_y, axles=1)
    m.box(T, -w / 2 + 0.45, w / 2, body_y, h - 0.05, -d / 2, d / 2)
    m.box(LIGHT_GREY, -w / 2 + 0.45, w / 2, h - 0.05, h, -d / 2 - 0.02, d / 2 + 0.02)
    # Three doors with steps on the front side.
    for k, x in enumerate((-1.2, 0.4, 1.9)):
        m.box(Mat("#607d8b", rough=0.5), x - 0.4, x + 0.4, body_y + 0.05, body_y + 2.0, d / 2, d / 2 + 0.02)
        m.box(Mat("#1e88e5" if k < 2 else "#e91e63", rough=0.5), x - 0.1, x + 0.1, body_y + 1.6, body_y + 1.8, d / 2 + 0.02, d / 2 + 0.025, b=0)
        m.box(CHROME, x + 0.25, x + 0.33, body_y + 0.95, body_y + 1.0, d / 2 + 0.02, d / 2 + 0.05, b=0)
    m.box(GREY, -1.6, 2.3, 0.3, 0.33, d / 2 - 0.02, d / 2 + 0.0) if False else None
    for k in range(3):
        m.box(STEEL, -1.6, 2.3, 0.2 + k * 0.15, 0.23 + k * 0.15, d / 2 - 0.15 + k * 0.0, d / 2 - 0.0 - (2 - k) * 0.0 + 0.0) if False else None
    m.box(Mat("#9e9e9e", metal=0.6, rough=0.4), -1.6, 2.3, 0.33, 0.36, d / 2 - 0.3, d / 2 - 0.0) if False else None
    for k in range(4):
        m.box(Mat("#455a64", rough=0.3), -w / 2 + 0.6 + k * 1.4, -w / 2 + 1.0 + k * 1.4, h - 0.5, h - 0.3, -d / 2 - 0.005, -d / 2, b=0)


def wheel(m, x, y, z, r, width, axis="z", rim=RIM, hub=True):
    """A tyre with a rim; the axle runs along axis."""
    n = m.seg(12, 28)
    rr = r * 0.62
    if m.studio:
        prof = [(rr, -width / 2), (r * 0.92, -width / 2), (r, -width / 2 + width * 0.2), (r, width / 2 - width * 0.2),
                (r * 0.92, width / 2), (rr, width / 2), (rr, -width / 2)]
        g = lathe(prof, n, smooth=50)
    else:
        g = lathe([(rr, -width / 2), (r, -width / 2), (r, width / 2), (rr, width / 2), (rr, -width / 2)], n)
    # The profile runs along y (the axle); turn it onto the given axis.
    g.rot("x", 90) if axis == "z" else g.rot("z", 90)
    m.add(TYRE, g.move(x, y, z))
    rim_g = lathe([(0, -width * 0.4), (rr, -width * 0.4), (rr, width * 0.4), (0, width * 0.4)], n)
    rim_g.rot("x", 90) if axis == "z" else rim_g.rot("z", 90)
    m.add(rim, rim_g.move(x, y, z))
    del hub


def trailer_chassis(m, length, width, deck, axles=1, drawbar=True, wheel_r=0.33):
    """Trailer running gear along x: frame, wheels under the middle, drawbar at -x."""
    for sz in (-1, 1):
        m.box(STEEL_DARK, -length / 2, length / 2, deck - 0.15, deck - 0.02, sz * (width / 2 - 0.2) - 0.04, sz * (width / 2 - 0.2) + 0.04)
    for k in range(axles):
        x = (k - (axles - 1) / 2) * 0.9
        for sz in (-1, 1):
            wheel(m, x, wheel_r, sz * (width / 2 - 0.12), wheel_r, 0.2)
            m.box(Mat("#5f6368", metal=0.5, rough=0.4), x - wheel_r - 0.05, x + wheel_r + 0.05, wheel_r * 2 + 0.02,
                  wheel_r * 2 + 0.05, sz * (width / 2 - 0.12) - 0.14, sz * (width / 2 - 0.12) + 0.14)
    if drawbar:
        x0 = -length / 2
        m.rod(STEEL_DARK, (x0, deck - 0.1, -width / 2 + 0.25), (x0 - 0.9, deck - 0.15, 0), 0.05, n=4)
        m.rod(STEEL_DARK, (x0, deck - 0.1, width / 2 - 0.25), (x0 - 0.9, deck - 0.15, 0), 0.05, n=4)
        m.rod(STEEL_DARK, (x0 - 0.9, deck - 0.15, 0), (x0 - 0.9, 0, 0), 0.03)
        m.cyl(BLACK, x0 - 0.9, 0, 0, 0.06, 0.05)


# ---- lights (lenses face +z)

def yoke(m, mat, w, y_axis, z=0.0, base_y=0.0, foot=True, r=0.015):
    """A U-bracket standing on the floor, holding a head whose tilt axis is x at y_axis."""
    for sx in (-1, 1):
        m.box(mat, sx * w / 2 - r, sx * w / 2 + r, base_y, y_axis + 0.03, z - 0.02, z + 0.02)
    if foot:
        m.box(mat, -w / 2 - r, w / 2 + r, base_y, base_y + 0.015, z - 0.08, z + 0.08)
    for sx in (-1, 1):
        m.rod(BLACK, (sx * w / 2 - sx * 0.01, y_axis, z), (sx * w / 2 + sx * 0.01, y_axis, z), 0.025, n=m.seg(8, 14))


def lens(m, x, y, z, r, depth=0.01, mat=LENS, ring=BLACK):
    """A round front lens facing +z with a bezel ring."""
    m.rod(ring, (x, y, z - depth), (x, y, z + depth * 0.6), r * 1.12, n=m.seg(12, 28))
    m.rod(mat, (x, y, z), (x, y, z + depth), r, n=m.seg(12, 28))


def par_can(m, T, x, y, z, r, length, tilt=0.0):
    """A PAR can along z centred at (x, y, z)."""
    g = lathe([(0, -length / 2), (r * 0.7, -length / 2), (r, -length / 2 + length * 0.3), (r, length / 2), (r * 0.85, length / 2)],
              m.seg(12, 28), smooth=40)
    g.rot("x", 90).rot("x", -tilt).move(x, y, z)
    m.add(T, g)
    c = lens_pos = (x, y + math.sin(math.radians(tilt)) * length / 2 * 0, z)
    del c
    g2 = lathe([(0, 0), (r * 0.86, 0), (r * 0.86, 0.004), (0, 0.004)], m.seg(12, 28))
    g2.rot("x", 90).move(0, 0, length / 2 - 0.004).rot("x", -tilt).move(x, y, z)
    m.add(LENS, g2)
    del lens_pos


@model("ledpar")
def ledpar(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    ya = 0.2
    yoke(m, BLACK, w - 0.04, ya, foot=True)
    par_can(m, T, 0, ya, 0, 0.12, 0.24, tilt=15)


@model("batteryled")
def batteryled(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, 0.12, -d / 2, d / 2)
    g = box(w * 0.9, 0.13, d * 0.55, m.bev(0.1)).rot("x", -25).move(0, 0.17, 0.0)
    m.add(T, g)
    for k in range(3):
        for j in range(2):
            x = -0.05 + k * 0.05
            y = 0.15 + j * 0.045
            g = cylinder(0.017, 0.01, m.seg(8, 12)).rot("x", 90).rot("x", -25).move(x, y + 0.02, 0.06 + (0.045 - j * 0.045) * 0.0)
            m.add(LENS, g)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.02, 0.05, d / 2, d / 2 + 0.005, b=0)


@model("standspot")
def standspot(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    tripod(m, BLACK, w / 2 - 0.02, 0.9, h - 0.35)
    m.rod(BLACK, (-0.3, h - 0.35, 0), (0.3, h - 0.35, 0), 0.02)
    for x in (-0.25, 0.25):
        m.rod(BLACK, (x, h - 0.35, 0), (x, h - 0.2, 0), 0.012)
        par_can(m, T, x, h - 0.16, 0, 0.1, 0.22, tilt=-10)


def tripod(m, mat, r, spread_h, top, leg_r=0.012):
    """A tripod: three legs from the floor circle of radius r to a collar, a column to top."""
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(mat, (r * math.cos(a), 0, r * math.sin(a)), (0, spread_h, 0), leg_r)
        m.rod(mat, (r * 0.5 * math.cos(a), spread_h * 0.45, r * 0.5 * math.sin(a)), (0, spread_h * 0.35, 0), leg_r * 0.7)
    m.cyl(mat, 0, spread_h - 0.1, 0, 0.025, 0.15)
    m.cyl(mat, 0, spread_h, 0, 0.016, top - spread_h)


@model("ledstrip")
def ledstrip(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    m.box(ALU, -w / 2, w / 2, 0, h * 0.6, -d / 2, d / 2, b=0)
    m.box(T, -w / 2 + 0.005, w / 2 - 0.005, h * 0.6, h, -d / 2 + 0.002, d / 2 - 0.002, b=0)


@model("ledbar")
def ledbar(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.01)
    n = 8 if not m.studio else 12
    for k in range(n):
        x = -w / 2 + w * (k + 0.5) / n
        m.rod(LENS, (x, h / 2, d / 2 - 0.012), (x, h / 2, d / 2), 0.025, n=m.seg(8, 14))
    for sx in (-1, 1):
        m.box(BLACK, sx * (w / 2 - 0.05) - 0.01, sx * (w / 2 - 0.05) + 0.01, 0, h, -d / 2 - 0.0, -d / 2 + 0.01, b=0)


@model("fresnel", "profile")
def theatre_light(m):
    T = m.T(rough=0.55, metal=0.3)
    w, h, d = m.w, m.h, m.d
    ya = h * 0.55
    yoke(m, BLACK, w - 0.04, ya)
    if m.type == "fresnel":
        bw, bh = w - 0.1, 0.26
        m.box(T, -bw / 2, bw / 2, ya - bh / 2, ya + bh / 2, -0.15, 0.12)
        lens(m, 0, ya, 0.12, 0.1)
        if m.studio:
            for k in range(3):
                m.torus(Mat("#fff4d6", rough=0.15), 0, ya, 0.128, 0.03 + k * 0.025, 0.004, axis="z", n=24, m=4)
        # Barn doors.
        for sy in (-1, 1):
            g = box(bw, 0.006, 0.12, 0).rot("x", sy * -35).move(0, ya + sy * (bh / 2 + 0.02), 0.18)
            m.add(BLACK, g)
        for sx in (-1, 1):
            g = box(0.006, bh - 0.02, 0.1, 0).rot("y", sx * 35).move(sx * (bw / 2 + 0.02), ya, 0.17)
            m.add(BLACK, g)
        m.box(BLACK, -0.06, 0.06, ya + bh / 2, ya + bh / 2 + 0.06, -0.1, -0.02)
    else:
        # Profile: lamp house at the back, a long lens tube to the front.
        m.box(T, -0.1, 0.1, ya - 0.12, ya + 0.14, -d / 2, -d / 2 + 0.25)
        g = lathe([(0, 0), (0.1, 0), (0.08, 0.25), (0.09, 0.5), (0.09, 0.55), (0, 0.55)], m.seg(12, 28), smooth=30)
        g.rot("x", 90).move(0, ya, -d / 2 + 0.22)
        m.add(T, g)
        lens(m, 0, ya, -d / 2 + 0.77, 0.075)
        for sx in (-1, 1):
            m.rod(BLACK, (sx * 0.09, ya, -0.05), (sx * 0.16, ya, -0.05), 0.01)


@model("blinder")
def blinder(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.04, h, -d / 2, d / 2 - 0.03)
    m.box(BLACK, -w / 2, w / 2, 0, 0.04, -d / 2 + 0.02, d / 2 - 0.05)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = sx * w / 4, 0.04 + (h - 0.04) / 2 + sy * (h - 0.04) / 4
            m.rod(CHROME, (x, y, d / 2 - 0.05), (x, y, d / 2), 0.1, r2=0.105, n=m.seg(12, 24))
            m.rod(LENS, (x, y, d / 2 - 0.001), (x, y, d / 2 + 0.0001), 0.09, n=m.seg(12, 24))


@model("strobe")
def strobe(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.03, h, -d / 2, d / 2 - 0.02)
    m.box(Mat("#f5f8ff", rough=0.1, opacity=0.9), -w / 2 + 0.03, w / 2 - 0.03, 0.06, h - 0.03, d / 2 - 0.02, d / 2, b=0)
    m.box(BLACK, -w / 2 + 0.04, w / 2 - 0.04, 0, 0.03, -d / 2 + 0.03, d / 2 - 0.05)


@model("fog", "hazer", "laser")
def effect_box(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    body_h = h - (0.05 if m.type != "laser" else 0.0)
    m.box(T, -w / 2, w / 2, 0.02, body_h, -d / 2, d / 2 - 0.03)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(RUBBER, sx * (w / 2 - 0.04), 0, sz * (d / 2 - 0.06), 0.02, 0.02, n=m.seg(6, 10))
    if m.type == "laser":
        m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.03, h - 0.02, d / 2 - 0.03, d / 2, b=0)
        m.box(GLASS_DARK, -0.06, 0.06, h / 2 - 0.03, h / 2 + 0.03, d / 2, d / 2 + 0.002, b=0)
        m.box(Mat("#43a047", rough=0.3), -w / 2 + 0.03, -w / 2 + 0.06, 0.04, 0.05, d / 2, d / 2 + 0.002, b=0)
        return
    # Carrying handle on top.
    for sz in (-1, 1):
        m.rod(BLACK, (0, body_h, sz * d / 4), (0, h - 0.01, sz * d / 4), 0.01)
    m.rod(BLACK, (0, h - 0.012, -d / 4), (0, h - 0.012, d / 4), 0.012)
    if m.type == "fog":
        m.rod(BRASS, (0, body_h * 0.4, d / 2 - 0.03), (0, body_h * 0.4, d / 2), 0.02, n=m.seg(8, 14))
    else:
        m.rod(BLACK, (0, body_h * 0.5, d / 2 - 0.03), (0, body_h * 0.5, d / 2), 0.07, n=m.seg(10, 20))
        m.rod(GREY, (0, body_h * 0.5, d / 2 - 0.001), (0, body_h * 0.5, d / 2), 0.06, n=m.seg(10, 20))
    m.box(BLACK, -w / 2 + 0.01, -w / 2 + 0.05, 0.05, 0.09, -d / 2 - 0.0, -d / 2 + 0.001) if False else None


BRASS = Mat("#b08d57", metal=0.85, rough=0.35)


@model("confetti")
def confetti(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK, -w / 2, w / 2, 0, 0.12, -d / 2, d / 2)
    m.rod(BLACK, (0, 0.12, -0.04), (0, 0.16, -0.04), 0.04)
    g = cylinder(0.055, 0.32, m.seg(10, 24), r2=0.06).orient((0, math.cos(math.radians(35)), math.sin(math.radians(35))))
    m.add(T, g.move(0, 0.12, -0.1))
    m.box(Mat("#fdd835", rough=0.4), -w / 2 + 0.02, w / 2 - 0.02, 0.04, 0.07, d / 2, d / 2 + 0.004, b=0)


@model("fan")
def fan(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    r = w / 2 - 0.02
    yc = h / 2 + 0.02
    # Drum housing, grilles and a tube frame.
    g = lathe([(r - 0.01, -0.09), (r, -0.09), (r, 0.09), (r - 0.01, 0.09), (r - 0.01, -0.09)], m.seg(16, 36))
    m.add(T, g.rot("x", 90).move(0, yc, 0))
    grill = Mat("#2a2a2a", metal=0.5, rough=0.5)
    for z in (-0.09, 0.09):
        for k in range(1, 4):
            m.torus(grill, 0, yc, z, r * k / 4, 0.004, axis="z", n=m.seg(12, 28), m=4)
        for k in range(6 if not m.studio else 10):
            a = math.pi * k / (6 if not m.studio else 10)
            m.rod(grill, (r * math.cos(a), yc + r * math.sin(a), z), (-r * math.cos(a), yc - r * math.sin(a), z), 0.003, n=4)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        g = box(0.06, r * 0.75, 0.005, 0).move(0, r * 0.4, 0).rot("y", 20).rot("z", math.degrees(a)).move(0, yc, 0)
        m.add(GREY, g)
    m.rod(GREY, (0, yc, -0.03), (0, yc, 0.03), 0.05, n=m.seg(8, 16))
    for sx in (-1, 1):
        m.tube(BLACK, [(sx * (r + 0.01), yc, 0), (sx * (r + 0.01), 0.02, 0)], 0.012)
        m.rod(BLACK, (sx * (r + 0.01), 0.02, -d / 2 + 0.02), (sx * (r + 0.01), 0.02, d / 2 - 0.02), 0.015)
    del yc


@model("lightmixer", "soundmixer")
def console(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    # Sloped work surface rising toward -z; the operator stands at +z.
    poly = [(d / 2, 0), (d / 2, 0.05), (-d / 2 + 0.12, h * 0.55), (-d / 2 + 0.12, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    slope = math.degrees(math.atan2(h * 0.55 - 0.05, d - 0.12))
    L = math.hypot(h * 0.55 - 0.05, d - 0.12)

    def on_slope(t, off):
        z = d / 2 - (d - 0.12) * t
        y = 0.05 + (h * 0.55 - 0.05) * t
        return y + off, z
    nf = 8 if not m.studio else 16
    if m.type == "lightmixer":
        nf = nf // 2
    for k in range(nf):
        x = -w / 2 + 0.06 + (w * (0.55 if m.type == "lightmixer" else 0.75) - 0.06) * k / max(1, nf - 1)
        y, z = on_slope(0.25, 0.002)
        g = box(0.012, 0.004, L * 0.3, 0).rot("x", slope).move(x, y, z)
        m.add(BLACK, g)
        y2, z2 = on_slope(0.2 + 0.1 * ((k * 7) % 5) / 5, 0.012)
        m.add(LIGHT_GREY, box(0.02, 0.016, 0.03, 0).rot("x", slope).move(x, y2, z2))
        if m.type == "soundmixer":
            for j in range(3):
                yy, zz = on_slope(0.55 + j * 0.12, 0.006)
                m.cyl(BLACK, x, yy - 0.004, zz, 0.008, 0.012, n=m.seg(6, 8))
    # Screens at the back.
    scr = 2 if m.type == "lightmixer" else 1
    for k in range(scr):
        x = (k - (scr - 1) / 2) * (w / 2.2)
        g = box(w / 2.5 if scr > 1 else w * 0.3, h * 0.4, 0.02, 0).rot("x", -20).move(x, h * 0.78, -d / 2 + 0.08)
        m.add(SCREEN_ON, g)
    if m.type == "lightmixer":
        for r in range(3):
            for c in range(6):
                x = w * 0.1 + c * 0.055
                y, z = on_slope(0.3 + r * 0.18, 0.006)
                m.add(Mat("#ffb300", rough=0.4) if (r + c) % 3 == 0 else LIGHT_GREY, box(0.035, 0.012, 0.035, 0).rot("x", slope).move(x, y, z))
    del L


@model("mobilefloodmast")
def mobilefloodmast(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    body_h = 1.4
    trailer_chassis(m, w - 0.9, d - 0.2, 0.55, axles=1)
    m.box(T, -w / 2 + 0.45, w / 2 - 0.1, 0.55, body_h, -d / 2 + 0.15, d / 2 - 0.15)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(STEEL, (sx * (w / 2 - 0.3), 0.5, sz * (d / 2 - 0.3)), (sx * (w / 2 - 0.05), 0.02, sz * (d / 2 - 0.05)), 0.04, n=4)
            m.cyl(STEEL_DARK, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.05), 0.08, 0.03)
    top = h - 0.5
    m.cyl(ALU, 0.4, body_h, 0, 0.09, (top - body_h) * 0.5)
    m.cyl(ALU, 0.4, body_h + (top - body_h) * 0.5, 0, 0.07, (top - body_h) * 0.5)
    m.box(GREY, 0.4 - 0.7, 0.4 + 0.7, top, top + 0.08, -0.06, 0.06)
    for sx in (-1, 1):
        for sy in (0, 1):
            x = 0.4 + sx * 0.4
            y = top + 0.1 + sy * 0.22
            m.box(T, x - 0.2, x + 0.2, y - 0.0, y + 0.2, -0.12, 0.06)
            m.box(LENS, x - 0.17, x + 0.17, y + 0.02, y + 0.18, 0.06, 0.07, b=0)
    m.box(GREY, 0.4 - 0.05, 0.4 + 0.05, top, h, -0.03, 0.03) if False else None


# ---- audio

def speaker_front(m, w, h, z, woofer_y, woofer_r, horn=True, horn_y=None):
    grille = Mat("#2b2d2f", metal=0.3, rough=0.7)
    cone = Mat("#202122", rough=0.8)
    m.rod(Mat("#3b3e42", rough=0.6), (0, woofer_y, z - 0.005), (0, woofer_y, z + 0.005), woofer_r * 1.08, n=m.seg(14, 32))
    g = lathe([(0, -0.06), (woofer_r * 0.25, -0.06), (woofer_r, 0.0), (0, 0.0)], m.seg(14, 32))
    # A cone recessed into the baffle.
    g = lathe([(woofer_r, 0.0), (woofer_r * 0.3, -0.05), (woofer_r * 0.25, -0.05), (0.0, -0.04)][::-1], m.seg(14, 32))
    m.add(cone, g.flipped().rot("x", 90).move(0, woofer_y, z + 0.006))
    m.rod(GREY, (0, woofer_y, z - 0.04), (0, woofer_y, z - 0.03), woofer_r * 0.22, n=m.seg(8, 16))
    if horn:
        hy = horn_y if horn_y is not None else woofer_y + woofer_r + (h - woofer_y - woofer_r) * 0.45
        hw = min(w * 0.6, 0.22)
        m.box(BLACK_MATT, -hw / 2, hw / 2, hy - 0.05, hy + 0.05, z - 0.02, z + 0.005, b=0)
        m.rod(GREY, (0, hy, z - 0.01), (0, hy, z + 0.006), 0.018, n=m.seg(8, 12))
    del grille


@model("speaker", "fullrange")
def speaker(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    # Trapezoid cabinet (narrower at the back) with a woofer and a horn.
    poly = [(-w / 2, d / 2), (w / 2, d / 2), (w / 2 - 0.05, -d / 2), (-w / 2 + 0.05, -d / 2)]
    poly = [(x, -z) for x, z in poly]
    m.ext(T, poly, 0, h, "y")
    if m.studio:
        m.box(T, -w / 2, w / 2, 0, h, d / 2 - 0.02, d / 2, b=0.012)
    r = w * 0.4
    speaker_front(m, w, h, d / 2, r + 0.07, r, horn=True)
    m.box(BLACK, -0.07, 0.07, h, h + 0.01, -0.05, 0.05)
    if m.type == "fullrange":
        m.lathe(BLACK, [(0, 0), (0.03, 0), (0.03, 0.01), (0, 0.01)], 0, -0.0001, 0, n=8) if False else None


@model("subwoofer")
def subwoofer(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2 - 0.02)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(RUBBER, sx * (w / 2 - 0.06), 0, sz * (d / 2 - 0.08), 0.03, 0.02, n=m.seg(6, 10))
    speaker_front(m, w, h, d / 2 - 0.02, h / 2 + 0.01, w * 0.38, horn=False)
    for sx in (-1, 1):
        m.box(BLACK_MATT, sx * (w / 2 - 0.04) - 0.02, sx * (w / 2 - 0.04) + 0.02, 0.06, h - 0.04, d / 2 - 0.021, d / 2 - 0.015, b=0)


@model("linearray")
def linearray(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    frame_h = 0.12
    # Fly frame on top, six boxes curving backwards at the bottom (a "J").
    m.box(GREY, -w / 2, w / 2, h - frame_h, h - frame_h + 0.05, -d / 2, d / 2 - 0.1)
    for sx in (-1, 1):
        m.rod(CHAIN, (sx * 0.3, h - frame_h + 0.05, 0), (sx * 0.3, h, 0), 0.01)
    n = 6
    bh = (h - frame_h) / n
    bd = d - 0.12
    # Each box hangs from the front edge of the one above and tilts further: the array curves back (a "J").
    py, pz = h - frame_h, d / 2 - 0.06
    ang = 0.0
    for k in range(n):
        ang += [0, 1, 2, 3, 5, 7][k]
        g = extrude([(-bd, -bh + 0.004), (0, -bh + 0.004), (0, 0), (-bd, 0)], -w / 2, w / 2, "x")
        gr = box(w - 0.06, bh - 0.03, 0.01, 0).move(0, -bh / 2, 0.0)
        for q in (g, gr):
            q.rot("x", ang).move(0, py, pz)
        m.add(T, g)
        m.add(BLACK_MATT, gr)
        rad = math.radians(ang)
        py -= bh * math.cos(rad)
        pz -= bh * math.sin(rad)


@model("monitor")
def stage_monitor(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    # Wedge: the front baffle faces up toward the performer at +z.
    poly = [(d / 2, 0), (d / 2 - 0.05, 0), (-d / 2, 0), (-d / 2, h), (-d / 2 + 0.1, h), (d / 2, 0.08)]
    poly = [(d / 2, 0), (d / 2, 0.08), (-d / 2 + 0.12, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    slope = math.degrees(math.atan2(h - 0.08, d - 0.12))
    g = box(w - 0.06, 0.012, math.hypot(h - 0.08, d - 0.12) - 0.04, 0).rot("x", slope).move(0, (0.08 + h) / 2 + 0.004, (d / 2 + (-d / 2 + 0.12)) / 2)
    m.add(Mat("#2b2d2f", metal=0.3, rough=0.7), g)
    for x in (-w / 4, w / 4):
        g = cylinder(0.09, 0.005, m.seg(12, 24)).orient((0, math.cos(math.radians(slope)), math.sin(math.radians(slope))))
        m.add(BLACK_MATT, g.move(x, (0.08 + h) / 2 + 0.008, 0.0))


@model("microphone", "wirelessmic")
def microphone(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.4)
    r = w / 2
    wire = m.type == "wirelessmic"
    handle = [(0, 0), (r * 0.55, 0), (r * 0.7, h * 0.55), (r * 0.78, h - 2 * r * 0.95), (0, h - 2 * r * 0.95)]
    m.lathe(T, handle, n=m.seg(8, 16))
    m.sphere(Mat("#8e9296", metal=0.8, rough=0.45), 0, h - r, 0, r, n=m.seg(8, 16))
    if wire:
        m.cyl(Mat("#1e88e5", rough=0.4), 0, h * 0.15, 0, r * 0.66, 0.01, n=m.seg(8, 16))
        m.cyl(BLACK, 0, 0, 0, r * 0.56, h * 0.08, n=m.seg(8, 16))


@model("micstand")
def micstand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    tripod(m, T, w / 2 - 0.02, 0.35, h - 0.28)
    # Boom toward the front with a clip and microphone.
    a = (0, h - 0.28, 0)
    b = (0, h - 0.08, d / 2 - 0.05)
    m.rod(T, (0, h - 0.28, -0.18), b, 0.009)
    m.cyl(BLACK, 0, h - 0.31, 0, 0.02, 0.06)
    m.sphere(T, 0, h - 0.36, -0.2, 0.03, n=m.seg(6, 12))
    g = lathe([(0, 0), (0.012, 0), (0.016, 0.12), (0, 0.12)], m.seg(8, 14)).orient((0, 0.3, 1)).move(0, h - 0.085, d / 2 - 0.16)
    m.add(BLACK, g)
    m.sphere(Mat("#8e9296", metal=0.8, rough=0.45), 0, h - 0.045, d / 2 - 0.03, 0.025, n=m.seg(8, 14))
    del a


@model("receiver", "dibox")
def small_box(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.box(T, -w / 2, w / 2, 0.0, h, -d / 2, d / 2 - 0.005)
    if m.type == "receiver":
        m.box(BLACK, -w / 2, w / 2, 0, h, d / 2 - 0.005, d / 2, b=0)
        for x in (-0.15, 0.08):
            m.box(SCREEN_ON, x - 0.04, x + 0.04, h * 0.35, h * 0.75, d / 2, d / 2 + 0.002, b=0)
            m.cyl(GREY, x + 0.07, h * 0.5, d / 2, 0.008, 0.004, n=m.seg(6, 10)) if False else \
                m.rod(GREY, (x + 0.07, h * 0.55, d / 2), (x + 0.07, h * 0.55, d / 2 + 0.008), 0.008, n=m.seg(6, 10))
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - 0.012) - 0.01, sx * (w / 2 - 0.012) + 0.01, 0, h, d / 2, d / 2 + 0.01, b=0)
    else:
        for z in (d / 2, -d / 2):
            s = 1 if z > 0 else -1
            m.rod(LIGHT_GREY, (0, h / 2, z), (0, h / 2, z + s * 0.008), 0.011, n=m.seg(8, 12))
        m.box(BLACK, -w / 2 + 0.01, w / 2 - 0.01, h, h + 0.001, -d / 2 + 0.02, d / 2 - 0.02, b=0) if False else None
        m.box(LIGHT_GREY, w / 2 - 0.03, w / 2 - 0.015, h - 0.0, h + 0.006, -0.02, 0.0, b=0)


# ---- video

@model("projector")
def projector(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2 - 0.02, b=0.02 if m.studio else 0.01)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(BLACK, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.06), 0.02, 0.02, n=m.seg(6, 10))
    lens(m, w * 0.2, h * 0.5 + 0.01, d / 2 - 0.02, 0.055, depth=0.02, mat=LENS_DARK)
    for k in range(4 if not m.studio else 8):
        x = -w / 2 + 0.06 + k * (0.025 if not m.studio else 0.0125)
        m.box(BLACK_MATT, x - 0.004, x + 0.004, 0.05, h - 0.03, d / 2 - 0.02, d / 2 - 0.015, b=0)


@model("screen")
def screen(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    fr = 0.06
    bottom = 0.35
    m.box(BLACK_MATT, -w / 2, w / 2, bottom, h, -0.02, 0.02)
    m.box(T, -w / 2 + fr, w / 2 - fr, bottom + fr, h - fr, 0.02, 0.025, b=0)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.2)
        m.box(ALU, x - 0.02, x + 0.02, 0, bottom + 0.2, -0.04, -0.02, b=0)
        m.box(ALU, x - 0.03, x + 0.03, 0, 0.02, -d / 2, d / 2, b=0)


def display(m, w, h, t, x=0.0, y0=0.0, z=0.0, bezel=0.015, tilt=0.0, screen=SCREEN):
    """A flat panel facing +z with its lower edge at y0, back at z - t/2."""
    g = box(w, h, t, m.bev(t, w) * 0.5).move(0, h / 2, 0)
    s = box(w - 2 * bezel, h - 2 * bezel, 0.002, 0).move(0, h / 2, t / 2)
    for q in (g, s):
        q.rot("x", -tilt).move(x, y0, z)
    m.add(BLACK, g)
    m.add(screen, s)


@model("tv55", "tv75")
def tv(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.3)
    display(m, w, h, 0.03, z=d / 2 - 0.015, screen=SCREEN)
    m.box(T, -w * 0.3, w * 0.3, h * 0.2, h * 0.8, -d / 2, d / 2 - 0.03)


@model("screenstand")
def screenstand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    for sx in (-1, 1):
        x = sx * 0.3
        m.box(T, x - 0.03, x + 0.03, 0.05, h - 0.3, -0.05, 0.01)
        m.box(T, x - 0.04, x + 0.04, 0.05, 0.1, -d / 2 + 0.02, d / 2 - 0.02)
        for sz in (-1, 1):
            caster(m, x, sz * (d / 2 - 0.04), 0.035)
    m.box(T, -0.3, 0.3, 0.3, 0.33, -0.04, 0.0)
    display(m, w, 0.58, 0.06, y0=h - 0.6, z=0.04)


@model("videowall")
def videowall(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    cols, rows = 10, 6
    pw, ph = w / cols, (h - 0.2) / rows
    m.box(T, -w / 2, w / 2, 0.2, h, -0.04, 0.04, b=0)
    led = Mat("#101418", rough=0.3)
    led2 = Mat("#161b21", rough=0.3)
    for c in range(cols):
        for r in range(rows):
            x0 = -w / 2 + c * pw
            y0 = 0.2 + r * ph
            m.box(led if (c + r) % 2 == 0 else led2, x0 + 0.003, x0 + pw - 0.003, y0 + 0.003, y0 + ph - 0.003, 0.04, 0.05, b=0)
    for k in range(4):
        x = -w / 2 + w * (k + 0.5) / 4
        m.box(STEEL_DARK, x - 0.04, x + 0.04, 0, h - 0.1, -0.06, -0.04, b=0)
        m.rod(STEEL_DARK, (x, 0.02, -d / 2), (x, h * 0.5, -0.05), 0.025)
        m.box(STEEL_DARK, x - 0.05, x + 0.05, 0, 0.03, -d / 2, 0.05, b=0)
    m.box(BLACK, -w / 2, w / 2, 0, 0.2, -0.05, 0.05)


@model("touchdisplay", "infostele", "adstele")
def stele(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    if m.type == "touchdisplay":
        # Kiosk: a column with a tilted screen on top.
        m.box(T, -w / 2, w / 2, 0, 0.04, -d / 2, d / 2)
        m.box(T, -0.15, 0.15, 0.04, h - 0.45, -0.12, 0.08)
        g = box(w, 0.5, 0.06, m.bev(0.06)).rot("x", -25).move(0, h - 0.25, 0.02)
        m.add(T, g)
        s = box(w - 0.06, 0.44, 0.004, 0).move(0, 0, 0.031).rot("x", -25).move(0, h - 0.25, 0.02)
        m.add(SCREEN_ON, s)
        return
    # A slim tower with a portrait screen (info) or a printed front (advertising).
    m.box(T, -w / 2, w / 2, 0, 0.06, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.06, h, -d / 2 + 0.08, d / 2 - 0.08)
    if m.type == "infostele":
        m.box(SCREEN_ON, -w / 2 + 0.06, w / 2 - 0.06, h * 0.35, h - 0.08, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(BLACK, -w / 2 + 0.06, w / 2 - 0.06, h * 0.35 - 0.005, h - 0.075, d / 2 - 0.085, d / 2 - 0.08, b=0)
    else:
        m.box(Mat("#1976d2", rough=0.5), -w / 2 + 0.03, w / 2 - 0.03, h * 0.45, h - 0.05, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(Mat("#ffb300", rough=0.5), -w / 2 + 0.03, w / 2 - 0.03, h * 0.2, h * 0.42, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(LED_WARM, -w / 2 + 0.02, w / 2 - 0.02, h - 0.01, h + 0.0, -d / 2 + 0.08, d / 2 - 0.08, b=0) if False else None


@model("cameratripod")
def cameratripod(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    tripod(m, BLACK, w / 2 - 0.02, 1.0, h - 0.3)
    m.cyl(BLACK, 0, h - 0.32, 0, 0.05, 0.06)
    m.box(T, -0.07, 0.07, h - 0.26, h - 0.1, -0.22, 0.12)
    m.rod(BLACK, (0, h - 0.18, 0.12), (0, h - 0.18, 0.25), 0.05, r2=0.055, n=m.seg(10, 20))
    lens(m, 0, h - 0.18, 0.25, 0.045, mat=LENS_DARK)
    m.box(BLACK, 0.07, 0.09, h - 0.24, h - 0.14, -0.18, -0.06)
    m.box(BLACK, -0.03, 0.03, h - 0.1, h, -0.05, 0.1)
    m.rod(BLACK, (0.05, h - 0.3, -0.05), (0.1, h - 0.45, -0.4), 0.012)


@model("laptop")
def laptop(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.6)
    base_d = d * 0.98
    m.box(T, -w / 2, w / 2, 0, 0.018, -d / 2 + (d - base_d), d / 2)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.018, 0.02, -d / 2 + 0.03, d / 2 - 0.1, b=0)
    m.box(Mat("#8f949a", metal=0.6, rough=0.35), -0.05, 0.05, 0.018, 0.019, d / 2 - 0.08, d / 2 - 0.02, b=0)
    tilt = 15
    g = box(w, h - 0.02, 0.008, 0).move(0, (h - 0.02) / 2, 0).rot("x", -tilt).move(0, 0.014, -d / 2 + 0.01)
    m.add(T, g)
    s = box(w - 0.02, h - 0.045, 0.001, 0).move(0, (h - 0.02) / 2, 0.0045).rot("x", -tilt).move(0, 0.014, -d / 2 + 0.01)
    m.add(SCREEN_ON, s)


@model("tablet")
def tablet(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.4)
    m.box(T, -w / 2, w / 2, 0, h * 0.8, -d / 2, d / 2, b=min(0.004, m.bev(h)))
    m.box(SCREEN_ON, -w / 2 + 0.01, w / 2 - 0.01, h * 0.8, h, -d / 2 + 0.01, d / 2 - 0.01, b=0)


# ---- instruments and DJ

@model("amp", "bassamp")
def amp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    grille = Mat("#3a3530", rough=0.9)
    piping = Mat("#d7c9a8", rough=0.5)
    if m.type == "amp":
        m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2)
        m.box(grille, -w / 2 + 0.03, w / 2 - 0.03, 0.05, h - 0.12, d / 2, d / 2 + 0.004, b=0)
        m.box(Mat("#c8b68a", metal=0.5, rough=0.4), -w / 2 + 0.03, w / 2 - 0.03, h - 0.1, h - 0.03, d / 2, d / 2 + 0.004, b=0)
        for k in range(8):
            m.rod(BLACK, (-w / 2 + 0.08 + k * 0.05, h - 0.065, d / 2), (-w / 2 + 0.08 + k * 0.05, h - 0.065, d / 2 + 0.02), 0.01,
                  n=m.seg(6, 10))
        m.rod(BLACK, (-0.08, h, 0), (0.08, h + 0.0, 0), 0.012) if False else None
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl(RUBBER, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.04), 0.02, 0.02, n=m.seg(6, 10))
        m.box(piping, -w / 2 + 0.025, w / 2 - 0.025, h - 0.125, h - 0.12, d / 2 + 0.004, d / 2 + 0.006, b=0)
        return
    # Bass rig: a 4x10 cabinet with a head on top.
    cab_h = h - 0.3
    m.box(T, -w / 2, w / 2, 0.03, cab_h, -d / 2, d / 2)
    m.box(grille, -w / 2 + 0.03, w / 2 - 0.03, 0.06, cab_h - 0.03, d / 2, d / 2 + 0.004, b=0)
    for sx in (-1, 1):
        for sy in (0, 1):
            r = 0.115
            x, y = sx * 0.14, 0.06 + (cab_h - 0.09) * (0.27 + 0.46 * sy)
            m.rod(BLACK_MATT, (x, y, d / 2 + 0.003), (x, y, d / 2 + 0.006), r, n=m.seg(12, 24))
        caster(m, sx * (w / 2 - 0.06), -d / 2 + 0.06, 0.03)
        caster(m, sx * (w / 2 - 0.06), d / 2 - 0.06, 0.03)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, cab_h + 0.02, h, -d / 2 + 0.05, d / 2 - 0.02)
    m.box(Mat("#9aa0a6", metal=0.7, rough=0.35), -w / 2 + 0.04, w / 2 - 0.04, cab_h + 0.06, h - 0.04, d / 2 - 0.02, d / 2, b=0)
    for k in range(8):
        m.rod(BLACK, (-w / 2 + 0.09 + k * 0.06, cab_h + 0.15, d / 2), (-w / 2 + 0.09 + k * 0.06, cab_h + 0.15, d / 2 + 0.02), 0.011,
              n=m.seg(6, 10))
    m.box(BLACK, -w / 2 + 0.03, -w / 2 + 0.05, cab_h, cab_h + 0.02, -d / 2 + 0.05, d / 2 - 0.02, b=0)


@model("drums")
def drums(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.2)
    skin = Mat("#efe9dc", rough=0.7)
    n = m.seg(12, 28)

    def drum(x, y, z, r, depth, axis=(0, 1, 0)):
        g = lathe([(0, 0), (r, 0), (r, depth), (0, depth)], n)
        s1 = lathe([(0, depth), (r * 0.97, depth), (r * 0.97, depth + 0.003), (0, depth + 0.003)], n)
        for q in (g, s1):
            q.move(0, -depth / 2, 0).orient(axis).move(x, y, z)
        m.add(T, g)
        m.add(skin, s1)
        m.torus(CHROME, 0, 0, 0, r, 0.006, n=n, m=4) if False else None

    def cymbal(x, y, z, r, stand_h):
        m.tube(CHROME, [(x, 0, z), (x, y, z)], 0.01)
        for k in range(3):
            a = math.radians(90 + 120 * k)
            m.rod(CHROME, (x, 0.35, z), (x + 0.25 * math.cos(a), 0, z + 0.25 * math.sin(a)), 0.008)
        m.lathe(GOLD, [(0, 0.02), (r * 0.15, 0.015), (r, 0), (r, 0.004), (r * 0.15, 0.02), (0, 0.026)], x, y, z, n=n)
        del stand_h
    # Kick drum lying on its side, head toward the audience (+z).
    kick_r = 0.28
    drum(0, kick_r + 0.02, 0.15, kick_r, 0.42, axis=(0, 0, 1))
    for sx in (-1, 1):
        m.rod(CHROME, (sx * 0.2, 0.15, 0.3), (sx * 0.3, 0, 0.38), 0.01)
    # Toms on the kick, floor tom, snare.
    drum(-0.15, 0.75, 0.05, 0.13, 0.2, axis=(0, 0.9, 0.45))
    drum(0.17, 0.75, 0.05, 0.15, 0.22, axis=(0, 0.9, 0.45))
    m.rod(CHROME, (0, 0.6, 0.1), (0, 0.7, 0.05), 0.012)
    drum(0.55, 0.5, -0.3, 0.2, 0.35)
    for k in range(3):
        a = math.radians(45 + 120 * k)
        m.rod(CHROME, (0.55 + 0.2 * math.cos(a), 0.35, -0.3 + 0.2 * math.sin(a)), (0.55 + 0.26 * math.cos(a), 0, -0.3 + 0.26 * math.sin(a)), 0.008)
    drum(-0.45, 0.62, -0.3, 0.17, 0.14)
    m.tube(CHROME, [(-0.45, 0, -0.3), (-0.45, 0.55, -0.3)], 0.01)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(CHROME, (-0.45, 0.3, -0.3), (-0.45 + 0.2 * math.cos(a), 0, -0.3 + 0.2 * math.sin(a)), 0.008)
    # Hi-hat, crash and ride.
    cymbal(-0.75, 0.85, -0.2, 0.18, 0.85)
    m.lathe(GOLD, [(0, 0.0), (0.18, -0.01), (0.18, -0.006), (0, 0.004)], -0.75, 0.82, -0.2, n=n)
    cymbal(-0.5, h - 0.05, 0.35, 0.22, h)
    cymbal(0.75, h - 0.15, 0.2, 0.25, h)
    # Throne behind.
    m.cyl(BLACK, 0, 0.45, -d / 2 + 0.2, 0.17, 0.1, n=n)
    m.tube(CHROME, [(0, 0, -d / 2 + 0.2), (0, 0.45, -d / 2 + 0.2)], 0.015)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(CHROME, (0, 0.2, -d / 2 + 0.2), (0.2 * math.cos(a), 0, -d / 2 + 0.2 + 0.2 * math.sin(a)), 0.01)
    # A carpet under the kit defines the footprint.
    m.box(Mat("#5a4a42", rough=1.0), -w / 2, w / 2, 0, 0.008, -d / 2, d / 2, b=0)


def guitar_body(kind, n):
    """Outline of a guitar body in the (x, y) plane: lower bout at y = 0, waist, upper bout."""
    if kind == "acoustic":
        lower, upper, waist, length = 0.2, 0.155, 0.125, 0.5
    elif kind == "bass":
        lower, upper, waist, length = 0.18, 0.14, 0.11, 0.46
    else:
        lower, upper, waist, length = 0.17, 0.135, 0.11, 0.42
    cl, cu = lower, length - upper

    def half(y):
        wl = math.sqrt(max(0.0, lower * lower - (y - cl) ** 2))
        wu = math.sqrt(max(0.0, upper * upper - (y - cu) ** 2))
        t = min(1.0, max(0.0, (y - cl) / (cu - cl)))
        wm = waist + (lower - waist) * (1 - t) ** 3 * 0.0 if cl < y < cu else 0.0
        return max(wl, wu, wm)
    ys = [length * (1 - math.cos(math.pi * k / n)) / 2 for k in range(n + 1)]
    right = [(half(y), y) for y in ys]
    left = [(-half(y), y) for y in ys[1:-1]][::-1]
    return right + left, length


@model("guitar", "bass", "acoustic")
def guitar(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    kind = m.type
    body, L = guitar_body(kind, m.seg(16, 40))
    thick = 0.1 if kind == "acoustic" else 0.045
    lean = 12
    y0 = 0.1

    def place(g):
        return g.move(0, y0, 0).rot("x", -lean).move(0, 0, 0.06)
    m.add(T, place(extrude(body, -thick / 2, thick / 2, "z", smooth=40)))
    neck_len = {"guitar": 0.45, "bass": 0.6, "acoustic": 0.45}[kind]
    m.add(WOOD_DARK, place(box(0.05, neck_len, 0.025, 0).move(0, L + neck_len / 2 - 0.05, 0.01)))
    m.add(WOOD_DARK, place(box(0.08, 0.17, 0.02, 0).move(0, L + neck_len + 0.03, 0.0)))
    if kind == "acoustic":
        m.add(BLACK, place(cylinder(0.045, 0.002, m.seg(12, 24)).rot("x", 90).move(0, L * 0.62, thick / 2)))
        m.add(WOOD_DARK, place(box(0.1, 0.02, 0.006, 0).move(0, L * 0.28, thick / 2 + 0.003)))
    else:
        m.add(WHITE, place(box(0.12, 0.15, 0.004, 0).move(0.02, L * 0.45, thick / 2 + 0.002)))
        for k in range(2):
            m.add(BLACK, place(box(0.08, 0.02, 0.006, 0).move(0, L * 0.3 + k * 0.09, thick / 2 + 0.004)))
    # A-frame stand.
    for sx in (-1, 1):
        m.rod(BLACK, (sx * 0.15, 0, 0.16), (sx * 0.1, 0.12, 0.07), 0.008)
        m.rod(BLACK, (sx * 0.12, 0, -0.16), (0, 0.65, -0.1), 0.008)
    m.rod(BLACK, (-0.12, 0.12, 0.08), (0.12, 0.12, 0.08), 0.008)
    m.rod(BLACK, (0, 0.65, -0.1), (0, 0.88, -0.08), 0.008)


@model("pedalboard")
def pedalboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    poly = [(d / 2, 0), (d / 2, 0.025), (-d / 2, h * 0.45), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    cols = [Mat("#e53935", rough=0.4), Mat("#fbc02d", rough=0.4), Mat("#43a047", rough=0.4), Mat("#1e88e5", rough=0.4)]
    for k in range(4):
        x = -w / 2 + 0.08 + k * (w - 0.16) / 3
        z = 0.03 if k % 2 else -0.06
        y = 0.025 + (h * 0.45 - 0.025) * (d / 2 - z) / d
        m.box(cols[k], x - 0.035, x + 0.035, y, y + 0.05, z - 0.06, z + 0.06)
        m.cyl(CHROME, x, y + 0.05, z + 0.03, 0.008, 0.01, n=m.seg(6, 10))
    m.box(GREY, -w / 2 + 0.03, -w / 2 + 0.12, 0.0, h, -d / 2 + 0.03, d / 2 - 0.03) if False else None
    m.cyl(BLACK, w / 2 - 0.05, 0, -0.1, 0.03, h, n=m.seg(6, 10))


@model("piano")
def piano(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.15)
    key_y = 0.72
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, -d / 2 + 0.32)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, key_y + 0.08, -d / 2 + 0.3, d / 2 - 0.02)
        m.box(T, sx * (w / 2 - 0.05) - 0.03, sx * (w / 2 - 0.05) + 0.03, 0, 0.6, d / 2 - 0.07, d / 2)
    m.box(WHITE, -w / 2 + 0.06, w / 2 - 0.06, key_y, key_y + 0.03, -d / 2 + 0.32, d / 2 - 0.1)
    keys(m, -w / 2 + 0.06, w / 2 - 0.06, key_y + 0.03, d / 2 - 0.25, d / 2 - 0.1)
    m.box(T, -w / 2 + 0.06, w / 2 - 0.06, key_y - 0.08, key_y, -d / 2 + 0.3, d / 2 - 0.08)
    m.box(T, -w / 2, w / 2, key_y + 0.15, key_y + 0.2, -d / 2 + 0.3, -d / 2 + 0.36)
    m.box(BRASS, -0.2, 0.2, 0.08, 0.1, -d / 2 + 0.32, -d / 2 + 0.42)


def keys(m, x0, x1, y, z0, z1):
    """Black keys on a white keyboard surface (in groups of 2 and 3)."""
    octave = 0.165
    n = int((x1 - x0) / octave)
    if not m.studio:
        m.box(BLACK, x0, x1, y, y + 0.002, z0 - 0.002, z0, b=0)
        for k in range(n):
            xx = x0 + k * octave
            for off in (0.02, 0.045, 0.09, 0.113, 0.137):
                m.box(BLACK, xx + off - 0.006, xx + off + 0.006, y, y + 0.012, z0 - 0.09, z0, b=0) if False else None
            m.box(BLACK, xx + 0.015, xx + 0.05, y, y + 0.012, z0 - 0.09, z0 - 0.01, b=0)
            m.box(BLACK, xx + 0.085, xx + 0.14, y, y + 0.012, z0 - 0.09, z0 - 0.01, b=0)
        return
    for k in range(n):
        xx = x0 + k * octave
        for off in (0.02, 0.045, 0.09, 0.113, 0.137):
            m.box(BLACK, xx + off - 0.006, xx + off + 0.006, y, y + 0.012, z0 - 0.09, z0 - 0.005, b=0)
    del z1


@model("keyboard")
def keyboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    ky = h - 0.12
    # X stand.
    for sx in (-1, 1):
        x = sx * 0.35
        m.rod(BLACK, (x, 0, -0.18), (x, ky - 0.02, 0.15), 0.014, n=4)
        m.rod(BLACK, (x, 0, 0.18), (x, ky - 0.02, -0.15), 0.014, n=4)
        m.rod(RUBBER, (x, 0.01, -0.22), (x, 0.01, -0.14), 0.012)
        m.rod(RUBBER, (x, 0.01, 0.14), (x, 0.01, 0.22), 0.012)
        m.rod(BLACK, (x, ky - 0.02, -0.15), (x, ky - 0.02, 0.15), 0.012, n=4)
    m.rod(BLACK, (-0.35, ky * 0.5, 0), (0.35, ky * 0.5, 0), 0.01)
    m.box(T, -w / 2, w / 2, ky, h, -0.14, d / 2 - 0.06)
    m.box(WHITE, -w / 2 + 0.1, w / 2 - 0.05, h - 0.03, h - 0.005, -0.0, d / 2 - 0.06)
    keys(m, -w / 2 + 0.1, w / 2 - 0.05, h - 0.005, d / 2 - 0.11, d / 2 - 0.06)
    m.box(SCREEN_ON, -0.1, 0.1, h, h + 0.001, -0.12, -0.05, b=0)


@model("grandpiano")
def grandpiano(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.12)
    n = m.seg(10, 24)
    # Outline seen from above: straight left side, curved right (bass at left), keyboard at +z.
    outline = [(-w / 2, d / 2 - 0.3), (w / 2, d / 2 - 0.3)]
    for k in range(n + 1):
        t = k / n
        z = d / 2 - 0.3 - t * (d - 0.3)
        x = w / 2 - (w * 0.55) * (math.sin(t * math.pi * 0.5) ** 2) * (1 - 0.4 * t) - 0.02 * math.sin(t * math.pi)
        if k == n:
            x = -w / 2 + 0.35
        outline.append((x, z))
    outline.append((-w / 2 + 0.15, -d / 2 + 0.05))
    outline.append((-w / 2, -d / 2 + 0.35))
    poly = [(x, -z) for x, z in outline]
    body_y0, body_y1 = 0.6, 0.9
    m.ext(T, poly, body_y0, body_y1, "y", smooth=25)
    lid = extrude(poly, 0, 0.015, "y", smooth=25)
    # Lid hinged on the left side, propped open.
    lid.move(w / 2, 0, 0).rot("z", 32).move(-w / 2, body_y1, 0)
    m.add(T, lid)
    m.rod(BLACK, (w / 2 - 0.3, body_y1, -0.2), (w / 2 - 0.3, body_y1 + 0.52, -0.2), 0.01)
    # Keyboard and keybed.
    m.box(T, -w / 2, w / 2, 0.62, 0.72, d / 2 - 0.3, d / 2 - 0.03)
    m.box(WHITE, -w / 2 + 0.08, w / 2 - 0.08, 0.72, 0.74, d / 2 - 0.28, d / 2 - 0.05)
    keys(m, -w / 2 + 0.08, w / 2 - 0.08, 0.74, d / 2 - 0.2, d / 2 - 0.05)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - 0.04) - 0.04, sx * (w / 2 - 0.04) + 0.04, 0.62, 0.8, d / 2 - 0.3, d / 2 - 0.01)
    for x, z in ((-w / 2 + 0.15, d / 2 - 0.2), (w / 2 - 0.15, d / 2 - 0.2), (-w / 2 + 0.3, -d / 2 + 0.3)):
        m.cyl(T, x, 0.06, z, 0.05, 0.56, r2=0.06, n=m.seg(8, 16))
        m.cyl(BRASS, x, 0, z, 0.035, 0.06, n=m.seg(8, 16))
    m.box(BRASS, -0.15, 0.15, 0.1, 0.15, d / 2 - 0.35, d / 2 - 0.3)
    m.rod(T, (0, 0.15, d / 2 - 0.33), (0, 0.62, d / 2 - 0.33), 0.02)


@model("djcontroller", "cdj3000x", "djmixer", "turntable")
def dj_gear(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    if m.type == "cdj3000x":
        poly = [(d / 2, 0), (d / 2, h * 0.6), (-d / 2, h), (-d / 2, 0)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        slope = math.degrees(math.atan2(h * 0.4, d))
        g = cylinder(0.1, 0.012, m.seg(16, 36)).orient((0, math.cos(math.radians(slope)), math.sin(math.radians(slope))))
        m.add(Mat("#3a3d40", metal=0.6, rough=0.35), g.move(0, h * 0.72, 0.05))
        s = box(0.18, 0.004, 0.1, 0).rot("x", slope).move(0, h * 0.9, -d / 2 + 0.08)
        m.add(SCREEN_ON, s)
        for k in range(2):
            m.add(Mat("#43a047", rough=0.4), box(0.03, 0.01, 0.03, 0).rot("x", slope).move(-w / 2 + 0.04, h * 0.63 + k * 0.015, d / 2 - 0.04 - k * 0.05))
        return
    if m.type == "turntable":
        m.box(T, -w / 2, w / 2, 0.02, h * 0.45, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl(BLACK, sx * (w / 2 - 0.04), 0, sz * (d / 2 - 0.04), 0.03, 0.02, n=m.seg(8, 14))
        m.cyl(CHROME, -0.05, h * 0.45, 0, 0.15, 0.02, n=m.seg(16, 40))
        m.cyl(BLACK, -0.05, h * 0.45 + 0.02, 0, 0.148, 0.003, n=m.seg(16, 40))
        m.cyl(Mat("#c62828", rough=0.5), -0.05, h * 0.45 + 0.023, 0, 0.045, 0.001, n=m.seg(10, 20))
        m.cyl(CHROME, w / 2 - 0.06, h * 0.45, -0.1, 0.025, 0.03, n=m.seg(8, 14))
        m.rod(CHROME, (w / 2 - 0.06, h * 0.45 + 0.04, -0.1), (0.02, h * 0.45 + 0.04, 0.1), 0.005)
        # Dust cover, open at the back.
        g = box(w - 0.01, h * 0.5, 0.005, 0).move(0, h * 0.25, 0).move(0, h * 0.45, -d / 2 + 0.01)
        m.add(GLASS, g)
        return
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    if m.type == "djmixer":
        for c in range(4):
            x = -w / 2 + 0.08 + c * (w - 0.16) / 3
            m.box(BLACK, x - 0.004, x + 0.004, h, h + 0.002, 0.05, 0.15, b=0)
            m.box(LIGHT_GREY, x - 0.01, x + 0.01, h, h + 0.015, 0.08, 0.1, b=0)
            for r in range(4):
                m.cyl(LIGHT_GREY, x, h, -0.18 + r * 0.05, 0.01, 0.015, n=m.seg(6, 10))
        m.box(LIGHT_GREY, -0.03, 0.03, h, h + 0.012, d / 2 - 0.04, d / 2 - 0.02, b=0)
    else:
        for x in (-w / 2 + 0.17, w / 2 - 0.17):
            m.cyl(Mat("#3a3d40", metal=0.6, rough=0.35), x, h, 0.02, 0.11, 0.012, n=m.seg(16, 36))
            for k in range(4):
                m.box(Mat("#e53935", rough=0.4) if k % 2 else LIGHT_GREY, x - 0.09 + k * 0.045, x - 0.065 + k * 0.045, h, h + 0.006,
                      d / 2 - 0.06, d / 2 - 0.03, b=0)
        for c in range(2):
            x = -0.04 + c * 0.08
            m.box(BLACK, x - 0.004, x + 0.004, h, h + 0.002, 0.0, 0.12, b=0)
            m.box(LIGHT_GREY, x - 0.01, x + 0.01, h, h + 0.012, 0.04, 0.06, b=0)
        m.box(SCREEN_ON, -0.08, 0.08, h, h + 0.002, -d / 2 + 0.03, -d / 2 + 0.1, b=0)


# ---- stage

@model("plate")
def plate(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.7, rough=0.4)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=min(0.006, m.bev(h)))
    # Spigots for the truss chords stand up only a few mm inside the plate height budget.
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(STEEL_DARK, sx * 0.12, h * 0.9, sz * 0.12, 0.035, h * 0.1, n=m.seg(8, 16))
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(BLACK, sx * (w / 2 - 0.06), h * 0.9, sz * (d / 2 - 0.06), 0.015, h * 0.1, n=m.seg(6, 10))


@model("stage")
def stage(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    deck_t = 0.08
    m.box(Mat("#2a2a2a", rough=0.7), -w / 2, w / 2, h - deck_t, h, -d / 2, d / 2)
    m.box(ALU, -w / 2, w / 2, h - deck_t, h - deck_t + 0.02, -d / 2, d / 2, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(ALU, sx * (w / 2 - 0.08), 0, sz * (d / 2 - 0.08), 0.03, h - deck_t, n=m.seg(8, 14))
            m.cyl(STEEL_DARK, sx * (w / 2 - 0.08), 0, sz * (d / 2 - 0.08), 0.06, 0.01, n=m.seg(8, 14))
    # Pleated skirt on the front and the sides.
    n = m.seg(16, 40)
    depth = 0.015

    def skirt(length, along):
        pts = []
        for k in range(n + 1):
            t = k / n
            pts.append((-length / 2 + length * t, depth * math.sin(t * n * math.pi)))
        thick = [(u, v - 0.004) for u, v in pts]
        return pts + thick[::-1]
    g = extrude([(u, v) for u, v in skirt(w, "x")], 0, h - deck_t, "y", smooth=80)
    # (u, v) is (x, z) here: place it at the front edge.
    m.add(T, g.move(0, 0, d / 2 + 0.01))
    for sx in (-1, 1):
        g = extrude(skirt(d, "z"), 0, h - deck_t, "y", smooth=80).rot("y", 90).move(sx * (w / 2 + 0.01), 0, 0)
        m.add(T, g)


@model("lectern")
def lectern(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.05, -d / 2, d / 2)
    # Column narrowing toward the top, slanted reading desk facing the speaker at -z.
    poly = [(-w * 0.35, 0.05), (w * 0.35, 0.05), (w * 0.4, h - 0.15), (-w * 0.4, h - 0.15)]
    m.ext(T, poly, -d * 0.3, d * 0.3, "z")
    poly = [(d / 2, h - 0.15), (d / 2, h), (-d / 2, h - 0.1), (-d / 2, h - 0.15)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    m.box(Mat("#c9a13b", metal=0.8, rough=0.3), -0.12, 0.12, h * 0.55, h * 0.7, d * 0.3, d * 0.3 + 0.005, b=0)
    m.rod(BLACK, (0.15, h - 0.02, 0.1), (0.1, h + 0.0, -0.1), 0.006) if False else None


@model("rigballast")
def rigballast(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.6, rough=0.45)
    n = 3
    for k in range(n):
        y0 = h * k / n
        m.box(T, -w / 2, w / 2, y0 + 0.002, y0 + h / n - 0.002, -d / 2, d / 2)
    m.box(YELLOW, -w / 2 + 0.05, w / 2 - 0.05, h * 0.4, h * 0.6, d / 2, d / 2 + 0.003, b=0)
    for sx in (-1, 1):
        m.rod(STEEL_DARK, (sx * 0.08, h, 0), (sx * 0.08, h - 0.001, 0), 0.01) if False else None


@model("trussclamp")
def trussclamp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    # Half coupler: a hook around a tube, a bolt down to a spigot.
    m.torus(T, 0, h - 0.035, 0, 0.03, 0.008, axis="z", m=m.seg(6, 10))
    m.box(T, -0.035, 0.035, h - 0.07, h - 0.05, -0.02, 0.02)
    m.cyl(STEEL_DARK, 0, 0, 0, 0.008, h - 0.06)
    m.cyl(STEEL_DARK, 0, 0.02, 0, 0.015, 0.012, n=6)
    m.rod(BLACK, (0.03, h - 0.03, 0), (w / 2, h - 0.01, 0), 0.006)


@model("safetywire")
def safetywire(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.9, rough=0.3)
    # A steel rope lying in a flat loop with a carabiner at one end.
    m.tube(T, [(-w / 2 + 0.06, h / 2, 0), (w / 2 - 0.04, h / 2, 0)], 0.003, n=m.seg(5, 8))
    m.torus(T, -w / 2 + 0.035, h / 2, 0, 0.025, 0.003, axis="y", m=4)
    m.torus(CHROME, w / 2 - 0.025, h / 2, 0, 0.02, 0.004, axis="y", m=4)
    m.box(BLACK, 0.0, 0.03, h / 2 - 0.005, h / 2 + 0.005, -0.004, 0.004) if False else None
    m.box(BLACK, w / 2 - 0.08, w / 2 - 0.04, h / 2 - 0.006, h / 2 + 0.006, -0.006, 0.006)
    m.box(BLACK, -w / 2 + 0.06, -w / 2 + 0.1, h / 2 - 0.006, h / 2 + 0.006, -0.006, 0.006)
    m.box(T, -0.001, 0.001, 0, h, -d / 2, d / 2, b=0) if False else None


@model("stagetrailer")
def stagetrailer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    deck = 1.2
    trailer_chassis(m, w - 1.5, d * 0.3, deck - 0.1, axles=2, wheel_r=0.4)
    # Deck folded out to the full width; stage opens toward +z.
    m.box(Mat("#2a2a2a", rough=0.7), -w / 2 + 0.75, w / 2 - 0.25, deck - 0.15, deck, -d / 2 + 0.5, d / 2)
    m.box(T, -w / 2 + 0.75, w / 2 - 0.25, deck - 0.45, deck - 0.15, d / 2 - 0.05, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * (w / 2 - 0.6), sz * (d / 2 - 0.3)
            m.rod(STEEL, (x, 0, z), (x, deck - 0.15, z), 0.05)
            m.cyl(STEEL_DARK, x, 0, z, 0.12, 0.03)
    # Back wall and the roof raised on four corner towers.
    m.box(T, -w / 2 + 0.75, w / 2 - 0.25, deck, h - 0.5, -d / 2 + 0.5, -d / 2 + 0.62)
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * (w / 2 - 0.5), sz * (d / 2 - 0.3) if sz < 0 else d / 2 - 0.3
            m.box(GREY, x - 0.1, x + 0.1, deck, h - 0.45, z - 0.1, z + 0.1)
    poly = [(-d / 2 + 0.2, h - 0.5), (d / 2, h - 0.5), (d / 2, h - 0.4), (0, h), (-d / 2 + 0.2, h - 0.3)]
    m.ext(T, poly, -w / 2 + 0.3, w / 2, "x")
    for k in range(6):
        x = -w / 2 + 1 + k * (w - 2) / 5
        m.box(BLACK, x - 0.15, x + 0.15, h - 0.8, h - 0.55, d / 2 - 0.6, d / 2 - 0.3)
    m.box(ASPHALT, -w / 2, -w / 2 + 0.75, 0.3, 0.35, -0.3, 0.3) if False else None


@model("circletruss")
def circletruss(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    R = w / 2 - 0.145
    n = m.seg(24, 48)
    rr = m.seg(4, 6)
    chords = [(-0.12, -0.12), (-0.12, 0.12), (0.12, -0.12), (0.12, 0.12)]
    for a, b in chords:
        m.torus(T, 0, h / 2 + a, 0, R + b, 0.024, n=n, m=rr)
    # Lacing: verticals and diagonals in each bay.
    bays = m.seg(12, 24)
    for k in range(bays):
        a0 = 2 * math.pi * k / bays
        a1 = 2 * math.pi * (k + 1) / bays
        for b in (-0.12, 0.12):
            p0 = ((R + b) * math.cos(a0), h / 2 - 0.12, (R + b) * math.sin(a0))
            p1 = ((R + b) * math.cos(a1), h / 2 + 0.12, (R + b) * math.sin(a1))
            m.rod(T, p0, p1, 0.008, n=4 if not m.studio else 6, caps=False)
        for y in (h / 2 - 0.12, h / 2 + 0.12):
            p0 = ((R - 0.12) * math.cos(a0), y, (R - 0.12) * math.sin(a0))
            p1 = ((R + 0.12) * math.cos(a1), y, (R + 0.12) * math.sin(a1))
            m.rod(T, p0, p1, 0.008, n=4 if not m.studio else 6, caps=False)


@model("chainmotor")
def chainmotor(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    # Hook on top, motor body, chain bag and chain down to a lower hook.
    m.torus(CHROME, 0, h - 0.04, 0, 0.03, 0.008, axis="z", m=m.seg(5, 8))
    m.box(T, -0.1, 0.1, h - 0.3, h - 0.07, -0.1, 0.1)
    m.rod(T, (-w / 2, h - 0.2, 0), (w / 2, h - 0.2, 0), 0.07, n=m.seg(10, 20))
    m.lathe(FABRIC_DARK, [(0, 0.18), (0.06, 0.18), (0.09, 0.28), (0.09, h - 0.3), (0, h - 0.3)], 0.0, 0, -0.03, n=m.seg(8, 16)) if False else \
        m.lathe(FABRIC_DARK, [(0, h * 0.3), (0.07, h * 0.3), (0.09, h * 0.4), (0.09, h - 0.3), (0, h - 0.3)], 0.1, 0, 0.0, n=m.seg(8, 16))
    m.rod(CHAIN, (-0.05, h - 0.3, 0), (-0.05, 0.08, 0), 0.008, n=4)
    m.torus(CHROME, -0.05, 0.04, 0, 0.028, 0.007, axis="z", m=m.seg(5, 8))


@model("molton")
def molton(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=1.0)
    # Curtain with vertical waves, hanging from a pipe.
    n = m.seg(24, 60)
    waves = max(6, int(w / 0.25))
    amp = d / 2 - 0.004
    pts = []
    for k in range(n + 1):
        x = -w / 2 + w * k / n
        pts.append((x, amp * math.sin(2 * math.pi * waves * k / n)))
    back = [(x, z - 0.003) for x, z in pts]
    g = extrude([(x, -z) for x, z in pts + back[::-1]], 0, h - 0.03, "y", smooth=80)
    m.add(T, g)
    m.box(ALU, -w / 2, w / 2, h - 0.03, h, -0.012, 0.012, b=0)


# ---- power and cables

@model("generator")
def generator(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.2)
    m.box(STEEL_DARK, -w / 2, w / 2, 0, 0.15, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.15, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, h - 0.05, h, -d / 2 + 0.05, d / 2 - 0.05)
    # Doors, louvres, the control panel, the exhaust and lifting eye.
    for k in range(3):
        x0 = -w / 2 + 0.1 + k * (w - 0.2) / 3
        m.box(T, x0 + 0.02, x0 + (w - 0.2) / 3 - 0.02, 0.25, h - 0.2, d / 2 - 0.02, d / 2, b=0.005 if m.studio else 0)
        m.box(BLACK, x0 + (w - 0.2) / 3 - 0.1, x0 + (w - 0.2) / 3 - 0.06, 1.0, 1.06, d / 2, d / 2 + 0.02, b=0)
    for k in range(6):
        y = 0.35 + k * 0.18
        m.box(BLACK_MATT, -w / 2 + 0.02, -w / 2 + 0.021 - 0.0, y, y + 0.1, -d / 2 + 0.15, d / 2 - 0.15, b=0) if False else \
            m.box(BLACK_MATT, -w / 2 + 0.01, -w / 2 + 0.02, y, y + 0.1, -d / 2 + 0.15, d / 2 - 0.15, b=0)
    m.box(GLASS_DARK, w / 2 - 0.7, w / 2 - 0.3, 1.1, 1.4, d / 2, d / 2 + 0.01, b=0)
    m.cyl(STEEL_DARK, w / 2 - 0.5, h - 0.05, -0.2, 0.06, 0.05)
    m.box(YELLOW, -0.4, 0.4, h - 0.2, h - 0.1, d / 2, d / 2 + 0.005, b=0) if False else None


@model("cablemat", "cablebridge")
def cable_protector(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    if m.type == "cablemat":
        # A flat rubber mat with a raised middle strip over the cables.
        poly = [(-d / 2, 0), (d / 2, 0), (d / 2, h * 0.4), (0.1, h * 0.4), (0.06, h), (-0.06, h), (-0.1, h * 0.4), (-d / 2, h * 0.4)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        return
    # Cable bridge: a ramp profile across z with five channels, yellow lid, black ramps.
    poly_ramp = [(-d / 2, 0), (-d / 2 + 0.2, h), (d / 2 - 0.2, h), (d / 2, 0)]
    m.ext(BLACK_MATT, poly_ramp, -w / 2, w / 2, "x")
    m.box(T, -w / 2, w / 2, h - 0.003, h, -d / 2 + 0.2, d / 2 - 0.2, b=0)
    if m.studio:
        for k in range(8):
            z = -d / 2 + 0.03 + k * 0.02
            for s in (-1, 1):
                zz = s * z
                y = h * (d / 2 - abs(zz)) / 0.2
                m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, y - 0.004, y, zz - 0.004, zz + 0.004, b=0) if False else None


@model("powerdistributor")
def powerdistributor(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    m.box(BLACK_MATT, -w / 2, w / 2, 0, 0.08, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.01, w / 2 - 0.01, 0.08, h, -d / 2 + 0.01, d / 2 - 0.01)
    # CEE sockets in a row and a lid.
    for k in range(3):
        x = -w / 2 + 0.1 + k * (w - 0.2) / 2
        m.rod(Mat("#c62828" if k == 0 else "#1e88e5", rough=0.5), (x, 0.3, d / 2 - 0.01), (x, 0.3, d / 2 + 0.04), 0.035, n=m.seg(8, 14))
    m.box(GLASS, -w / 2 + 0.04, w / 2 - 0.04, 0.45, h - 0.05, d / 2 - 0.01, d / 2 + 0.01, b=0)
    m.box(LIGHT_GREY, -w / 2 + 0.06, w / 2 - 0.06, 0.5, h - 0.1, d / 2 - 0.012, d / 2 - 0.01, b=0)
    for k in range(6):
        m.box(BLACK, -w / 2 + 0.08 + k * 0.055, -w / 2 + 0.11 + k * 0.055, 0.6, 0.7, d / 2 - 0.01, d / 2, b=0)
    for sx in (-1, 1):
        m.box(BLACK, sx * (w / 2 - 0.02) - 0.015, sx * (w / 2 - 0.02) + 0.015, h - 0.08, h - 0.02, -0.1, 0.1)


# ---- logistics and vehicles

@model("europallet")
def europallet(m):
    pallet(m, m.T(rough=0.85), m.w, m.h, m.d)


@model("palletbox", "meshbox")
def palletbox(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6, metal=0.3 if m.type == "meshbox" else 0.0)
    if m.type == "palletbox":
        # Plastic box on integrated runners.
        for sz in (-1, 0, 1):
            m.box(T, -w / 2, w / 2, 0, 0.14, sz * (d / 2 - 0.06) - 0.06, sz * (d / 2 - 0.06) + 0.06)
        m.box(T, -w / 2, w / 2, 0.14, h, -d / 2, d / 2)
        for k in range(3):
            y = 0.25 + k * (h - 0.3) / 3
            m.box(T, -w / 2 - 0.008, w / 2 + 0.008, y, y + 0.03, -d / 2 - 0.008, d / 2 + 0.008)
        return
    # Mesh box: steel frame with wire mesh walls and feet.
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.04) - 0.04, sx * (w / 2 - 0.04) + 0.04, 0, 0.15, sz * (d / 2 - 0.04) - 0.04, sz * (d / 2 - 0.04) + 0.04)
            m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, 0.15, h, sz * (d / 2 - 0.02) - 0.02, sz * (d / 2 - 0.02) + 0.02)
    m.box(T, -w / 2, w / 2, 0.12, 0.17, -d / 2, d / 2)
    m.box(Mat("#6f6f6f", metal=0.5, rough=0.5), -w / 2 + 0.02, w / 2 - 0.02, 0.17, 0.19, -d / 2 + 0.02, d / 2 - 0.02, b=0)
    mesh_walls(m, T, w, d, 0.17, h, spacing=0.1 if not m.studio else 0.05)


def mesh_walls(m, mat, w, d, y0, y1, spacing=0.1, r=0.003):
    """Wire mesh on the four sides of a box, with a top rim."""
    for sz in (-1, 1):
        z = sz * (d / 2 - 0.01)
        m.rod(mat, (-w / 2, y1 - 0.01, z), (w / 2, y1 - 0.01, z), 0.01, n=4)
        nx = int(w / spacing)
        for k in range(1, nx):
            x = -w / 2 + w * k / nx
            m.rod(mat, (x, y0, z), (x, y1, z), r, n=4, caps=False)
        ny = int((y1 - y0) / spacing)
        for k in range(1, ny):
            y = y0 + (y1 - y0) * k / ny
            m.rod(mat, (-w / 2, y, z), (w / 2, y, z), r, n=4, caps=False)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.01)
        m.rod(mat, (x, y1 - 0.01, -d / 2), (x, y1 - 0.01, d / 2), 0.01, n=4)
        nz = int(d / spacing)
        for k in range(1, nz):
            z = -d / 2 + d * k / nz
            m.rod(mat, (x, y0, z), (x, y1, z), r, n=4, caps=False)
        ny = int((y1 - y0) / spacing)
        for k in range(1, ny):
            y = y0 + (y1 - y0) * k / ny
            m.rod(mat, (x, y, -d / 2), (x, y, d / 2), r, n=4, caps=False)


@model("rollcontainer")
def rollcontainer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.6, rough=0.4)
    m.box(T, -w / 2, w / 2, 0.1, 0.15, -d / 2, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            caster(m, sx * (w / 2 - 0.06), sz * (d / 2 - 0.06), 0.05)
    # Mesh on the back and the two sides, open front; one shelf.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.01)
        for sz in (-1, 1):
            m.rod(T, (x, 0.15, sz * (d / 2 - 0.01)), (x, h, sz * (d / 2 - 0.01)), 0.012)
        m.rod(T, (x, h - 0.01, -d / 2), (x, h - 0.01, d / 2), 0.01)
        for k in range(1, 8):
            z = -d / 2 + d * k / 8
            m.rod(T, (x, 0.15, z), (x, h, z), 0.004, n=4, caps=False)
        for k in range(1, 10):
            y = 0.15 + (h - 0.15) * k / 10
            m.rod(T, (x, y, -d / 2), (x, y, d / 2), 0.004, n=4, caps=False)
    for k in range(1, 8):
        x = -w / 2 + w * k / 8
        m.rod(T, (x, 0.15, -d / 2 + 0.01), (x, h, -d / 2 + 0.01), 0.004, n=4, caps=False)
    m.box(T, -w / 2, w / 2, h * 0.55, h * 0.55 + 0.02, -d / 2, d / 2)


@model("flightcase")
def flightcase(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    m.box(T, -w / 2 + 0.01, w / 2 - 0.01, 0.08, h - 0.01, -d / 2 + 0.01, d / 2 - 0.01)
    # Aluminium edge profiles and ball corners.
    e = 0.02
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(ALU, sx * (w / 2 - e / 2) - e / 2, sx * (w / 2 - e / 2) + e / 2, 0.08, h, sz * (d / 2 - e / 2) - e / 2, sz * (d / 2 - e / 2) + e / 2, b=0)
    for y in (0.08, h - e, h * 0.75):
        for sz in (-1, 1):
            m.box(ALU, -w / 2, w / 2, y, y + e, sz * (d / 2 - e / 2) - e / 2, sz * (d / 2 - e / 2) + e / 2, b=0)
        for sx in (-1, 1):
            m.box(ALU, sx * (w / 2 - e / 2) - e / 2, sx * (w / 2 - e / 2) + e / 2, y, y + e, -d / 2, d / 2, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.sphere(CHROME, sx * (w / 2 - 0.01), h - 0.01, sz * (d / 2 - 0.01), 0.025, n=m.seg(6, 10))
            caster(m, sx * (w / 2 - 0.08), sz * (d / 2 - 0.08), 0.04)
    for sx in (-1, 1):
        m.box(CHROME, sx * w / 2 - 0.01 * sx - 0.005, sx * w / 2 - 0.01 * sx + 0.005, h * 0.55, h * 0.65, -0.08, 0.08, b=0)
        m.box(CHROME, -0.2 + sx * 0.15, -0.16 + sx * 0.15, h * 0.72, h * 0.78, d / 2, d / 2 + 0.01, b=0)


@model("transportcart", "servingcart")
def cart(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.5 if m.type == "servingcart" else 0.2, rough=0.45)
    if m.type == "transportcart":
        m.box(T, -w / 2 + 0.02, w / 2 - 0.1, 0.15, 0.2, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                caster(m, sx * (w / 2 - 0.15), sz * (d / 2 - 0.08), 0.06)
        m.tube(BLACK, [(w / 2 - 0.06, 0.2, -d / 2 + 0.03), (w / 2 - 0.03, h, -d / 2 + 0.03), (w / 2 - 0.03, h, d / 2 - 0.03),
                       (w / 2 - 0.06, 0.2, d / 2 - 0.03)], 0.015, round_=0.05)
        m.box(Mat("#2f2f2f", rough=0.9), -w / 2 + 0.03, w / 2 - 0.11, 0.2, 0.21, -d / 2 + 0.01, d / 2 - 0.01, b=0)
        return
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(INOX, (sx * (w / 2 - 0.05), 0.08, sz * (d / 2 - 0.03)), (sx * (w / 2 - 0.05), h - 0.05, sz * (d / 2 - 0.03)), 0.012)
            caster(m, sx * (w / 2 - 0.05), sz * (d / 2 - 0.03), 0.04)
    for y in (0.12, 0.45, h - 0.08):
        m.box(T, -w / 2 + 0.03, w / 2 - 0.03, y, y + 0.03, -d / 2 + 0.01, d / 2 - 0.01)
    for sx in (-1, 1):
        m.tube(INOX, [(sx * (w / 2 - 0.05), h - 0.05, -d / 2 + 0.03), (sx * (w / 2), h, -d / 2 + 0.06), (sx * (w / 2), h, d / 2 - 0.06),
                      (sx * (w / 2 - 0.05), h - 0.05, d / 2 - 0.03)], 0.01) if False else None
    m.tube(INOX, [(w / 2 - 0.05, h - 0.05, -d / 2 + 0.05), (w / 2, h, -d / 2 + 0.08), (w / 2, h, d / 2 - 0.08), (w / 2 - 0.05, h - 0.05, d / 2 - 0.05)],
           0.012, round_=0.03)
    for k in range(3):
        m.cyl(WHITE, -0.2 + k * 0.2, 0.48, 0, 0.11, 0.02, n=m.seg(10, 20))


@model("palletjack")
def palletjack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    fork_l = w - 0.35
    for sz in (-1, 1):
        z = sz * 0.17
        m.box(T, -w / 2, -w / 2 + fork_l, 0.05, 0.085, z - 0.08, z + 0.08)
        m.rod(TYRE, (-w / 2 + 0.08, 0.035, z - 0.05), (-w / 2 + 0.08, 0.035, z + 0.05), 0.035, n=m.seg(8, 14))
    x0 = -w / 2 + fork_l
    m.box(T, x0 - 0.04, x0 + 0.1, 0.05, 0.35, -d / 2 + 0.05, d / 2 - 0.05)
    m.cyl(CHROME, x0 + 0.08, 0.1, 0, 0.04, 0.3)
    m.rod(TYRE, (x0 + 0.1, 0.08, -0.06), (x0 + 0.1, 0.08, 0.06), 0.08, n=m.seg(10, 18))
    # Tiller handle leaning back toward +x.
    top = (w / 2 - 0.08, h - 0.08, 0)
    m.rod(T, (x0 + 0.08, 0.4, 0), top, 0.02)
    m.tube(BLACK, [(top[0], top[1], -0.15), (top[0] + 0.06, top[1] + 0.08, -0.12), (top[0] + 0.06, top[1] + 0.08, 0.12),
                   (top[0], top[1], 0.15)], 0.015, round_=0.04)
    m.rod(T, (top[0], top[1], -0.15), (top[0], top[1], 0.15), 0.015)


@model("handtruck")
def handtruck(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    # Upright frame leaning back, toe plate at the front (+z), wheels at the back.
    for sx in (-1, 1):
        x = sx * 0.18
        m.tube(T, [(x, 0.02, d / 2 - 0.12), (x, h - 0.15, -d / 2 + 0.15), (x * 0.9, h, -d / 2 + 0.05)], 0.015)
        wheel(m, sx * (w / 2 - 0.05), 0.12, -d / 2 + 0.12, 0.12, 0.06, axis="x")
    for k in range(4):
        t = 0.2 + k * 0.2
        y = 0.02 + (h - 0.15 - 0.02) * t
        z = d / 2 - 0.12 - (d - 0.27) * t
        m.rod(T, (-0.18, y, z), (0.18, y, z), 0.01)
    m.box(STEEL, -0.2, 0.2, 0, 0.01, d / 2 - 0.2, d / 2)
    m.rod(STEEL_DARK, (-w / 2 + 0.05, 0.12, -d / 2 + 0.12), (w / 2 - 0.05, 0.12, -d / 2 + 0.12), 0.012)
    m.rod(BLACK, (-0.16, h - 0.005, -d / 2 + 0.05), (0.16, h - 0.005, -d / 2 + 0.05), 0.016)


@model("loadingramp")
def loadingramp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8, metal=0.3)
    # Platform at the back, a ramp down toward +z.
    plat = d * 0.4
    m.box(T, -w / 2, w / 2, h - 0.1, h, -d / 2, -d / 2 + plat)
    poly = [(-d / 2 + plat, h), (d / 2, 0.0), (d / 2, 0.03), (-d / 2 + plat, h)]
    poly = [(-d / 2 + plat, h - 0.1), (-d / 2 + plat, h), (d / 2, 0.03), (d / 2, 0.0)]
    m.ext(T, poly, -w / 2 + 0.3, w / 2 - 0.3, "x")
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(STEEL_DARK, sx * (w / 2 - 0.1) - 0.06, sx * (w / 2 - 0.1) + 0.06, 0, h - 0.1, -d / 2 + 0.05 + (0 if sz < 0 else plat - 0.15),
                  -d / 2 + 0.17 + (0 if sz < 0 else plat - 0.15))
        handrail(m, YELLOW, [(sx * (w / 2 - 0.05), h, -d / 2 + 0.05), (sx * (w / 2 - 0.05), h, -d / 2 + plat)], post_h=1.0 - 0.0, every=0.8) if False else None
    m.box(YELLOW, -w / 2, w / 2, h - 0.1, h, -d / 2 + plat - 0.02, -d / 2 + plat, b=0)


@model("storagecontainer", "coldtrailer")
def container(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.55, metal=0.4)
    if m.type == "coldtrailer":
        body_y = 0.6
        trailer_chassis(m, w - 1.2, d, body_y, axles=1, wheel_r=0.3)
        m.box(T, -w / 2 + 1.0, w / 2, body_y, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
        m.box(LIGHT_GREY, -w / 2 + 1.0, w / 2, h - 0.05, h, -d / 2, d / 2)
        m.box(LIGHT_GREY, w / 2 - 0.9, w / 2 - 0.1, body_y + 0.1, h - 0.2, d / 2 - 0.02, d / 2, b=0)
        for y in (body_y + 0.5, h - 0.6):
            m.box(CHROME, w / 2 - 0.3, w / 2 - 0.15, y, y + 0.04, d / 2, d / 2 + 0.04, b=0)
        m.box(Mat("#37474f", rough=0.5), -w / 2 + 1.0, -w / 2 + 1.4, h - 0.7, h - 0.15, -0.4, 0.4) if False else None
        m.box(DARK, -w / 2 + 0.6, -w / 2 + 1.0, h - 0.75, h - 0.15, -0.5, 0.5)
        return
    # ISO container: corrugated walls, corner posts, doors at +x.
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.05, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
    n = int(w / (0.3 if m.studio else 0.6))
    for sz in (-1, 1):
        for k in range(n):
            x = -w / 2 + 0.15 + (w - 0.3) * (k + 0.5) / n
            m.box(T, x - 0.07, x + 0.07, 0.12, h - 0.12, sz * (d / 2 - 0.01) - 0.01, sz * (d / 2 - 0.01) + 0.01, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.08) - 0.08, sx * (w / 2 - 0.08) + 0.08, 0, h, sz * (d / 2 - 0.08) - 0.08, sz * (d / 2 - 0.08) + 0.08)
        for y in (0, h - 0.12):
            m.box(T, -w / 2, w / 2, y, y + 0.12, sx * (d / 2 - 0.06) - 0.06, sx * (d / 2 - 0.06) + 0.06)
    for sz in (-1, 1):
        for k in range(4):
            z = sz * (0.15 + k * 0.25)
            m.rod(STEEL, (w / 2 + 0.005, 0.15, z), (w / 2 + 0.005, h - 0.15, z), 0.015)
    m.box(Mat("#f2f2f2", rough=0.6), -w / 2 + 0.5, -w / 2 + 1.6, h - 0.6, h - 0.35, d / 2, d / 2 + 0.003, b=0)


def vehicle_body(m, mat, length, width, sections, y_shift=0.0, smooth=25):
    """A body from side-profile points (x, y) extruded across the width, edges chamfered in studio."""
    poly = sections
    g = extrude(poly, -width / 2, width / 2, "z", smooth=smooth)
    m.add(mat, g.move(0, y_shift, 0))
    del length


def car_glass(m, pts, z0, z1, mat=GLASS_DARK):
    m.ext(mat, pts, z0, z1, "z")


@model("forklift")
def forklift(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    # Forks toward +x, counterweight at -x.
    bx0, bx1 = -w / 2 + 0.1, w / 2 - 1.3
    m.box(T, bx0, bx1, 0.25, 1.0, -d / 2 + 0.1, d / 2 - 0.1)
    m.box(T, bx0 - 0.1, bx0 + 0.5, 0.2, 1.1, -d / 2 + 0.05, d / 2 - 0.05)
    m.box(BLACK, bx0 + 0.7, bx0 + 1.1, 1.0, 1.15, -0.25, 0.25)
    wheel(m, bx1 - 0.1, 0.3, -d / 2 + 0.15, 0.3, 0.22)
    wheel(m, bx1 - 0.1, 0.3, d / 2 - 0.15, 0.3, 0.22)
    wheel(m, bx0 + 0.35, 0.25, -d / 2 + 0.15, 0.25, 0.2)
    wheel(m, bx0 + 0.35, 0.25, d / 2 - 0.15, 0.25, 0.2)
    # Overhead guard.
    for x in (bx0 + 0.3, bx1 - 0.05):
        for sz in (-1, 1):
            m.rod(BLACK, (x, 1.0, sz * (d / 2 - 0.2)), (x + (0.1 if x > 0 else 0), h - 0.05, sz * (d / 2 - 0.2)), 0.03, n=4)
    m.box(BLACK, bx0 + 0.25, bx1 + 0.1, h - 0.08, h, -d / 2 + 0.15, d / 2 - 0.15)
    # Mast and forks.
    for sz in (-1, 1):
        m.box(STEEL_DARK, bx1 + 0.05, bx1 + 0.15, 0.1, h - 0.1, sz * 0.3 - 0.04, sz * 0.3 + 0.04)
        m.box(STEEL_DARK, bx1 + 0.15, bx1 + 0.22, 0.05, 0.6, sz * 0.25 - 0.05, sz * 0.25 + 0.05)
        m.box(STEEL_DARK, bx1 + 0.22, w / 2, 0.05, 0.1, sz * 0.25 - 0.05, sz * 0.25 + 0.05)
    m.box(STEEL_DARK, bx1 + 0.05, bx1 + 0.15, 0.9, 1.0, -0.34, 0.34)
    m.rod(BLACK, (bx0 + 0.9, 1.0, 0), (bx0 + 1.0, 1.25, 0), 0.015)
    m.torus(BLACK, bx0 + 1.0, 1.27, 0, 0.12, 0.012, axis="y", m=4)


@model("wheelloader")
def wheelloader(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    wr = 0.75
    for x in (-w / 2 + 1.5, 0.7):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.3), wr, 0.55, rim=Mat("#f2c230", rough=0.5))
    m.box(T, -w / 2 + 0.3, -0.2, 0.6, 1.7, -0.7, 0.7)
    m.box(T, -0.3, 1.3, 0.55, 1.3, -0.55, 0.55)
    # Cab.
    m.box(T, -1.4, -0.3, 1.7, h - 0.1, -0.6, 0.6)
    m.box(GLASS_DARK, -1.35, -0.35, 2.0, h - 0.2, -0.61, 0.61, b=0)
    m.box(T, -1.45, -0.25, h - 0.1, h, -0.65, 0.65)
    m.box(BLACK, -w / 2 + 0.3, -w / 2 + 0.6, 1.7, 2.2, -0.3, -0.1) if False else None
    m.cyl(BLACK, -w / 2 + 0.8, 1.7, -0.4, 0.07, 0.6)
    # Lift arms and bucket at +x.
    for sz in (-1, 1):
        m.rod(T, (0.6, 1.4, sz * 0.45), (w / 2 - 0.8, 0.9, sz * 0.45), 0.1, n=4)
    poly = [(w / 2 - 0.9, 0.3), (w / 2, 0.05), (w / 2, 0.15), (w / 2 - 0.3, 0.9), (w / 2 - 0.8, 1.3), (w / 2 - 0.95, 1.1)]
    m.ext(STEEL_DARK, poly, -d / 2, d / 2, "z")


@model("importedmodel")
def importedmodel(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    # A neutral stand-in: a faceted gem on a low plinth, clearly "some model".
    m.box(DARK, -w / 2, w / 2, 0, 0.08, -d / 2, d / 2)
    g = sphere(1.0, m.seg(6, 8))
    g.scale(w * 0.42, (h - 0.08) / 2, d * 0.42).move(0, 0.08 + (h - 0.08) / 2, 0)
    # Hard facets: recompute flat normals per triangle.
    flat = Geo()
    for a, b, c in g.i:
        flat.poly([g.p[a], g.p[b], g.p[c]], center=(0, 0.08 + (h - 0.08) / 2, 0))
    m.add(T, flat)


# ---- catering appliances

@model("tap", "mulledwinetap")
def tap(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.6)
    if m.type == "tap":
        # Beer tower on a drip tray with a cooler box under it.
        m.box(T, -w / 2, w / 2, 0, 0.2, -d / 2, d / 2 - 0.1)
        m.box(INOX, -w / 2, w / 2, 0.2, 0.22, -d / 2 + 0.05, d / 2)
        m.cyl(CHROME, 0, 0.22, -0.05, 0.04, h - 0.32)
        m.rod(CHROME, (-0.15, h - 0.1, -0.05), (0.15, h - 0.1, -0.05), 0.04, n=m.seg(8, 16))
        for x in (-0.1, 0.1):
            m.rod(CHROME, (x, h - 0.1, -0.02), (x, h - 0.14, 0.06), 0.01)
            m.cyl(BLACK, x, h - 0.1, -0.05, 0.012, 0.1, n=m.seg(6, 10))
        return
    # Mulled wine pot: a tall insulated cylinder with a spigot at the front.
    m.cyl(BLACK, 0, 0, 0, w * 0.42, 0.05)
    m.lathe(T, [(0, 0.05), (w * 0.4, 0.05), (w * 0.42, 0.1), (w * 0.42, h - 0.08), (w * 0.4, h - 0.06), (0, h - 0.06)])
    m.lathe(BLACK, [(0, h - 0.06), (w * 0.41, h - 0.06), (w * 0.3, h - 0.02), (0.03, h - 0.02), (0.03, h), (0, h)])
    m.rod(CHROME, (0, 0.15, w * 0.4), (0, 0.15, d / 2 - 0.01), 0.015)
    m.box(BLACK, -0.01, 0.01, 0.17, 0.22, d / 2 - 0.03, d / 2, b=0)
    for sx in (-1, 1):
        m.box(BLACK, sx * (w * 0.42) - 0.02, sx * (w * 0.42) + 0.02, h - 0.15, h - 0.1, -0.03, 0.03)


@model("espresso")
def espresso(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.25)
    m.box(T, -w / 2, w / 2, 0.04, h - 0.02, -d / 2, d / 2 - 0.15)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(BLACK, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.1), 0.025, 0.04, n=m.seg(6, 10))
    m.box(INOX, -w / 2 + 0.03, w / 2 - 0.03, 0.04, 0.08, d / 2 - 0.2, d / 2 - 0.01)
    # Group heads with portafilters, steam wands, cups on top.
    for x in (-0.18, 0.18):
        m.cyl(CHROME, x, 0.25, d / 2 - 0.2, 0.045, 0.06, n=m.seg(8, 16))
        m.rod(BLACK, (x, 0.23, d / 2 - 0.2), (x, 0.23, d / 2 - 0.02), 0.012)
        m.cyl(CHROME, x, 0.2, d / 2 - 0.2, 0.04, 0.04, n=m.seg(8, 16))
    for sx in (-1, 1):
        m.tube(CHROME, [(sx * (w / 2 - 0.06), 0.35, d / 2 - 0.16), (sx * (w / 2 - 0.06), 0.38, d / 2 - 0.1), (sx * (w / 2 - 0.05), 0.15, d / 2 - 0.08)],
               0.006)
    for k in range(4):
        m.cyl(WHITE, -0.2 + k * 0.13, h - 0.02, -0.05, 0.035, 0.02, r2=0.04, n=m.seg(6, 12))
    m.rod(Mat("#c9a13b", metal=0.8, rough=0.3), (-0.05, 0.4, d / 2 - 0.15), (-0.05, 0.4, d / 2 - 0.14), 0.04, n=m.seg(8, 16))


@model("grinder")
def grinder(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.3)
    m.box(T, -w / 2, w / 2, 0, 0.06, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.06, h * 0.55, -d / 2 + 0.02, 0.05)
    m.box(BLACK, -0.02, 0.02, h * 0.35, h * 0.4, 0.05, 0.12, b=0)
    m.box(INOX, -w / 2 + 0.03, w / 2 - 0.03, 0.1, 0.2, 0.05, d / 2 - 0.05) if False else None
    # Bean hopper: an inverted cone of tinted glass.
    m.lathe(GLASS_DARK, [(0, h * 0.55), (0.04, h * 0.55), (w / 2, h - 0.03), (w / 2, h), (0, h)], 0, 0, -0.05)
    m.lathe(Mat("#5d4037", rough=0.9), [(0, h * 0.56), (0.035, h * 0.56), (w / 2 - 0.02, h * 0.8), (0, h * 0.8)], 0, 0, -0.05, n=m.seg(10, 20))


@model("drinkdispenser")
def drinkdispenser(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2, opacity=0.45)
    m.cyl(CHROME, 0, 0, 0, w / 2, 0.12)
    m.cyl(T, 0, 0.12, 0, w / 2 - 0.01, h - 0.17)
    m.cyl(Mat("#f57c00", rough=0.3, opacity=0.8), 0, 0.13, 0, w / 2 - 0.025, (h - 0.17) * 0.7)
    m.cyl(CHROME, 0, h - 0.05, 0, w / 2, 0.05)
    m.rod(CHROME, (0, 0.08, w / 2 - 0.01), (0, 0.08, d / 2 - 0.005), 0.012)
    m.box(BLACK, -0.01, 0.01, 0.08, 0.12, d / 2 - 0.02, d / 2, b=0)


@model("fryer", "doublefryer")
def fryer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.3)
    m.box(T, -w / 2, w / 2, 0, h - 0.05, -d / 2, d / 2 - 0.05)
    n = 2 if m.type == "doublefryer" else 1
    bw = w / n
    for k in range(n):
        x = -w / 2 + bw * (k + 0.5)
        m.box(Mat("#c9a13b", rough=0.2), x - bw / 2 + 0.04, x + bw / 2 - 0.04, h - 0.055, h - 0.05, -d / 2 + 0.12, d / 2 - 0.1, b=0)
        # Basket with handle to the front.
        m.box(Mat("#8e9296", metal=0.8, rough=0.5), x - bw / 2 + 0.06, x + bw / 2 - 0.06, h - 0.05, h - 0.0, -d / 2 + 0.14, d / 2 - 0.12)
        m.rod(BLACK, (x, h - 0.02, d / 2 - 0.12), (x, h - 0.02, d / 2), 0.012)
        m.box(BLACK, -w / 2 + bw * k + 0.03, -w / 2 + bw * (k + 1) - 0.03, h - 0.12, h - 0.07, -d / 2, -d / 2 + 0.1)
        m.rod(BLACK, (x, 0.2, d / 2 - 0.05), (x, 0.2, d / 2 - 0.03), 0.02, n=m.seg(6, 12))


@model("waffleiron", "crepeplate")
def griddle(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.5, rough=0.4)
    if m.type == "crepeplate":
        m.box(T, -w / 2, w / 2, 0, h - 0.03, -d / 2, d / 2 - 0.03)
        m.cyl(Mat("#2b2b2b", metal=0.5, rough=0.35), 0, h - 0.03, -0.02, 0.2, 0.03, n=m.seg(16, 36))
        m.rod(BLACK, (0.12, 0.07, d / 2 - 0.03), (0.12, 0.07, d / 2), 0.02, n=m.seg(6, 12))
        m.rod(BLACK, (-0.12, 0.07, d / 2 - 0.03), (-0.12, 0.07, d / 2), 0.02, n=m.seg(6, 12))
        return
    # Closed round waffle iron: base, plates, a domed lid and a long handle to the front.
    m.box(T, -w / 2, w / 2, 0, 0.07, -d / 2, d / 2 - 0.1)
    m.cyl(BLACK, 0, 0.07, -0.04, 0.13, 0.04, n=m.seg(12, 28))
    m.lathe(T, [(0, 0.11), (0.14, 0.11), (0.14, 0.15), (0.1, h - 0.01), (0, h)], 0, 0, -0.04, n=m.seg(12, 28))
    m.rod(BLACK, (0, 0.13, 0.08), (0, 0.14, d / 2), 0.015)
    m.rod(STEEL_DARK, (-0.05, 0.1, -0.18), (0.05, 0.1, -0.18), 0.02)


@model("pizzaoven")
def pizzaoven(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.85)
    base_h = 0.85
    # Steel stand, a brick dome with an arched opening to +z and a chimney.
    legs4(m, STEEL_DARK, w / 2 - 0.08, d / 2 - 0.08, 0, base_h - 0.1, 0.03, square=True)
    m.box(STEEL_DARK, -w / 2 + 0.04, w / 2 - 0.04, 0.2, 0.23, -d / 2 + 0.04, d / 2 - 0.04)
    m.box(CONCRETE, -w / 2, w / 2, base_h - 0.1, base_h, -d / 2, d / 2)
    dome_h = h - base_h - 0.2
    m.sphere(T, 0, base_h, -0.05, w / 2 - 0.05, dome_h, d / 2 - 0.1, n=m.seg(12, 28), y0=0.0)
    arch = [(-0.2, 0), (0.2, 0)] + arc_pts(0, 0.15, 0.2, 0, 180, m.seg(4, 10))[1:-1]
    m.add(BLACK_MATT, extrude(arch, 0, 0.02, "z").move(0, base_h, d / 2 - 0.1))
    m.add(T, extrude([(-0.28, 0), (0.28, 0), (0.28, 0.42), (-0.28, 0.42)], 0, 0.01, "z").move(0, base_h, d / 2 - 0.12)) if False else None
    m.cyl(STEEL_DARK, 0, base_h + dome_h * 0.6, 0.15, 0.07, h - base_h - dome_h * 0.6)


@model("popcornmachine")
def popcornmachine(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    # Cart with wheels, a glass cabinet on top and a crowned roof.
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.2, 0.9, -d / 2 + 0.02, d / 2 - 0.02)
    for sz in (-1, 1):
        wheel(m, -w / 2 + 0.05, 0.18, sz * (d / 2 - 0.06), 0.18, 0.04, axis="z", rim=Mat("#f2c230", rough=0.4))
    m.box(T, w / 2 - 0.1, w / 2 - 0.05, 0, 0.2, -0.04, 0.04)
    y0, y1 = 0.9, h - 0.25
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, y0, y1, sz * (d / 2 - 0.02) - 0.02, sz * (d / 2 - 0.02) + 0.02, b=0)
    m.box(GLASS, -w / 2 + 0.02, w / 2 - 0.02, y0, y1, -d / 2 + 0.02, d / 2 - 0.02, b=0)
    m.box(Mat("#fff3c4", rough=0.9), -w / 2 + 0.04, w / 2 - 0.04, y0, y0 + 0.12, -d / 2 + 0.04, d / 2 - 0.04)
    m.cyl(CHROME, 0, y1 - 0.18, 0, 0.1, 0.1, n=m.seg(10, 20))
    m.box(T, -w / 2, w / 2, y1, y1 + 0.05, -d / 2, d / 2)
    m.lathe(T, [(0, 0), (0.38, 0), (0.05, 0.17), (0, 0.2)], 0, y1 + 0.05, 0, n=4) if False else \
        m.add(T, lathe([(0, 0), (0.36, 0), (0.03, 0.18), (0.03, 0.2), (0, 0.2)], 4).rot("y", 45).scale(w / 0.52, 1, d / 0.52).move(0, y1 + 0.05, 0))


@model("freshwatertank", "wastewatertank")
def ibc_tank(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6, opacity=0.9 if m.type == "freshwatertank" else 1.0)
    # IBC: pallet, plastic tank, steel lattice cage, lid and valve.
    m.box(STEEL_DARK if True else T, -w / 2, w / 2, 0, 0.15, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.04, w / 2 - 0.04, 0.15, h - 0.06, -d / 2 + 0.04, d / 2 - 0.04, b=0.05 if m.studio else 0.03)
    cage = Mat("#a6abb0", metal=0.8, rough=0.35)
    for sz in (-1, 1):
        z = sz * (d / 2 - 0.02)
        for k in range(5):
            x = -w / 2 + 0.02 + (w - 0.04) * k / 4
            m.rod(cage, (x, 0.15, z), (x, h - 0.02, z), 0.012, n=4)
        for k in range(4):
            y = 0.2 + (h - 0.22) * k / 3
            m.rod(cage, (-w / 2, y, z), (w / 2, y, z), 0.012, n=4)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.02)
        for k in range(4):
            z = -d / 2 + 0.02 + (d - 0.04) * k / 3
            m.rod(cage, (x, 0.15, z), (x, h - 0.02, z), 0.012, n=4)
        for k in range(4):
            y = 0.2 + (h - 0.22) * k / 3
            m.rod(cage, (x, y, -d / 2), (x, y, d / 2), 0.012, n=4)
    m.cyl(BLACK, 0, h - 0.06, 0, 0.1, 0.06, n=m.seg(10, 20))
    m.rod(BLACK, (0, 0.25, d / 2 - 0.04), (0, 0.25, d / 2 + 0.0), 0.04, n=m.seg(8, 14))


@model("chafingdish")
def chafingdish(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.9, rough=0.25)
    # Stand frame, food pan and a roll-top lid.
    for sx in (-1, 1):
        m.tube(CHROME, [(sx * (w / 2 - 0.02), 0, -d / 2 + 0.02), (sx * (w / 2 - 0.02), 0.12, -d / 2 + 0.05), (sx * (w / 2 - 0.02), 0.12, d / 2 - 0.05),
                        (sx * (w / 2 - 0.02), 0, d / 2 - 0.02)], 0.008)
    m.box(T, -w / 2 + 0.04, w / 2 - 0.04, 0.08, 0.18, -d / 2 + 0.04, d / 2 - 0.04)
    lid = extrude(arc_pts(0, 0, 1.0, 0, 180, m.seg(6, 16)), -w / 2 + 0.05, w / 2 - 0.05, "x", smooth=40)
    lid.scale(1, (h - 0.18), (d / 2 - 0.05)).move(0, 0.18, 0)
    m.add(T, lid)
    m.box(BLACK, -0.06, 0.06, h - 0.02, h, -0.01, 0.01, b=0)
    for k in range(2):
        m.cyl(Mat("#2f6fb0", rough=0.4), -0.12 + k * 0.24, 0.0, 0, 0.035, 0.06, n=m.seg(6, 12))


# ---- tableware

@model("wineglass", "waterglass")
def glass(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.05, opacity=0.35)
    r = w / 2
    if m.type == "wineglass":
        prof = [(0, 0), (r * 0.8, 0), (r * 0.8, 0.003), (0.004, 0.01), (0.004, h * 0.45), (r * 0.6, h * 0.55), (r, h * 0.78), (r * 0.85, h),
                (r * 0.8, h), (r * 0.92, h * 0.78), (r * 0.55, h * 0.57), (0, h * 0.5)]
        m.lathe(T, prof, n=m.seg(10, 28), smooth=50)
        m.lathe(Mat("#8e1b2b", rough=0.1, opacity=0.85), [(0, h * 0.51), (r * 0.55, h * 0.58), (r * 0.85, h * 0.7), (0, h * 0.7)], n=m.seg(10, 28))
        return
    prof = [(0, 0), (r * 0.85, 0), (r, h), (r * 0.92, h), (r * 0.78, 0.01), (0, 0.01)]
    m.lathe(T, prof, n=m.seg(10, 28), smooth=50)
    m.lathe(Mat("#d6ecf5", rough=0.05, opacity=0.5), [(0, 0.012), (r * 0.79, 0.012), (r * 0.88, h * 0.7), (0, h * 0.7)], n=m.seg(10, 28))


def plate_lathe(r, h):
    return [(0, 0), (r * 0.55, 0), (r * 0.6, h * 0.4), (r * 0.62, h * 0.45), (r, h), (r * 0.98, h), (r * 0.6, h * 0.6), (0, h * 0.6)]


@model("dinnerplate")
def dinnerplate(m):
    T = m.T(rough=0.25)
    m.lathe(T, plate_lathe(m.w / 2, m.h), n=m.seg(16, 40))


@model("cutlery")
def cutlery(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.9, rough=0.25)
    # Knife and fork side by side, handles toward +z.
    for x, kind in ((-w / 2 + 0.02, "fork"), (w / 2 - 0.02, "knife")):
        m.box(T, x - 0.008, x + 0.008, 0, h * 0.8, 0.0, d / 2, b=0)
        if kind == "knife":
            m.box(T, x - 0.01, x + 0.01, 0, h * 0.5, -d / 2, 0.0, b=0)
        else:
            m.box(T, x - 0.012, x + 0.012, 0, h * 0.5, -d / 2 + 0.05, 0.0, b=0)
            for k in range(4):
                xx = x - 0.01 + k * 0.0067
                m.box(T, xx - 0.0015, xx + 0.0015, 0, h * 0.5, -d / 2, -d / 2 + 0.05, b=0)
    m.box(T, -0.01, 0.01, 0, h, -d / 2 + 0.0, -d / 2 + 0.02, b=0) if False else None
    m.box(T, -0.008, 0.008, 0, h, 0.02, d / 2 - 0.02, b=0)
    m.add(T, ellipsoid(0.018, h * 0.5, 0.028, m.seg(8, 14)).move(0, h * 0.5, -d / 2 + 0.03))


@model("placesetting")
def placesetting(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    m.box(Mat("#e8e2d6", rough=0.9), -w / 2, w / 2, 0, 0.003, -d / 2, d / 2, b=0)
    m.lathe(T, plate_lathe(0.14, 0.025), 0, 0.003, 0.03, n=m.seg(16, 36))
    m.lathe(T, plate_lathe(0.1, 0.02), 0, 0.028, 0.03, n=m.seg(16, 36))
    for x in (-0.19, -0.17):
        m.box(CHROME, x - 0.006, x + 0.006, 0.003, 0.008, -0.07, 0.14)
    for x in (0.17, 0.19):
        m.box(CHROME, x - 0.006, x + 0.006, 0.003, 0.008, -0.07, 0.14)
    m.box(Mat("#b71c1c", rough=0.9), -0.04, 0.04, 0.048, 0.056, -0.04, 0.1)
    # Glasses behind, to the right.
    r = 0.035
    gl = Mat("#e3f2fd", rough=0.05, opacity=0.35)
    m.lathe(gl, [(0, 0), (r, 0), (r, 0.003), (0.004, 0.01), (0.004, 0.09), (r, 0.13), (r * 0.9, h), (0, h - 0.01)], 0.13, 0.003, -0.12, n=m.seg(8, 20))
    m.lathe(gl, [(0, 0), (0.03, 0), (0.034, 0.1), (0, 0.1)], 0.2, 0.003, -0.08, n=m.seg(8, 20))


# ---- textiles

@model("clothwhite", "clothblack", "clothred")
def table_cover(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    r = w / 2
    top_r = r - 0.03
    # Stretch cover of a standing table: top, hourglass waist, flared foot; a bow at the waist.
    n = m.seg(16, 40)
    prof = [(0, 0), (r * 0.7, 0), (r * 0.62, 0.06), (0.12, h * 0.45), (0.1, h * 0.55), (0.14, h * 0.8), (top_r, h - 0.04), (top_r, h - 0.01),
            (top_r - 0.01, h), (0, h)]
    if m.studio:
        prof = [(0, 0), (r * 0.72, 0), (r * 0.7, 0.02), (r * 0.55, 0.12), (0.25, h * 0.3), (0.13, h * 0.45), (0.1, h * 0.55), (0.12, h * 0.68),
                (0.2, h * 0.8), (top_r * 0.85, h - 0.08), (top_r, h - 0.035), (top_r, h - 0.012), (top_r - 0.012, h), (0, h)]
    m.lathe(T, prof, n=n, smooth=45)
    m.torus(T, 0, h * 0.55, 0, 0.11, 0.02, n=m.seg(10, 24), m=m.seg(5, 8))
    m.add(T, ellipsoid(0.06, 0.035, 0.02, m.seg(8, 12)).move(0.07, h * 0.55, 0.09))
    m.add(T, ellipsoid(0.06, 0.035, 0.02, m.seg(8, 12)).move(-0.07, h * 0.55, 0.09)) if False else None


@model("tableclothwhite", "tableclothsand", "tablerunner", "rug", "loungerug", "redcarpet", "acousticpanel")
def flat_textile(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    if m.type == "acousticpanel":
        m.box(T, -w / 2, w / 2, 0, h, -d / 2 + 0.01, d / 2, b=0.02 if m.studio else 0.01)
        m.box(BLACK_MATT, -w / 2 + 0.05, w / 2 - 0.05, 0.05, h - 0.05, -d / 2, -d / 2 + 0.01, b=0)
        if m.studio:
            for k in range(1, 4):
                x = -w / 2 + w * k / 4
                m.box(Mat("#000000", rough=1.0), x - 0.003, x + 0.003, 0.02, h - 0.02, d / 2 - 0.002, d / 2 + 0.0005, b=0)
        return
    m.box(T, -w / 2, w / 2, 0, h * 0.8, -d / 2, d / 2, b=0)
    # A border a hair higher, so the piece has a visible hem or pattern.
    edge = min(w, d) * 0.06
    trim = {"rug": Mat("#5d4037", rough=0.95), "loungerug": Mat("#6d5d50", rough=0.95), "redcarpet": Mat("#d4af37", metal=0.3, rough=0.6),
            "tablerunner": Mat("#8f7b5c", rough=0.9)}.get(m.type)
    if trim is None:
        m.box(T, -w / 2 + edge, w / 2 - edge, h * 0.8, h, -d / 2 + edge, d / 2 - edge, b=0)
        return
    if m.type == "redcarpet":
        for sz in (-1, 1):
            m.box(trim, -w / 2, w / 2, h * 0.8, h, sz * (d / 2 - 0.04) - 0.02, sz * (d / 2 - 0.04) + 0.02, b=0)
        return
    for sz in (-1, 1):
        m.box(trim, -w / 2, w / 2, h * 0.8, h, sz * (d / 2 - edge / 2) - edge / 2, sz * (d / 2 - edge / 2) + edge / 2, b=0)
    for sx in (-1, 1):
        m.box(trim, sx * (w / 2 - edge / 2) - edge / 2, sx * (w / 2 - edge / 2) + edge / 2, h * 0.8, h, -d / 2 + edge, d / 2 - edge, b=0)
    if m.type in ("rug", "loungerug"):
        m.box(trim, -w / 4, w / 4, h * 0.8, h, -d / 4, d / 4, b=0)


@model("roundrug", "loungeruground")
def round_rug(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    n = m.seg(24, 56)
    r = w / 2
    m.lathe(T, [(0, 0), (r, 0), (r, h * 0.8), (0, h * 0.8)], n=n)
    m.lathe(Mat("#6d5d50", rough=0.95), [(r * 0.88, h * 0.8), (r * 0.94, h * 0.8), (r * 0.94, h), (r * 0.88, h), (r * 0.88, h * 0.8)], n=n)
    m.lathe(Mat("#6d5d50", rough=0.95), [(0, h * 0.8), (r * 0.3, h * 0.8), (r * 0.3, h), (0, h)], n=n)


@model("ceilingdrape")
def ceilingdrape(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    # Fabric swags hanging between fixing points along x; they hang from y = h.
    swags = 3
    n = m.seg(6, 14)
    seg_w = w / swags
    for k in range(swags):
        x0 = -w / 2 + k * seg_w

        def f(p, x0=x0):
            x, y, z = p
            t = (x - x0) / seg_w
            sag = (h - 0.05) * math.sin(math.pi * t)
            return (x, h - 0.02 - sag * (0.5 + 0.5 * (z / d + 0.5)) + y, z)
        g = grid_plane(seg_w, d, n, m.seg(2, 6), lambda x, z: 0.0).move(x0 + seg_w / 2, 0, 0)
        g.bend(f)
        m.add(T, g.twosided())
    for k in range(swags + 1):
        x = -w / 2 + k * seg_w
        m.box(ALU, x - 0.03, x + 0.03, h - 0.04, h, -d / 2, d / 2)


@model("ceilingcanopy")
def ceilingcanopy(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    # A fabric sky: pulled up at the edges, sagging in the middle.
    n = m.seg(8, 20)
    g = grid_plane(w, d, n, n, lambda x, z: h - 0.02 - (h - 0.06) * math.cos(math.pi * x / w) * math.cos(math.pi * z / d))
    m.add(T, g.twosided())
    for sx in (-1, 1):
        m.box(ALU, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, h - 0.04, h, -d / 2, d / 2)
        m.box(ALU, -w / 2, w / 2, h - 0.04, h, sx * (d / 2 - 0.02) - 0.02, sx * (d / 2 - 0.02) + 0.02)


# ---- vending stands and food vehicles

def awning_stripes(m, x0, x1, y_top, y_bot, z_back, z_front, stripes, mat_a, mat_b):
    """A sloped striped awning from (y_top, z_back) down to (y_bot, z_front)."""
    n = stripes
    for k in range(n):
        a, b = x0 + (x1 - x0) * k / n, x0 + (x1 - x0) * (k + 1) / n
        poly = [(z_back, y_top), (z_front, y_bot), (z_front, y_bot - 0.02), (z_back, y_top - 0.02)]
        m.ext(mat_a if k % 2 == 0 else mat_b, poly, a, b, "x")
        # Scalloped valance.
        m.box(mat_a if k % 2 == 0 else mat_b, a, b, y_bot - 0.18, y_bot, z_front - 0.01, z_front, b=0)


@model("foodstand", "drinkstand", "coffeestand", "vendorhut")
def stand_booth(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    hut = m.type == "vendorhut"
    wood = Mat("#9c7a5b", rough=0.8) if hut else T
    counter_h = 1.05
    # Back and side walls, a counter along the front, posts, a roof.
    m.box(wood, -w / 2, w / 2, 0, h - 0.35, -d / 2, -d / 2 + 0.06)
    for sx in (-1, 1):
        m.box(wood, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, h - 0.35, -d / 2, d / 2 - 0.15)
    m.box(T, -w / 2, w / 2, 0, counter_h - 0.05, d / 2 - 0.55, d / 2 - 0.45)
    m.box(Mat("#e0d7c6", rough=0.6) if not hut else WOOD_DARK, -w / 2, w / 2, counter_h - 0.05, counter_h, d / 2 - 0.6, d / 2 - 0.25)
    for sx in (-1, 1):
        m.box(wood, sx * (w / 2 - 0.05) - 0.05, sx * (w / 2 - 0.05) + 0.05, 0, h - 0.35, d / 2 - 0.5, d / 2 - 0.4)
    if hut:
        # Pitched roof over the hut, gable to the front.
        poly = [(-w / 2 - 0.0, h - 0.4), (w / 2, h - 0.4), (0, h)]
        poly = [(-w / 2, h - 0.45), (w / 2, h - 0.45), (w / 2, h - 0.4), (0, h), (-w / 2, h - 0.4)]
        m.ext(Mat("#5d4037", rough=0.8), poly, -d / 2, d / 2, "z")
        for k in range(int(w / 0.2)):
            x = -w / 2 + 0.1 + k * 0.2
            m.box(WOOD_DARK, x - 0.005, x + 0.005, 0.05, h - 0.5, -d / 2 - 0.004, -d / 2, b=0)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.2, h - 0.7, h - 0.5, d / 2 - 0.01, d / 2, b=0)
    else:
        m.box(T, -w / 2, w / 2, h - 0.35, h - 0.05, -d / 2, d / 2 - 0.1)
        m.box(WHITE, -w / 2 + 0.2, w / 2 - 0.2, h - 0.3, h - 0.1, d / 2 - 0.1, d / 2 - 0.09, b=0)
        m.box(T, -w / 2 - 0.02, w / 2 + 0.02, h - 0.05, h, -d / 2 - 0.02, d / 2 - 0.08)
        if m.type == "coffeestand":
            m.box(INOX, -0.4, 0.2, counter_h, counter_h + 0.4, d / 2 - 0.58, d / 2 - 0.35)
        elif m.type == "drinkstand":
            for k in range(3):
                m.cyl(CHROME, -0.6 + k * 0.6, counter_h, d / 2 - 0.45, 0.04, 0.35)
        else:
            m.box(INOX, -w / 2 + 0.3, w / 2 - 0.3, 0.9, 0.95, -d / 2 + 0.1, -d / 2 + 0.6)
            m.box(INOX, -w / 2 + 0.3, -w / 2 + 1.1, 0.95, 1.05, -d / 2 + 0.15, -d / 2 + 0.55)
    # Goods shelf at the back.
    m.box(WOOD_DARK, -w / 2 + 0.1, w / 2 - 0.1, 1.5, 1.53, -d / 2 + 0.06, -d / 2 + 0.35)


def van_shape(m, mat, length, height, width, nose=0.8, hood=0.45, cab_slope=0.35, y0=0.25, rear=0.05):
    """A van body seen from its side (+z), nose at +x: bumper line, hood, windscreen, roof."""
    x0, x1 = -length / 2, length / 2
    poly = [(x0, y0), (x1, y0), (x1, y0 + hood), (x1 - nose * 0.45, y0 + hood + 0.12), (x1 - nose, height - 0.05),
            (x1 - nose - 0.1, height), (x0 + 0.05, height), (x0, height - 0.05)]
    g = extrude(poly, -width / 2, width / 2, "z", smooth=20)
    m.add(mat, g)
    del cab_slope, rear


@model("foodtruck", "foodtrailer", "apecart", "beercart")
def foodtruck(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    if m.type == "foodtruck":
        wr = 0.4
        van_shape(m, T, w, h, d, nose=1.0, hood=0.75, y0=0.35)
        for x in (-w / 2 + 1.2, w / 2 - 1.0):
            for sz in (-1, 1):
                wheel(m, x, wr, sz * (d / 2 - 0.15), wr, 0.26)
        m.box(BLACK, -w / 2 - 0.0, w / 2, 0.25, 0.45, -d / 2 + 0.05, d / 2 - 0.05)
        # Windscreen and the serving hatch on the +z side with its flap up.
        m.add(GLASS_DARK, extrude([(w / 2 - 0.55, 1.25), (w / 2 - 1.0, h - 0.1), (w / 2 - 1.05, h - 0.1), (w / 2 - 0.6, 1.25)], -d / 2 + 0.1,
                                   d / 2 - 0.1, "z"))
        m.box(GLASS_DARK, w / 2 - 1.5, w / 2 - 1.05, 1.25, h - 0.3, d / 2, d / 2 + 0.005, b=0)
        hx0, hx1 = -w / 2 + 0.8, w / 2 - 1.9
        m.box(DARK, hx0, hx1, 1.2, h - 0.4, d / 2, d / 2 + 0.005, b=0)
        m.box(INOX, hx0, hx1, 1.15, 1.2, d / 2, d / 2 + 0.3)
        g = box(hx1 - hx0, 0.04, 0.9, 0).move(0, 0, 0.45).rot("x", -20).move((hx0 + hx1) / 2, h - 0.35, d / 2)
        m.add(T, g)
        return
    if m.type == "apecart":
        # Three-wheeler: small cab at +x, a box body with an open hatch.
        wr = 0.22
        wheel(m, w / 2 - 0.35, wr, 0, wr, 0.14)
        for sz in (-1, 1):
            wheel(m, -w / 2 + 0.6, wr, sz * (d / 2 - 0.12), wr, 0.14)
        m.box(STEEL_DARK, -w / 2, w / 2 - 0.3, 0.25, 0.35, -d / 2 + 0.1, d / 2 - 0.1)
        cab = [(w / 2 - 0.85, 0.35), (w / 2, 0.35), (w / 2, 0.9), (w / 2 - 0.25, h - 0.55), (w / 2 - 0.85, h - 0.5)]
        m.ext(T, cab, -d / 2 + 0.1, d / 2 - 0.1, "z", smooth=15)
        m.add(GLASS_DARK, extrude([(w / 2 - 0.03, 0.95), (w / 2 - 0.22, h - 0.6), (w / 2 - 0.26, h - 0.6), (w / 2 - 0.07, 0.95)], -d / 2 + 0.15,
                                   d / 2 - 0.15, "z"))
        m.box(T, -w / 2, w / 2 - 0.9, 0.35, h - 0.4, -d / 2, d / 2)
        m.box(DARK, -w / 2 + 0.15, w / 2 - 1.05, 1.0, h - 0.55, d / 2, d / 2 + 0.005, b=0)
        m.box(WOOD, -w / 2 + 0.1, w / 2 - 1.0, 0.95, 1.0, d / 2, d / 2 + 0.25)
        g = box(w - 1.1, 0.03, 0.6, 0).move(0, 0, 0.3).rot("x", -25).move(-0.45, h - 0.4, d / 2)
        m.add(Mat("#f5f5f5", rough=0.6), g)
        return
    # Trailers: a box body on a chassis, a drawbar at -x, a serving hatch on +z.
    beer = m.type == "beercart"
    body_y = 0.6
    trailer_chassis(m, w - 1.2, d * 0.9, body_y, axles=1 if not beer else 2)
    m.box(T, -w / 2 + 1.0, w / 2, body_y, h - 0.1, -d / 2, d / 2, b=0.04 if m.studio else 0.02)
    roof_mat = WHITE if not beer else Mat("#1b5e20", rough=0.5)
    m.box(roof_mat, -w / 2 + 0.95, w / 2 + 0.05, h - 0.1, h, -d / 2 - 0.03, d / 2 + 0.03)
    hx0, hx1 = -w / 2 + 1.3, w / 2 - 0.3
    m.box(DARK, hx0, hx1, body_y + 0.9, h - 0.4, d / 2, d / 2 + 0.005, b=0)
    m.box(INOX if not beer else WOOD_DARK, hx0, hx1, body_y + 0.85, body_y + 0.9, d / 2, d / 2 + 0.35)
    g = box(hx1 - hx0, 0.04, 0.8, 0).move(0, 0, 0.4).rot("x", -15).move((hx0 + hx1) / 2, h - 0.35, d / 2)
    m.add(T, g)
    if beer:
        for k in range(4):
            x = hx0 + 0.4 + k * (hx1 - hx0 - 0.8) / 3
            m.cyl(CHROME, x, body_y + 0.9, d / 2 + 0.15, 0.03, 0.3)
            m.rod(CHROME, (x, body_y + 1.18, d / 2 + 0.15), (x, body_y + 1.15, d / 2 + 0.25), 0.012)
    for sx in (-1, 1):
        m.rod(STEEL, (sx * (w / 2 - 0.3) + 0.3, body_y - 0.15, d / 2 - 0.2), (sx * (w / 2 - 0.3) + 0.3, 0, d / 2 - 0.2), 0.03)


# ---- plants and flowers

def leaf_blade(length, width, bend, n, thick=0.004):
    """A curved leaf along +y that arches toward +z, two-sided."""
    g = Geo()
    rows = []
    for k in range(n + 1):
        t = k / n
        wdt = width * math.sin(math.pi * min(1.0, t * 1.1 + 0.05)) * (1 - 0.3 * t)
        y = length * t * (1 - 0.25 * bend * t)
        z = bend * length * t * t * 0.6
        rows.append((y, z, wdt))
    ids = []
    for k, (y, z, wdt) in enumerate(rows):
        # Normal leans back along the arch.
        if k < n:
            ny, nz = rows[k + 1][0] - y, rows[k + 1][1] - z
        else:
            ny, nz = y - rows[k - 1][0], z - rows[k - 1][1]
        nn = norm((0, -nz, ny))
        ids.append((g.vert((-wdt / 2, y, z), nn), g.vert((0, y, z + thick), nn), g.vert((wdt / 2, y, z), nn)))
    for k in range(n):
        a, b = ids[k], ids[k + 1]
        g.quad(a[0], a[1], b[1], b[0])
        g.quad(a[1], a[2], b[2], b[1])
    return g.twosided()


def plant_pot(m, mat, r_top, r_bot, h, soil=True):
    m.lathe(mat, [(0, 0), (r_bot, 0), (r_top, h), (r_top - 0.015, h), (r_top - 0.02, h - 0.03), (0, h - 0.03)], n=m.seg(10, 28))
    if soil:
        m.cyl(SOIL, 0, h - 0.035, 0, r_top - 0.02, 0.01, n=m.seg(10, 28), bevel=0)


def leaf_fan(m, mat, x, y, z, count, length, width, bend, tilt_range=(15, 60), jitter=0.2, n=None):
    n = n or m.seg(3, 6)
    rng = m.rng
    for k in range(count):
        yaw = 360.0 * k / count + rng.uniform(-20, 20)
        tilt = rng.uniform(*tilt_range)
        ln = length * rng.uniform(1 - jitter, 1 + jitter)
        g = leaf_blade(ln, width, bend, n).rot("x", tilt).rot("y", yaw).move(x, y, z)
        m.add(mat, g)


@model("plantsmall", "plantbush", "plantsnake", "plantstrelitzia")
def potted_plant(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.75)
    pot_h = {"plantsmall": 0.22, "plantbush": 0.35, "plantsnake": 0.3, "plantstrelitzia": 0.45}[m.type]
    pot_r = min(w, d) / 2 * (0.55 if m.type != "plantsnake" else 0.6)
    plant_pot(m, POT if m.type != "plantsmall" else TERRACOTTA, pot_r, pot_r * 0.78, pot_h)
    if m.type == "plantsnake":
        # Upright sword leaves.
        for k in range(m.seg(7, 12)):
            a = 360.0 * k / m.seg(7, 12)
            g = leaf_blade(h - pot_h, 0.06, 0.05, m.seg(3, 5)).rot("x", m.rng.uniform(3, 12)).rot("y", a + m.rng.uniform(-15, 15))
            m.add(T, g.move(m.rng.uniform(-0.03, 0.03), pot_h - 0.03, m.rng.uniform(-0.03, 0.03)))
        return
    if m.type == "plantstrelitzia":
        for k in range(m.seg(7, 11)):
            a = 360.0 * k / m.seg(7, 11) + m.rng.uniform(-20, 20)
            tilt = m.rng.uniform(8, 25)
            stem_l = (h - pot_h) * m.rng.uniform(0.45, 0.6)
            g = cylinder(0.008, stem_l, m.seg(4, 6)).rot("x", tilt).rot("y", a).move(0, pot_h - 0.03, 0)
            m.add(LEAF_DARK, g)
            top = (stem_l * math.sin(math.radians(tilt)) * math.sin(math.radians(a)), pot_h - 0.03 + stem_l * math.cos(math.radians(tilt)),
                   stem_l * math.sin(math.radians(tilt)) * math.cos(math.radians(a)))
            blade = leaf_blade((h - pot_h) - stem_l - 0.02, 0.16, 0.2, m.seg(3, 6)).rot("x", tilt + 5).rot("y", a).move(*top)
            m.add(T, blade)
        return
    # Bush or small plant: a cluster of leaves around the stem.
    count = {"plantsmall": m.seg(10, 18), "plantbush": m.seg(16, 30)}[m.type]
    length = (h - pot_h) * 0.75
    leaf_fan(m, T, 0, pot_h - 0.03, 0, count, length, length * 0.45, 0.6, tilt_range=(10, 65))
    leaf_fan(m, LEAF_DARK, 0, pot_h - 0.03 + (h - pot_h) * 0.25, 0, count // 2, length * 0.75, length * 0.4, 0.5, tilt_range=(5, 40))


@model("plantpalm")
def plantpalm(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.75)
    pot_h = 0.45
    plant_pot(m, POT, 0.3, 0.24, pot_h)
    trunk_h = h * 0.55
    pts = [(0, pot_h - 0.03, 0), (0.04, pot_h + trunk_h * 0.5, 0.02), (0.02, pot_h + trunk_h, 0.0)]
    m.tube(BARK, pts, [0.06, 0.05, 0.04], n=m.seg(6, 10))
    top = pts[-1]
    # Fronds: long arched leaves with many leaflets simplified to a wide blade.
    count = m.seg(8, 12)
    for k in range(count):
        a = 360.0 * k / count + m.rng.uniform(-10, 10)
        g = leaf_blade(w * 0.55, 0.22, 1.2, m.seg(4, 7)).rot("x", m.rng.uniform(30, 55)).rot("y", a).move(*top)
        m.add(T, g)


@model("plantwall")
def plantwall(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    m.box(Mat("#3b3b3b", rough=0.8), -w / 2, w / 2, 0, h, -d / 2, -d / 2 + 0.05)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.02, h - 0.02, -d / 2 + 0.05, -d / 2 + 0.1)
    # Clumps of foliage over the face.
    cols = max(4, int(w / (0.3 if not m.studio else 0.25)))
    rows = max(4, int(h / (0.3 if not m.studio else 0.25)))
    mats = [T, LEAF_DARK, LEAF_LIGHT]
    for c in range(cols):
        for r in range(rows):
            x = -w / 2 + w * (c + 0.5) / cols + m.rng.uniform(-0.04, 0.04)
            y = h * (r + 0.5) / rows + m.rng.uniform(-0.04, 0.04)
            rr = min(w / cols, h / rows) * 0.7
            m.sphere(mats[(c * 7 + r * 3) % 3], x, y, -d / 2 + 0.1, rr, rr, d - 0.1 - 0.02, n=m.seg(5, 7), y0=-90, y1=90)
    m.box(WOOD_DARK, -w / 2, w / 2, 0, 0.05, -d / 2, d / 2 - 0.06) if False else None


@model("flowerpink", "flowerwhite", "flowerwild", "flowersmedium", "flowerslarge", "flowerslow")
def flowers(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    low = m.type == "flowerslow"
    if low:
        # A flat arrangement in a long bowl.
        m.lathe(WHITE, [(0, 0), (0.08, 0), (0.14, 0.07), (0.13, 0.07), (0, 0.02)], n=m.seg(10, 24))
        g = lathe([(0, 0), (0.08, 0), (0.14, 0.07), (0.13, 0.07), (0, 0.02)], m.seg(10, 24)).scale(w / 0.3, 1, d / 0.3)
        m.parts.pop(WHITE, None)
        m.order = [o for o in m.order if o != WHITE]
        m.add(WHITE, g)
        base_y = 0.06
        spread_x, spread_z = w * 0.45, d * 0.4
        count = m.seg(9, 16)
    else:
        vase_h = h * (0.45 if m.type in ("flowerpink", "flowerwhite", "flowerwild") else 0.35)
        vr = min(w, d) * 0.22
        gl = Mat("#d9eef2", rough=0.05, opacity=0.45)
        m.lathe(gl, [(0, 0), (vr, 0), (vr * 1.1, vase_h * 0.4), (vr * 0.7, vase_h), (vr * 0.62, vase_h), (0, vase_h * 0.95)], n=m.seg(10, 24))
        base_y = vase_h
        spread_x = spread_z = min(w, d) * 0.38
        count = m.seg(7, 14) if m.type != "flowerslarge" else m.seg(11, 20)
    top = h
    for k in range(count):
        a = 2 * math.pi * k / count + m.rng.uniform(-0.3, 0.3)
        rr = m.rng.uniform(0.3, 1.0)
        tip = (math.cos(a) * spread_x * rr, top - m.rng.uniform(0.03, 0.12) * h - (0.0 if not low else -0.0), math.sin(a) * spread_z * rr)
        if low:
            tip = (tip[0], base_y + m.rng.uniform(0.05, h - base_y - 0.04), tip[2])
        m.rod(LEAF_DARK, (0, base_y - 0.02, 0), tip, 0.004, n=4)
        size = min(w, d) * (0.09 if m.type != "flowerslarge" else 0.075)
        mat = T if (k % 3 != 2 or m.type in ("flowerwhite",)) else Mat("#f8f8f0" if m.type != "flowerwhite" else "#e8f0d8", rough=0.6)
        if m.type == "flowerwild" and k % 3 == 1:
            mat = Mat("#f2d14b", rough=0.6)
        m.sphere(mat, tip[0], tip[1], tip[2], size, size * 0.7, size, n=m.seg(6, 10))
    leaf_fan(m, LEAF, 0, base_y - 0.02, 0, m.seg(5, 9), (h - base_y) * 0.55, (h - base_y) * 0.18, 0.9, tilt_range=(40, 75))


# ---- signs and banners

def banner_print(m, x0, x1, y0, y1, z, mats, bands=3):
    """Coloured bands printed on a banner face (a thin layer in front of it)."""
    n = len(mats)
    for k in range(bands):
        a, b = y0 + (y1 - y0) * k / bands, y0 + (y1 - y0) * (k + 1) / bands
        m.box(mats[k % n], x0, x1, a, b, z, z + 0.002, b=0)


@model("expoblend")
def expoblend(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    m.box(Mat("#1976d2", rough=0.5), -w * 0.35, w * 0.35, h * 0.3, h * 0.7, d / 2, d / 2 + 0.003, b=0)


@model("rollup", "bannerstand")
def rollup(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.7)
    if m.type == "rollup":
        # Cassette with swing feet, a pole behind and the banner.
        m.box(ALU, -w / 2, w / 2, 0, 0.1, -0.05, 0.05)
        for sx in (-1, 1):
            m.box(ALU, sx * (w / 2 - 0.08) - 0.015, sx * (w / 2 - 0.08) + 0.015, 0, 0.015, -d / 2, d / 2)
        m.rod(ALU, (0, 0.1, -0.03), (0, h - 0.02, -0.03), 0.008)
        m.box(T, -w / 2 + 0.01, w / 2 - 0.01, 0.1, h - 0.01, -0.006, 0.0, b=0)
        m.box(ALU, -w / 2 + 0.01, w / 2 - 0.01, h - 0.02, h, -0.01, 0.004, b=0)
        banner_print(m, -w / 2 + 0.05, w / 2 - 0.05, h * 0.5, h * 0.85, 0.0, [WHITE, Mat("#ffb300", rough=0.6)], bands=2)
        return
    # X-banner stand: crossed poles with the banner in front.
    for s in (-1, 1):
        m.rod(BLACK, (s * (w / 2 - 0.05), 0.05, -0.05), (-s * (w / 2 - 0.05), h - 0.05, -0.05), 0.006)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(BLACK, (0, h * 0.45, -0.05), (0.25 * math.cos(a), 0, -0.05 + 0.22 * math.sin(a)), 0.008)
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.05, h - 0.05, -0.035, -0.03, b=0)
    banner_print(m, -w / 2 + 0.1, w / 2 - 0.1, h * 0.6, h * 0.9, -0.03, [WHITE], bands=1)


@model("lightwall", "lightbox")
def lightbox(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    frame = ALU
    f = 0.03
    base = 0.0 if m.type == "lightbox" else 0.08
    if m.type == "lightwall":
        for sx in (-1, 1):
            m.box(STEEL_DARK, sx * (w / 2 - 0.2) - 0.03, sx * (w / 2 - 0.2) + 0.03, 0, 0.02, -d / 2, d / 2)
    m.box(frame, -w / 2, w / 2, base, h, -d / 2 + 0.03, d / 2 - 0.03)
    m.box(T, -w / 2 + f, w / 2 - f, base + f, h - f, d / 2 - 0.03, d / 2 - 0.025, b=0)
    m.box(T, -w / 2 + f, w / 2 - f, base + f, h - f, -d / 2 + 0.025, -d / 2 + 0.03, b=0)
    m.box(Mat("#1976d2", rough=0.3), -w * 0.3, w * 0.3, base + (h - base) * 0.4, base + (h - base) * 0.6, d / 2 - 0.025, d / 2 - 0.022, b=0)


@model("brochurerack")
def brochurerack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.5)
    m.box(T, -w / 2, w / 2, 0, 0.03, -d / 2, d / 2)
    m.box(T, -0.02, 0.02, 0.03, h, -d / 2 + 0.02, -d / 2 + 0.06)
    cols = [Mat("#1976d2", rough=0.6), Mat("#e53935", rough=0.6), Mat("#fbc02d", rough=0.6), Mat("#43a047", rough=0.6)]
    for k in range(4):
        y = 0.35 + k * (h - 0.45) / 3
        m.box(GLASS, -w / 2, w / 2, y - 0.1, y + 0.02, -d / 2 + 0.06, -d / 2 + 0.14, b=0)
        g = box(w - 0.08, 0.21, 0.008, 0).rot("x", -12).move(0, y + 0.03, -d / 2 + 0.1)
        m.add(cols[k], g)


@model("flag", "beachflag")
def flag(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    if m.type == "flag":
        m.box(CONCRETE, -0.2, 0.2, 0, 0.15, -d / 2, d / 2)
        pole_x = -w / 2 + 0.1
        m.cyl(ALU, pole_x, 0.15, 0, 0.035, h - 0.2, r2=0.025)
        m.sphere(GOLD, pole_x, h - 0.03, 0, 0.04, n=m.seg(6, 12))
        m.rod(ALU, (pole_x, h - 0.2, 0), (w / 2, h - 0.2, 0), 0.012)
        # Hanging flag: a tall cloth from the crossbar, waves along x.
        n = m.seg(6, 16)
        g = grid_plane(w - 0.15, 2.8, n, 2, lambda x, z: 0.0)
        g.rot("x", -90).move(pole_x + 0.075 + (w - 0.15) / 2, h - 0.2 - 1.4, 0)

        def wave(p):
            x, y, z = p
            return (x, y, z + 0.04 * math.sin((x - pole_x) * 6.0))
        g.bend(wave)
        m.add(T, g.twosided())
        m.box(WHITE, -w / 2, w / 2, 0, 0.0001, -d / 2, d / 2, b=0) if False else None
        return
    # Beach flag: a cross foot, a curved pole, a feather-shaped sail.
    for s in (-1, 1):
        m.rod(BLACK, (s * 0.3, 0.02, 0), (-s * 0.3, 0.02, 0), 0.01) if s > 0 else m.rod(BLACK, (0, 0.02, -d / 2 + 0.02), (0, 0.02, d / 2 - 0.02), 0.01)
    m.cyl(BLACK, 0, 0, 0, 0.02, 0.25)
    n = m.seg(8, 16)
    mast = []
    for k in range(n + 1):
        t = k / n
        mast.append((-w / 2 + 0.05 + (w * 0.7) * t ** 3, 0.25 + (h - 0.3) * t, 0))
    m.tube(ALU, mast, 0.01, n=m.seg(5, 8))
    # Sail between the mast and a curved trailing edge.
    poly = []
    for k in range(n + 1):
        t = k / n
        poly.append(((-w / 2 + 0.05 + w * 0.7 * t ** 3), 0.25 + (h - 0.3) * t))
    edge = []
    for k in range(n + 1):
        t = k / n
        edge.append((w / 2 - 0.05 - 0.0 * t, 0.7 + (h - 1.0) * t ** 0.9)) if False else None
        edge.append((min(w / 2, -w / 2 + 0.05 + w * 0.7 * t ** 3 + w * 0.8 * math.sin(math.pi * min(1.0, t * 1.05)) ** 0.7), 0.7 + (h - 0.7 - 0.05) * t))
    sail = poly + edge[::-1]
    g = extrude(sail, -0.002, 0.002, "z")
    m.add(T, g)
    banner_print(m, -0.05, 0.15, h * 0.5, h * 0.7, 0.002, [WHITE], bands=1) if False else None


@model("ceilingsign")
def ceilingsign(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    # A square banner frame hanging on four wires.
    sh = h * 0.6
    n = 1
    m.box(T, -w / 2, w / 2, 0, sh, -d / 2, -d / 2 + 0.01, b=0)
    m.box(T, -w / 2, w / 2, 0, sh, d / 2 - 0.01, d / 2, b=0)
    m.box(T, -w / 2, -w / 2 + 0.01, 0, sh, -d / 2, d / 2, b=0)
    m.box(T, w / 2 - 0.01, w / 2, 0, sh, -d / 2, d / 2, b=0)
    banner_print(m, -w * 0.3, w * 0.3, sh * 0.3, sh * 0.7, d / 2, [Mat("#1976d2", rough=0.6)], bands=1)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(STEEL, (sx * (w / 2 - 0.02), sh, sz * (d / 2 - 0.02)), (0, h, 0), 0.004, n=4)
    del n


@model("pavementsign")
def pavementsign(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    # A-frame board, boards lean toward each other.
    ang = math.degrees(math.atan2(d / 2 - 0.02, h))
    for s in (-1, 1):
        g = box(w, h / math.cos(math.radians(ang)), 0.025, m.bev(0.025)).move(0, h / math.cos(math.radians(ang)) / 2, 0)
        g.rot("x", -s * ang).move(0, 0, s * (d / 2 - 0.02))
        m.add(T, g)
        board = box(w - 0.1, h * 0.7, 0.004, 0).move(0, h * 0.5, 0.013).rot("x", -s * ang) if s > 0 else None
        if board is not None:
            m.add(BLACK_MATT, board.move(0, 0, s * (d / 2 - 0.02)))
    for s in (-1, 1):
        m.rod(CHROME, (s * (w / 2 - 0.02), h * 0.4, -d / 4), (s * (w / 2 - 0.02), h * 0.4, d / 4), 0.004)


@model("hangingbanner", "fencebanner")
def hanging_banner(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    m.box(T, -w / 2, w / 2, 0.03, h - 0.03, -d / 2 + 0.005, d / 2 - 0.005, b=0)
    for y in (0, h - 0.03):
        m.box(ALU if m.type == "hangingbanner" else WHITE, -w / 2, w / 2, y, y + 0.03, -d / 2, d / 2, b=0)
    banner_print(m, -w / 2 + 0.1, w / 2 - 0.1, h * 0.35, h * 0.65, d / 2 - 0.005, [WHITE], bands=1)
    if m.type == "fencebanner":
        for k in range(int(w / 0.5) + 1):
            x = -w / 2 + 0.05 + (w - 0.1) * k / int(w / 0.5)
            for y in (0.1, h - 0.1):
                m.torus(GREY, x, y, 0, 0.012, 0.003, axis="z", n=m.seg(6, 10), m=4)


@model("hallnumber")
def hallnumber(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    # A large white "1" in segments on both faces.
    for z, s in ((d / 2, 1), (-d / 2, -1)):
        zz = (z, z + 0.004 * s)
        m.box(WHITE, -0.05, 0.05, h * 0.15, h * 0.85, min(zz), max(zz), b=0)
        g = box(0.22, 0.1, 0.004, 0).rot("z", 35).move(-0.1, h * 0.76, z + 0.002 * s)
        m.add(WHITE, g)
        m.box(WHITE, -0.2, 0.2, h * 0.15, h * 0.23, min(zz), max(zz), b=0)


@model("mapboard", "wayfinder", "meetingpoint")
def wayfinding(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    if m.type == "mapboard":
        for sx in (-1, 1):
            m.box(STEEL_DARK, sx * (w / 2 - 0.05) - 0.025, sx * (w / 2 - 0.05) + 0.025, 0, h, -0.025, 0.025)
            m.box(STEEL_DARK, sx * (w / 2 - 0.05) - 0.03, sx * (w / 2 - 0.05) + 0.03, 0, 0.02, -d / 2, d / 2)
        g = box(w, h * 0.55, 0.04, m.bev(0.04)).rot("x", -8).move(0, h * 0.68, 0.03)
        m.add(T, g)
        s = box(w - 0.08, h * 0.55 - 0.08, 0.004, 0).move(0, 0, 0.022).rot("x", -8).move(0, h * 0.68, 0.03)
        m.add(Mat("#a5c8a0", rough=0.7), s)
        for k in range(4):
            g = box(0.15 + 0.1 * (k % 2), 0.1, 0.004, 0).move(-0.25 + k * 0.15, -0.05 + (k % 3) * 0.1, 0.025).rot("x", -8).move(0, h * 0.68, 0.03)
            m.add(Mat("#e57373", rough=0.6), g)
        return
    if m.type == "wayfinder":
        m.box(STEEL_DARK, -w / 2 + 0.1, w / 2 - 0.1, 0, 0.03, -d / 2 + 0.1, d / 2 - 0.1)
        m.cyl(T, 0, 0.03, 0, 0.04, h - 0.03)
        # Arrow boards pointing in different directions.
        for k in range(3):
            y = h - 0.15 - k * 0.25
            ang = [20, -60, 150][k]
            poly = [(0, -0.08), (0.2, -0.08), (0.28, 0), (0.2, 0.08), (0, 0.08)]
            g = extrude(poly, -0.015, 0.015, "z").move(0.0, 0, 0).rot("y", ang).move(0, y, 0)
            m.add([WHITE, Mat("#fbc02d", rough=0.5), WHITE][k], g)
        return
    # Meeting point: a tall pole with a big ring sign and a sphere.
    m.cyl(STEEL_DARK, 0, 0, 0, w / 2 - 0.05, 0.04)
    m.cyl(STEEL, 0, 0.04, 0, 0.035, h - 0.6)
    m.rod(T, (0, h - 0.35, -0.03), (0, h - 0.35, 0.03), 0.28, n=m.seg(12, 28))
    m.rod(WHITE, (0, h - 0.35, 0.03), (0, h - 0.35, 0.034), 0.2, n=m.seg(12, 28))
    m.rod(WHITE, (0, h - 0.35, -0.034), (0, h - 0.35, -0.03), 0.2, n=m.seg(12, 28))
    m.sphere(T, 0, h - 0.03 - 0.0, 0, 0.03, n=m.seg(6, 10))


# ---- decorative lights

@model("mirrorball")
def mirrorball(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=1.0, rough=0.15)
    r = min(w, d) / 2
    # A faceted ball: flat shaded latitude/longitude tiles; hangs from a short chain.
    n = m.seg(12, 20)
    g = sphere(r * 0.9, n)
    flat = Geo()
    for a, b, c in g.i:
        flat.poly([g.p[a], g.p[b], g.p[c]], center=(0, 0, 0))
    m.add(T, flat.move(0, r * 0.9, 0))
    m.cyl(CHAIN, 0, r * 1.75, 0, 0.01, h - r * 1.75, n=m.seg(4, 6))


@model("stringedison", "stringwarm", "stringcold")
def light_string(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    edison = m.type == "stringedison"
    # A cable sagging between its ends with bulbs hanging from it.
    n = m.seg(20, 40)
    sag = h * (0.35 if edison else 0.5)
    pts = [(-w / 2 + w * k / n, h - 0.005 - sag * math.sin(math.pi * k / n), 0) for k in range(n + 1)]
    m.tube(BLACK, pts, 0.004, n=4)
    bulbs = 20 if edison else 40
    if not m.studio:
        bulbs = bulbs // 2
    for k in range(bulbs):
        t = (k + 0.5) / bulbs
        x = -w / 2 + w * t
        y = h - 0.005 - sag * math.sin(math.pi * t)
        if edison:
            m.cyl(BLACK, x, y - 0.03, 0, 0.012, 0.03, n=m.seg(5, 8))
            m.sphere(T, x, y - 0.06, 0, 0.03, 0.045, 0.03, n=m.seg(6, 10))
        else:
            m.sphere(T, x, y - 0.008, 0, 0.01, n=m.seg(4, 6))


@model("floorlamp", "arclamp")
def floorlamp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    if m.type == "floorlamp":
        m.cyl(STEEL_DARK, 0, 0, 0, 0.15, 0.025)
        m.cyl(STEEL_DARK, 0, 0.025, 0, 0.012, h - 0.3)
        # Drum shade.
        m.lathe(T, [(0.12, h - 0.35), (w / 2, h - 0.35), (w / 2 - 0.04, h), (0.12, h), (0.12, h - 0.35)], n=m.seg(12, 32))
        m.cyl(LED_WARM, 0, h - 0.34, 0, 0.12, 0.005, n=m.seg(8, 16))
        return
    # Arc lamp: marble base, arched steel pole, dome shade hanging at +x.
    base_x = -w / 2 + 0.2
    m.box(Mat("#e8e4dc", rough=0.3), base_x - 0.18, base_x + 0.18, 0, 0.15, -0.18, 0.18)
    n = m.seg(8, 16)
    pts = []
    for k in range(n + 1):
        a = math.pi * k / n
        pts.append((base_x + (w - 0.45) / 2 * (1 - math.cos(a)), 0.15 + (h - 0.3) * math.sin(min(a, math.pi * 0.5)) if a <= math.pi / 2 else
                    0.15 + (h - 0.3) - (h - 0.3 - (h - 0.55)) * (a - math.pi / 2) / (math.pi / 2) * 0.0 - (0.35 * (1 - math.sin(a))), 0))
    m.tube(CHROME, pts, 0.012)
    tip = pts[-1]
    m.lathe(T, [(0, 0.16), (0.05, 0.16), (0.2, 0.02), (0.22, 0.0), (0.21, 0.0), (0.18, 0.02), (0.04, 0.15), (0, 0.15)][::-1], tip[0], tip[1] - 0.2,
            0, n=m.seg(12, 28)) if False else None
    shade = lathe([(0.0, 0.14), (0.05, 0.14), (0.2, 0.02), (0.22, 0.0), (0.2, 0.0), (0.045, 0.125), (0.0, 0.125)][::-1], m.seg(12, 28))
    m.add(T, shade.move(tip[0], tip[1] - 0.16, 0))
    m.cyl(LED_WARM, tip[0], tip[1] - 0.15, 0, 0.06, 0.01, n=m.seg(8, 14))


@model("pillarcandle", "glasscandle")
def candle(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.7)
    r = w / 2
    if m.type == "pillarcandle":
        m.lathe(T, [(0, 0), (r, 0), (r, h - 0.012), (r * 0.85, h - 0.005), (0, h - 0.01)], n=m.seg(10, 24))
        m.cyl(BLACK, 0, h - 0.012, 0, 0.0015, 0.01, n=4)
        m.sphere(Mat("#ffd27a", rough=0.2), 0, h - 0.004, 0, 0.004, 0.008, 0.004, n=m.seg(4, 8))
        return
    m.lathe(T, [(0, 0), (r, 0), (r, h), (r - 0.004, h), (r - 0.004, 0.006), (0, 0.006)], n=m.seg(10, 24)) if False else None
    gl = Mat(m.color, rough=0.05, opacity=0.45, tint=True)
    m.lathe(gl, [(0, 0), (r * 0.8, 0), (r, h * 0.5), (r * 0.8, h), (r * 0.75, h), (r * 0.9, h * 0.5), (r * 0.7, 0.006), (0, 0.006)], n=m.seg(10, 24),
            smooth=50)
    m.cyl(Mat("#fff8e1", rough=0.7), 0, 0.006, 0, r * 0.45, 0.06, n=m.seg(8, 16))
    m.sphere(Mat("#ffd27a", rough=0.2), 0, 0.08, 0, 0.005, 0.01, 0.005, n=m.seg(4, 8))


# ---- streets and traffic

@model("asphaltpath", "pavedpath", "trafficisland", "groundmarking", "crosswalk", "taxistand", "parkingbay", "loadingzone",
       "gravelpatch", "grasspatch")
def ground_slab(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    t = m.type
    paint = Mat("#f4f4f0", rough=0.7)
    yellow = Mat("#f2c230", rough=0.7)
    top = h
    if t == "trafficisland":
        m.box(CONCRETE, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=0.02 if m.studio else 0.0)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.2, h, h + 0.0001, -d / 2 + 0.2, d / 2 - 0.2, b=0) if False else None
        m.box(Mat("#6a9a3e", rough=1.0), -w / 2 + 0.2, w / 2 - 0.2, h - 0.02, h + 0.0, -d / 2 + 0.2, d / 2 - 0.2, b=0) if False else None
        m.box(T, -w / 2 + 0.15, w / 2 - 0.15, h * 0.5, h - 0.005, -d / 2 + 0.15, d / 2 - 0.15, b=0)
        m.box(Mat("#6a9a3e", rough=1.0), -w / 2 + 0.2, w / 2 - 0.2, h - 0.005, h, -d / 2 + 0.2, d / 2 - 0.2, b=0)
        return
    if t in ("groundmarking", "crosswalk", "taxistand", "parkingbay", "loadingzone"):
        # Paint on a thin asphalt patch; the tint is the marking colour.
        base = ASPHALT
        m.box(base, -w / 2, w / 2, 0, h * 0.5, -d / 2, d / 2, b=0)
        if t == "groundmarking":
            m.box(T, -w / 2, w / 2, h * 0.5, h, -d / 2 + 0.02, d / 2 - 0.02, b=0)
        elif t == "crosswalk":
            n = int(w / 1.0)
            for k in range(n):
                x = -w / 2 + (k + 0.5) * w / n
                m.box(T, x - 0.25, x + 0.25, h * 0.5, h, -d / 2 + 0.1, d / 2 - 0.1, b=0)
        else:
            lw = 0.12
            for sz in (-1, 1):
                m.box(T, -w / 2, w / 2, h * 0.5, h, sz * (d / 2 - lw / 2) - lw / 2, sz * (d / 2 - lw / 2) + lw / 2, b=0)
            for sx in (-1, 1):
                m.box(T, sx * (w / 2 - lw / 2) - lw / 2, sx * (w / 2 - lw / 2) + lw / 2, h * 0.5, h, -d / 2, d / 2, b=0)
            if t == "loadingzone":
                k = int(w / 1.0)
                for i in range(k):
                    x0 = -w / 2 + lw + (w - 2 * lw) * i / k
                    g = box(0.12, h * 0.5, (d - 2 * lw) * 1.25, 0).rot("y", 38).move(x0 + 0.5, h * 0.75, 0)
                    m.add(T, g) if abs(x0 + 0.5) < w / 2 - 1.2 else None
            if t == "taxistand":
                for k in range(int(w / 2.5)):
                    x = -w / 2 + 1.25 + k * 2.5
                    m.box(T, x - 0.06, x + 0.06, h * 0.5, h, -d / 2 + lw, d / 2 - lw, b=0)
        del paint, yellow
        return
    if t == "gravelpatch":
        m.box(T, -w / 2, w / 2, 0, h * 0.6, -d / 2, d / 2, b=0)
        count = 60 if not m.studio else 200
        for k in range(count):
            x, z = m.rng.uniform(-w / 2 + 0.1, w / 2 - 0.1), m.rng.uniform(-d / 2 + 0.1, d / 2 - 0.1)
            r = m.rng.uniform(0.04, 0.09)
            m.sphere(Mat("#9d8f86", rough=1.0) if k % 2 else T, x, h * 0.6, z, r, h * 0.4, r, n=4, y0=0.0)
        return
    if t == "grasspatch":
        m.box(SOIL, -w / 2, w / 2, 0, h * 0.5, -d / 2, d / 2, b=0)
        f = lambda x, z: h * 0.5 + h * 0.5 * (0.5 + 0.5 * math.sin(x * 3.1) * math.cos(z * 2.7))
        g = grid_plane(w, d, m.seg(6, 20), m.seg(6, 20), f)
        m.add(T, g)
        return
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=0)
    if t == "asphaltpath":
        for sz in (-1, 1):
            m.box(Mat("#f4f4f0", rough=0.7), -w / 2, w / 2, h, h + 0.0001, sz * (d / 2 - 0.15) - 0.05, sz * (d / 2 - 0.15) + 0.05, b=0) if False else None
        # Edge lines just below the top surface so the bounds stay exact.
        for sz in (-1, 1):
            m.box(Mat("#f4f4f0", rough=0.7), -w / 2, w / 2, h - 0.003, h, sz * (d / 2 - 0.15) - 0.05, sz * (d / 2 - 0.15) + 0.05, b=0)
        return
    # Paved path: joints between pavers.
    joint = Mat("#6d5f58", rough=1.0)
    step = 0.4 if m.studio else 1.0
    for k in range(1, int(w / step)):
        x = -w / 2 + k * step
        m.box(joint, x - 0.008, x + 0.008, h - 0.004, h + 0.0, -d / 2, d / 2, b=0)
    for k in range(1, int(d / 0.2 if m.studio else d / 0.5)):
        z = -d / 2 + k * (0.2 if m.studio else 0.5)
        m.box(joint, -w / 2, w / 2, h - 0.004, h + 0.0, z - 0.008, z + 0.008, b=0)


@model("curb", "drainchannel", "gully")
def street_stone(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    if m.type == "curb":
        poly = [(-d / 2, 0), (d / 2, 0), (d / 2, h - 0.03), (d / 2 - 0.03, h), (-d / 2, h)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        return
    m.box(T, -w / 2, w / 2, 0, h * 0.7, -d / 2, d / 2, b=0)
    grate = Mat("#3b3d3f", metal=0.6, rough=0.5)
    fr = 0.02 if m.type == "drainchannel" else 0.04
    m.box(grate, -w / 2, w / 2, h * 0.7, h, -d / 2, -d / 2 + fr, b=0)
    m.box(grate, -w / 2, w / 2, h * 0.7, h, d / 2 - fr, d / 2, b=0)
    bars = int(w / 0.04) if m.type == "drainchannel" else 10
    for k in range(bars):
        x = -w / 2 + (k + 0.5) * w / bars
        m.box(grate, x - 0.008, x + 0.008, h * 0.7, h, -d / 2 + fr, d / 2 - fr, b=0)
    if m.type == "gully":
        for sx in (-1, 1):
            m.box(grate, sx * (w / 2 - fr / 2) - fr / 2, sx * (w / 2 - fr / 2) + fr / 2, h * 0.7, h, -d / 2, d / 2, b=0)


@model("roundabout")
def roundabout(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    R = w / 2
    n = m.seg(32, 64)
    # Asphalt ring, a curbed middle island with grass.
    m.lathe(T, [(0, 0), (R, 0), (R, 0.05), (0, 0.05)], n=n)
    m.lathe(Mat("#f4f4f0", rough=0.7), [(R * 0.94, 0.05), (R * 0.95, 0.05), (R * 0.95, 0.052), (R * 0.94, 0.052), (R * 0.94, 0.05)], n=n)
    ri = R * 0.45
    m.lathe(CONCRETE, [(ri - 0.3, 0.05), (ri, 0.05), (ri, h), (ri - 0.3, h), (ri - 0.3, 0.05)], n=n)
    m.lathe(Mat("#6a9a3e", rough=1.0), [(0, 0.05), (ri - 0.3, 0.05), (ri - 0.3, h - 0.01), (0, h - 0.01)], n=n)
    for k in range(5):
        a = 2 * math.pi * k / 5
        m.sphere(LEAF, ri * 0.5 * math.cos(a), h - 0.01, ri * 0.5 * math.sin(a), 1.2, 0.01, 1.2, n=m.seg(6, 10), y0=0) if False else None


@model("trafficlight")
def trafficlight(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.cyl(T, 0, 0, 0, 0.12, 0.05)
    m.cyl(T, 0, 0.05, 0, 0.055, h - 0.05, r2=0.045)
    hy = h - 1.0
    m.box(BLACK, -0.15, 0.15, hy, hy + 0.9, 0.06, 0.2)
    for k, col in enumerate(("#d32f2f", "#f9a825", "#2e7d32")):
        y = hy + 0.75 - k * 0.3
        m.rod(Mat(col, rough=0.2), (0, y, 0.2), (0, y, 0.205), 0.1, n=m.seg(10, 20))
        # Visors over each lamp.
        g = lathe([(0.11, 0), (0.115, 0), (0.115, 0.12), (0.11, 0.12), (0.11, 0)], m.seg(10, 20), a0=0, a1=180)
        m.add(BLACK, g.rot("x", 90).move(0, y, 0.2))
    m.box(YELLOW, -0.15, 0.15, 1.0, 1.2, 0.05, 0.12)
    m.box(BLACK, -0.15, 0.15, hy, hy + 0.9, 0.06, 0.2) if False else None


# ---- vehicles (nose toward +x, the side facing +z)

def car(m, kind):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3, metal=0.6)
    L = w
    wr = {"taxicar": 0.33, "limousine": 0.34, "estatecar": 0.33, "taxivan": 0.36, "cargovan": 0.38}[kind]
    belt = h * (0.55 if kind not in ("cargovan", "taxivan") else 0.5)
    y0 = 0.18
    body_w = d - 0.04
    # Lower body side profile.
    nose = L / 2
    tail = -L / 2
    low = [(tail, y0 + 0.1), (tail + 0.1, y0), (nose - 0.15, y0), (nose, y0 + 0.15), (nose, belt - 0.1), (nose - 0.25, belt),
           (tail + 0.1, belt), (tail, belt - 0.1)]
    m.ext(T, low, -body_w / 2, body_w / 2, "z", smooth=20)
    # Wheel arches darkened, wheels.
    ax = {"taxicar": 1.45, "limousine": 1.75, "estatecar": 1.4, "taxivan": 1.5, "cargovan": 1.8}[kind]
    for x in (nose - 0.95, tail + 0.95 if kind != "cargovan" else tail + 1.1):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.12), wr, 0.22)
    del ax
    # Greenhouse: glass band with roof and pillars; a taxi keeps room for its roof sign.
    roof = h - (0.12 if kind in ("taxicar", "taxivan") else 0.0)
    if kind in ("taxicar", "limousine"):
        ws_x, rear_x = nose - 1.3, tail + 0.9
        rf0, rf1 = ws_x - 0.6, rear_x + 0.5
    elif kind == "estatecar":
        ws_x, rear_x = nose - 1.3, tail + 0.15
        rf0, rf1 = ws_x - 0.6, rear_x + 0.1
    else:
        ws_x, rear_x = nose - 0.7, tail + 0.05
        rf0, rf1 = ws_x - 0.5, rear_x
    cabin_w = body_w - 0.12
    gl = [(rear_x, belt), (ws_x, belt), (rf0, roof - 0.04), (rf1, roof - 0.04)]
    m.ext(GLASS_DARK, gl, -cabin_w / 2, cabin_w / 2, "z")
    m.ext(T, [(rf1 - 0.02, roof - 0.05), (rf0 + 0.02, roof - 0.05), (rf0 - 0.02, roof), (rf1 + 0.02, roof)], -cabin_w / 2 - 0.01,
          cabin_w / 2 + 0.01, "z") if False else m.box(T, rf1, rf0, roof - 0.05, roof, -cabin_w / 2 - 0.01, cabin_w / 2 + 0.01)
    # B-pillars and door lines.
    mid = (ws_x + rear_x) / 2 if kind not in ("cargovan",) else ws_x - 0.6
    for x in ([mid] if kind not in ("limousine",) else [mid + 0.5, mid - 0.5]):
        m.ext(T, [(x - 0.05, belt), (x + 0.05, belt), (x + 0.05, roof - 0.04), (x - 0.05, roof - 0.04)], -cabin_w / 2 - 0.005, cabin_w / 2 + 0.005, "z")
    if kind == "cargovan":
        # Closed cargo box behind the cab.
        m.box(T, tail, ws_x - 0.7, belt - 0.02, roof - 0.04, -body_w / 2, body_w / 2)
    # Lights and bumpers.
    for sz in (-1, 1):
        m.box(Mat("#fff6d8", rough=0.2), nose - 0.02, nose + 0.005, belt - 0.22, belt - 0.12, sz * (body_w / 2 - 0.2) - 0.12, sz * (body_w / 2 - 0.2) + 0.12, b=0)
        m.box(Mat("#b71c1c", rough=0.3), tail - 0.005, tail + 0.02, belt - 0.22, belt - 0.12, sz * (body_w / 2 - 0.15) - 0.12, sz * (body_w / 2 - 0.15) + 0.12, b=0)
    m.box(BLACK, nose - 0.06, nose + 0.02, y0 + 0.05, y0 + 0.2, -body_w / 2 + 0.05, body_w / 2 - 0.05)
    m.box(BLACK, tail - 0.02, tail + 0.06, y0 + 0.05, y0 + 0.2, -body_w / 2 + 0.05, body_w / 2 - 0.05)
    for sz in (-1, 1):
        m.box(BLACK, ws_x - 0.05, ws_x + 0.05, belt, belt + 0.1, sz * (body_w / 2 + 0.0) - 0.06, sz * (body_w / 2) + 0.06) if kind != "cargovan" else None
    if kind in ("taxicar", "taxivan"):
        xm = (rf0 + rf1) / 2
        m.box(Mat("#f2d649", rough=0.4), xm - 0.08, xm + 0.08, roof, h, -0.3, 0.3)
        for sx in (-1, 1):
            m.box(BLACK, xm + sx * 0.08 - 0.002, xm + sx * 0.08 + 0.002, roof + 0.03, h - 0.03, -0.22, 0.22, b=0)
    return roof


@model("taxicar", "limousine", "estatecar", "taxivan", "cargovan")
def car_model(m):
    roof = car(m, m.type)
    if m.type in ("taxicar", "taxivan"):
        # The roof sign sits inside the height budget: shave it off the roof line.
        pass
    del roof


@model("citybus", "coachbus")
def bus(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.4)
    coach = m.type == "coachbus"
    wr = 0.5
    y0 = 0.3 if not coach else 0.45
    r = 0.25
    side = rrect(w, h - y0, r, m.seg(2, 5), 0, y0 + (h - y0) / 2)
    m.ext(T, side, -d / 2, d / 2, "z", smooth=30)
    # Window band, windscreen, doors.
    wy0, wy1 = (1.1, h - 0.35) if not coach else (1.8, h - 0.3)
    m.box(GLASS_DARK, -w / 2 + 0.6, w / 2 - 0.2, wy0, wy1, -d / 2 - 0.005, d / 2 + 0.005, b=0)
    m.box(GLASS_DARK, w / 2 - 0.02, w / 2 + 0.005, (0.9 if not coach else 1.3), h - 0.3, -d / 2 + 0.1, d / 2 - 0.1, b=0)
    pillars = 6 if not coach else 8
    for k in range(pillars):
        x = -w / 2 + 0.6 + (w - 0.8) * k / (pillars - 1)
        m.box(T, x - 0.05, x + 0.05, wy0, wy1, -d / 2 - 0.008, d / 2 + 0.008, b=0)
    doors = [w / 2 - 0.8, 0.0] if not coach else [w / 2 - 0.8, -0.5]
    if not coach:
        doors.append(-w / 2 + 2.8)
    for x in doors:
        m.box(GLASS_DARK, x - 0.55, x + 0.55, y0 + 0.05, h - 0.4, d / 2, d / 2 + 0.012, b=0)
        m.box(BLACK, x - 0.01, x + 0.01, y0 + 0.05, h - 0.4, d / 2 + 0.012, d / 2 + 0.016, b=0)
    for x in (w / 2 - 2.6, -w / 2 + 3.0) if not coach else (w / 2 - 2.8, -w / 2 + 3.2, -w / 2 + 4.6):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.2), wr, 0.3)
    for sz in (-1, 1):
        m.box(Mat("#fff6d8", rough=0.2), w / 2, w / 2 + 0.005, 0.6, 0.8, sz * (d / 2 - 0.25) - 0.15, sz * (d / 2 - 0.25) + 0.15, b=0)
        m.box(Mat("#b71c1c", rough=0.3), -w / 2 - 0.005, -w / 2, 0.8, 1.2, sz * (d / 2 - 0.2) - 0.1, sz * (d / 2 - 0.2) + 0.1, b=0)
    m.box(SCREEN_ON if not coach else BLACK, w / 2 - 0.01, w / 2 + 0.004, h - 0.28, h - 0.1, -d / 2 + 0.3, d / 2 - 0.3, b=0)
    if coach:
        for k in range(4):
            x = -w / 2 + 1.5 + k * 1.6
            m.box(T, x - 0.7, x + 0.7, y0 + 0.1, 1.3, d / 2, d / 2 + 0.01, b=0)


@model("helicopter")
def helicopter(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.4)
    # Fuselage toward +x, tail boom to -x, skids, a four-blade rotor.
    m.sphere(T, 1.8, 1.5, 0, 2.6, 1.1, 1.0, n=m.seg(12, 24))
    m.add(GLASS_DARK, ellipsoid(1.2, 0.8, 0.85, m.seg(10, 20)).move(3.4, 1.7, 0))
    m.rod(T, (-0.5, 1.8, 0), (-w / 2 + 0.6, 2.1, 0), 0.35, r2=0.15, n=m.seg(8, 16))
    m.ext(T, [(-w / 2 + 0.2, 2.0), (-w / 2 + 0.9, 2.0), (-w / 2 + 0.5, 3.0), (-w / 2, 3.0)], -0.05, 0.05, "z")
    m.ext(T, [(-w / 2 + 1.0, 2.05), (-w / 2 + 1.6, 2.05), (-w / 2 + 1.5, 2.15), (-w / 2 + 1.0, 2.15)], -0.8, 0.8, "z")
    g = box(0.12, 1.1, 0.02, 0).move(-w / 2 + 0.35, 2.4, 0.15)
    m.add(BLACK, g)
    m.add(BLACK, box(0.12, 1.1, 0.02, 0).rot("z", 90).move(-w / 2 + 0.35, 2.4, 0.15))
    for sz in (-1, 1):
        m.tube(STEEL_DARK, [(-0.2, 0.06, sz * 1.1), (3.6, 0.06, sz * 1.1), (3.9, 0.25, sz * 1.1)], 0.06)
        for x in (0.7, 2.8):
            m.rod(STEEL_DARK, (x, 0.06, sz * 1.1), (x, 0.8, sz * 0.6), 0.05)
    m.cyl(DARK, 1.6, 2.55, 0, 0.35, 0.4)
    m.cyl(BLACK, 1.6, 2.95, 0, 0.1, h - 3.0)
    for k in range(4):
        a = 90 * k + 45
        g = box(5.4, 0.05, 0.3, 0).move(2.7, 0, 0).rot("y", a).move(1.6, h - 0.05, 0)
        m.add(BLACK, g)


@model("bicycle", "ebike", "escooter")
def bike(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.5)
    if m.type == "escooter":
        r = 0.1
        for x in (-w / 2 + r, w / 2 - r):
            wheel(m, x, r, 0, r, 0.05)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.25, 0.08, 0.14, -0.08, 0.08)
        m.rod(T, (w / 2 - r, r, 0), (w / 2 - 0.2, h - 0.03, 0), 0.022)
        m.rod(BLACK, (w / 2 - 0.2, h - 0.03, -d / 2 + 0.02), (w / 2 - 0.2, h - 0.03, d / 2 - 0.02), 0.016)
        m.rod(T, (w / 2 - 0.3, 0.14, 0), (w / 2 - r, r, 0), 0.02)
        return
    r = 0.35
    rear, front = -w / 2 + r, w / 2 - r
    for x in (rear, front):
        m.torus(TYRE, x, r, 0, r - 0.02, 0.02, axis="z", m=m.seg(4, 6))
        m.torus(RIM, x, r, 0, r - 0.05, 0.008, axis="z", m=4)
        for k in range(m.seg(6, 12)):
            a = math.pi * k / m.seg(6, 12)
            m.rod(CHROME, (x - (r - 0.05) * math.cos(a), r - (r - 0.05) * math.sin(a), 0),
                  (x + (r - 0.05) * math.cos(a), r + (r - 0.05) * math.sin(a), 0), 0.0015, n=4)
    bb = (rear + 0.45, 0.3, 0)
    seat = (rear + 0.32, 0.78, 0)
    head = (front - 0.2, 0.85, 0)
    tr = 0.018
    m.rod(T, (rear, r, 0), bb, tr)
    m.rod(T, (rear, r, 0), seat, tr)
    m.rod(T, bb, seat, tr * 1.3)
    m.rod(T, bb, head, tr * 1.4)
    m.rod(T, seat, head, tr * 1.2)
    m.rod(T, head, (front, r, 0), tr * 1.1)
    m.rod(T, seat, (seat[0] - 0.03, h - 0.05, 0), 0.012)
    m.add(BLACK, ellipsoid(0.14, 0.03, 0.08, m.seg(6, 12)).move(seat[0] - 0.03, h - 0.03, 0))
    m.rod(T, head, (head[0] - 0.05, h - 0.08, 0), 0.015)
    m.rod(BLACK, (head[0] - 0.05, h - 0.08, -d / 2 + 0.02), (head[0] - 0.05, h - 0.08, d / 2 - 0.02), 0.012)
    m.cyl(BLACK, bb[0], 0.3 - 0.01, 0.02, 0.09, 0.01) if False else m.rod(BLACK, (bb[0], 0.3, -0.01), (bb[0], 0.3, 0.04), 0.09, n=m.seg(8, 16))
    if m.type == "ebike":
        m.box(Mat("#263238", rough=0.5), bb[0] + 0.05, bb[0] + 0.45, 0.38, 0.5, -0.04, 0.04) if False else \
            m.add(Mat("#263238", rough=0.5), box(0.4, 0.09, 0.08, m.bev(0.08)).rot("z", math.degrees(math.atan2(head[1] - bb[1], head[0] - bb[0]))).move(
                (bb[0] + head[0]) / 2, (bb[1] + head[1]) / 2 + 0.06, 0))
        m.cyl(BLACK, rear, r - 0.06, 0, 0.07, 0.12) if False else m.rod(BLACK, (rear, r, -0.04), (rear, r, 0.04), 0.07, n=m.seg(8, 14))
        m.box(BLACK, rear - 0.05, rear + 0.25, 0.72, 0.74, -0.08, 0.08)


# ---- parking and charging

@model("bikerack")
def bikerack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    n = max(3, int(w / 0.45))
    for k in range(n):
        x = -w / 2 + 0.05 + (w - 0.1) * k / (n - 1)
        pts = [(x, 0, -d / 2 + 0.03)] + [(x, h - 0.25 + 0.22 * math.sin(math.pi * t / 8), -d / 2 + 0.03 + (d - 0.06) * (1 - math.cos(math.pi * t / 8)) / 2)
                                         for t in range(1, 8)] + [(x, 0, d / 2 - 0.03)]
        pts = [(x, 0, -d / 2 + 0.03), (x, h - 0.2, -d / 2 + 0.03)] + [
            (x, h - 0.2 + 0.17 * math.sin(math.pi * t / 6), -d / 2 + 0.03 + (d - 0.06) * (1 - math.cos(math.pi * t / 6)) / 2) for t in range(1, 6)] + [
            (x, h - 0.2, d / 2 - 0.03), (x, 0, d / 2 - 0.03)]
        m.tube(T, pts, 0.02)
    m.rod(T, (-w / 2 + 0.05, 0.25, 0), (w / 2 - 0.05, 0.25, 0), 0.015) if False else None
    for sz in (-1, 1):
        m.rod(T, (-w / 2 + 0.05, 0.02, sz * (d / 2 - 0.03)), (w / 2 - 0.05, 0.02, sz * (d / 2 - 0.03)), 0.02)


@model("parkingmeter", "evcharger")
def post_machine(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.3)
    m.box(CONCRETE, -w / 2, w / 2, 0, 0.05, -d / 2, d / 2)
    if m.type == "parkingmeter":
        m.box(T, -0.1, 0.1, 0.05, 0.9, -0.08, 0.08)
        m.box(T, -w / 2 + 0.03, w / 2 - 0.03, 0.9, h, -d / 2 + 0.03, d / 2 - 0.03, b=0.03 if m.studio else 0.01)
        m.box(SCREEN_ON, -0.12, 0.12, h - 0.35, h - 0.2, d / 2 - 0.03, d / 2 - 0.025, b=0)
        m.box(BLACK, -0.08, 0.08, h - 0.55, h - 0.45, d / 2 - 0.03, d / 2 - 0.01, b=0)
        m.box(YELLOW, -w / 2 + 0.03, w / 2 - 0.03, h - 0.12, h - 0.04, d / 2 - 0.03, d / 2 - 0.025, b=0)
        return
    m.box(T, -w / 2 + 0.03, w / 2 - 0.03, 0.05, h, -d / 2 + 0.02, d / 2 - 0.05, b=0.04 if m.studio else 0.015)
    m.box(WHITE, -w / 2 + 0.03, w / 2 - 0.03, h - 0.5, h - 0.02, d / 2 - 0.05, d / 2 - 0.045, b=0)
    m.box(SCREEN_ON, -0.1, 0.1, h - 0.4, h - 0.25, d / 2 - 0.045, d / 2 - 0.04, b=0)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.03)
        m.box(BLACK, x - 0.03 * sx - 0.02, x - 0.03 * sx + 0.02, 0.8, 0.95, d / 2 - 0.05, d / 2)
        m.tube(BLACK, [(x, 0.85, d / 2 - 0.05), (x + sx * 0.02, 0.4, d / 2 - 0.02), (x, 0.25, d / 2 - 0.05)], 0.012) if False else \
            m.tube(BLACK, [(x - sx * 0.03, 0.8, d / 2 - 0.03), (x - sx * 0.01, 0.3, d / 2 - 0.015), (x - sx * 0.03, 0.15, d / 2 - 0.03)], 0.012)


# ---- fences, gates and barriers

def mesh_panel(m, frame_mat, mesh_mat, x0, x1, y0, y1, z, tube_r=0.02, spacing=0.2, wire=0.003):
    m.tube(frame_mat, [(x0, y0, z), (x0, y1, z), (x1, y1, z), (x1, y0, z), (x0, y0, z)], tube_r, round_=0.04)
    nx = max(1, int((x1 - x0) / spacing))
    for k in range(1, nx):
        x = x0 + (x1 - x0) * k / nx
        m.rod(mesh_mat, (x, y0, z), (x, y1, z), wire, n=4, caps=False)
    ny = max(1, int((y1 - y0) / spacing))
    for k in range(1, ny):
        y = y0 + (y1 - y0) * k / ny
        m.rod(mesh_mat, (x0, y, z), (x1, y, z), wire, n=4, caps=False)


@model("constructionfence", "siteSlidinggate")
def construction_fence(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.7, rough=0.4)
    if m.type == "constructionfence":
        m.box(Mat("#8a8a8a", rough=0.9), -w / 2, -w / 2 + 0.35, 0, 0.05, -d / 2, d / 2) if False else None
        mesh_panel(m, T, T, -w / 2 + 0.02, w / 2 - 0.02, 0.12, h - 0.02, 0, tube_r=0.02, spacing=0.2 if m.studio else 0.3)
        for sx in (-1, 1):
            m.rod(T, (sx * (w / 2 - 0.02), 0, 0), (sx * (w / 2 - 0.02), 0.12, 0), 0.02)
            m.box(Mat("#8a8a8a", rough=0.9), sx * (w / 2) - 0.15 - (0.0), sx * (w / 2) + 0.15, 0, 0.1, -d / 2, d / 2) if False else None
        return
    # Sliding gate: a long mesh gate hanging from a frame with wheels.
    mesh_panel(m, T, T, -w / 2 + 0.05, w / 2 - 0.05, 0.15, h - 0.02, 0, tube_r=0.03, spacing=0.2 if m.studio else 0.3)
    m.rod(T, (-w / 2 + 0.05, h * 0.5, 0), (w / 2 - 0.05, h * 0.5, 0), 0.025)
    for k in range(3):
        x = -w / 2 + 0.3 + k * (w - 0.6) / 2
        wheel(m, x, 0.08, 0, 0.08, 0.05, axis="z")
        m.box(STEEL_DARK, x - 0.05, x + 0.05, 0.1, 0.17, -0.04, 0.04)
    m.box(YELLOW, -w / 2 + 0.05, -w / 2 + 0.35, 0.15, h - 0.02, -d / 2, -d / 2 + 0.02) if False else None
    for sz in (-1, 1):
        m.box(STEEL_DARK, -w / 2, -w / 2 + 0.1, 0, 0.05, sz * d / 2 - (0.0), sz * d / 2) if False else None
    m.box(STEEL_DARK, -w / 2, -w / 2 + 0.1, 0, 0.03, -d / 2, d / 2)
    m.box(STEEL_DARK, w / 2 - 0.1, w / 2, 0, 0.03, -d / 2, d / 2)


@model("swinggate")
def swinggate(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.7, rough=0.4)
    post = 0.1
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - post / 2) - post / 2, sx * (w / 2 - post / 2) + post / 2, 0, h, -d / 2, d / 2)
        m.box(T, sx * (w / 2 - post / 2) - post / 2 - 0.005, sx * (w / 2 - post / 2) + post / 2 + 0.005, h - 0.01, h, -d / 2 - 0.0, d / 2)
    lw = (w - 2 * post) / 2
    for k in range(2):
        x0 = -w / 2 + post + k * lw + 0.01
        x1 = x0 + lw - 0.02
        for y in (0.1, h - 0.15):
            m.box(T, x0, x1, y, y + 0.05, -0.025, 0.025)
        for xx in (x0, x1 - 0.05):
            m.box(T, xx, xx + 0.05, 0.1, h - 0.1, -0.025, 0.025)
        bars = int(lw / 0.12)
        for b in range(1, bars):
            x = x0 + (x1 - x0) * b / bars
            m.rod(T, (x, 0.15, 0), (x, h - 0.15, 0), 0.01, n=4)
        m.rod(T, (x0, 0.15, 0), (x1, h - 0.15, 0), 0.012, n=4)


@model("barrierarm")
def barrierarm(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    m.box(T, -w / 2, -w / 2 + 0.35, 0, h - 0.1, -d / 2, d / 2)
    m.box(GREY, -w / 2 + 0.05, -w / 2 + 0.3, h - 0.1, h - 0.08, -d / 2 + 0.05, d / 2 - 0.05)
    # Striped boom.
    n = 8
    x0 = -w / 2 + 0.35
    L = w - 0.35 - 0.25
    for k in range(n):
        a = x0 + L * k / n
        m.box(WHITE if k % 2 else RED, a, a + L / n, h - 0.3, h - 0.2, -0.04, 0.04)
    m.box(T, w / 2 - 0.25, w / 2 - 0.2, 0, h - 0.3, -0.05, 0.05)
    m.box(T, w / 2 - 0.3, w / 2, 0, 0.03, -0.15, 0.15) if False else None
    m.box(T, w / 2 - 0.27, w / 2 - 0.18, h - 0.32, h - 0.28, -0.08, 0.08)


@model("bollard")
def bollard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.5)
    r = w / 2 - 0.02
    m.lathe(T, [(0, 0), (r, 0), (r, h - 0.06), (r * 0.6, h - 0.01), (0, h)], n=m.seg(10, 24), smooth=40)
    for y in (h - 0.2, h - 0.3):
        m.lathe(Mat("#f4f4f0", rough=0.3), [(r + 0.002, y), (r + 0.002, y + 0.05), (r - 0.01, y + 0.05), (r - 0.01, y), (r + 0.002, y)], n=m.seg(10, 24))
    m.cyl(STEEL_DARK, 0, 0, 0, w / 2, 0.02)


@model("concretebarrier")
def concretebarrier(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    # Jersey profile across z, extruded along x.
    prof = [(-d / 2, 0), (d / 2, 0), (d / 2, 0.08), (0.1, 0.3), (0.08, h), (-0.08, h), (-0.1, 0.3), (-d / 2, 0.08)]
    m.ext(T, prof, -w / 2, w / 2, "x")
    for x in (-w / 2 + 0.3, w / 2 - 0.3):
        m.box(Mat("#f4f4f0", rough=0.4), x - 0.15, x + 0.15, h - 0.2, h - 0.08, 0.083, 0.0831 + 0.003, b=0) if False else None
    for sz in (-1, 1):
        m.box(Mat("#e53935", rough=0.4), -0.3, 0.3, h - 0.2, h - 0.1, sz * 0.082 - 0.002, sz * 0.082 + 0.002, b=0)


@model("vehicleblock")
def vehicleblock(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.4)
    # Anti-ram barrier: a steel wedge ramp with a tall vertical face toward -z.
    poly = [(d / 2, 0), (d / 2 - 0.1, 0.05), (-d / 2 + 0.2, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2 + 0.2, w / 2 - 0.2, "x")
    for sx in (-1, 1):
        m.box(STEEL_DARK, sx * (w / 2 - 0.1) - 0.1, sx * (w / 2 - 0.1) + 0.1, 0, h * 0.8, -d / 2, d / 2 - 0.1)
    n = int(w / 0.4)
    for k in range(n):
        x = -w / 2 + 0.4 + (w - 0.8) * k / max(1, n - 1)
        t = 0.6
        m.box(YELLOW, x - 0.08, x + 0.08, h * 0.5, h * 0.7, -d / 2 + 0.2 + (d - 0.3) * 0.3 - 0.05, -d / 2 + 0.2 + (d - 0.3) * 0.3 + 0.05, b=0) if False else None
        del t
    for k in range(int(w / 0.6)):
        x = -w / 2 + 0.4 + k * 0.6
        z = -d / 2 + 0.2 + (d - 0.3) * 0.5
        y = h - (h - 0.05) * 0.5 - 0.02
        g = box(0.25, 0.02, 0.3, 0).rot("x", math.degrees(math.atan2(h - 0.05, d - 0.3))).move(x, y + 0.01, z - 0.05)
        m.add(YELLOW, g)


@model("crowdbarrier")
def crowdbarrier(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    x0, x1 = -w / 2 + 0.05, w / 2 - 0.05
    m.tube(T, [(x0, 0.15, 0), (x0, h, 0), (x1, h, 0), (x1, 0.15, 0), (x0, 0.15, 0)], 0.018, round_=0.03)
    n = int((x1 - x0) / 0.11)
    for k in range(1, n):
        x = x0 + (x1 - x0) * k / n
        m.rod(T, (x, 0.15, 0), (x, h - 0.1, 0), 0.008)
    m.rod(T, (x0, h - 0.1, 0), (x1, h - 0.1, 0), 0.012)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.15)
        m.rod(T, (x, 0.15, 0), (x, 0.0, 0), 0.012)
        m.rod(T, (x, 0.01, -d / 2), (x, 0.01, d / 2), 0.015, n=4)
    m.tube(T, [(w / 2 - 0.05, h - 0.2, 0), (w / 2, h - 0.2, 0), (w / 2, h - 0.3, 0)], 0.01) if False else None


@model("fencefoot")
def fencefoot(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    prof = [(-d / 2, 0), (d / 2, 0), (d / 2 - 0.04, h), (-d / 2 + 0.04, h)]
    m.ext(T, prof, -w / 2, w / 2, "x")
    for x in (-w / 2 + 0.15, -0.05, 0.05, w / 2 - 0.15):
        m.cyl(BLACK, x, h - 0.001, 0, 0.025, 0.001, n=m.seg(6, 12), bevel=0)


# ---- trees, shrubs and terrain

def blob(m, mat, cx, cy, cz, rx, ry, rz, n, wobble=0.12):
    """A lumpy ellipsoid for crowns and bushes, shaped by the seeded generator."""
    g = sphere(1.0, n)
    ph = [m.rng.uniform(0, 2 * math.pi) for _ in range(3)]

    def f(p):
        x, y, z = p
        k = 1 + wobble * (math.sin(3 * x + ph[0]) * math.sin(3 * y + ph[1]) + 0.5 * math.sin(5 * z + ph[2]))
        return (x * k * rx + cx, y * k * ry + cy, z * k * rz + cz)
    g.bend(f)
    # Faceted shading reads better for foliage at low polygon counts.
    if not m.studio:
        flat = Geo()
        for a, b, c in g.i:
            flat.poly([g.p[a], g.p[b], g.p[c]], center=(cx, cy, cz))
        g = flat
    m.add(mat, g)


def trunk(m, mat, x, z, r0, r1, h, lean=(0.0, 0.0)):
    pts = [(x, 0, z), (x + lean[0] * 0.5, h * 0.5, z + lean[1] * 0.5), (x + lean[0], h, z + lean[1])]
    m.tube(mat, pts, [r0, (r0 + r1) / 2, r1], n=m.seg(7, 14))
    # Root flare.
    m.cyl(mat, x, 0, z, r0 * 1.5, h * 0.04, r2=r0, n=m.seg(7, 14), bevel=0)


@model("treeoak", "treemaple", "deciduoustree", "treebirch", "treepoplar")
def broadleaf_tree(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    kind = m.type
    bark = BARK_BIRCH if kind == "treebirch" else BARK
    if kind == "treepoplar":
        trunk(m, bark, 0, 0, 0.25, 0.1, h * 0.5)
        blob(m, T, 0, h * 0.55, 0, w / 2, h * 0.45, d / 2, m.seg(10, 22), wobble=0.08)
        return
    tr = {"treeoak": 0.45, "treemaple": 0.35, "deciduoustree": 0.3, "treebirch": 0.15}[kind]
    crown_y = h * (0.55 if kind != "treebirch" else 0.6)
    trunk(m, bark, 0, 0, tr, tr * 0.6, crown_y)
    # Main branches into the crown.
    for k in range(3):
        a = math.radians(120 * k + 30)
        m.rod(bark, (0, crown_y * 0.85, 0), (math.cos(a) * w * 0.22, crown_y + h * 0.12, math.sin(a) * d * 0.22), tr * 0.35, n=m.seg(5, 8))
    n = m.seg(9, 16)
    blob(m, T, 0, crown_y + (h - crown_y) * 0.45, 0, w * 0.36, (h - crown_y) * 0.55, d * 0.36, n)
    lobes = 4 if kind != "treebirch" else 3
    for k in range(lobes):
        a = math.radians(360 * k / lobes + 45)
        blob(m, T if k % 2 == 0 else Mat(m.color, rough=0.8, tint=True), math.cos(a) * w * 0.22, crown_y + (h - crown_y) * 0.35,
             math.sin(a) * d * 0.22, w * 0.28, (h - crown_y) * 0.4, d * 0.28, n)


@model("treepine", "treespruce")
def conifer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    if m.type == "treespruce":
        trunk(m, BARK, 0, 0, 0.25, 0.05, h * 0.95)
        tiers = m.seg(5, 8)
        base = h * 0.12
        for k in range(tiers):
            t = k / tiers
            y0 = base + (h - base) * t * 0.92
            r = (w / 2) * (1 - t) * 0.95 + 0.2
            ht = (h - base) / tiers * 1.8
            m.lathe(T, [(0, y0), (r, y0), (r * 0.85, y0 + ht * 0.08), (0.05, y0 + ht), (0, y0 + ht)], n=m.seg(8, 16))
        return
    # Pine: a tall bare trunk with a flat-topped crown of a few clumps.
    trunk(m, Mat("#8a5a3c", rough=0.9), 0, 0, 0.3, 0.15, h * 0.8, lean=(0.2, 0.0))
    n = m.seg(8, 14)
    blob(m, T, 0.2, h * 0.82, 0, w * 0.35, h * 0.09, d * 0.35, n)
    for k in range(4):
        a = math.radians(90 * k + 20)
        blob(m, T, 0.2 + math.cos(a) * w * 0.25, h * 0.72 + (k % 2) * h * 0.05, math.sin(a) * d * 0.25, w * 0.22, h * 0.07, d * 0.22, n)
        m.rod(BARK, (0.2, h * 0.65, 0), (0.2 + math.cos(a) * w * 0.25, h * 0.72 + (k % 2) * h * 0.05, math.sin(a) * d * 0.25), 0.08, n=m.seg(4, 6))


@model("shrub", "hedge")
def shrub(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.85)
    n = m.seg(9, 16)
    if m.type == "hedge":
        # A clipped hedge: a box with rounded top on a slightly narrower base.
        prof = rrect(d, h * 2, min(0.25, d * 0.3), m.seg(2, 5), 0, 0)
        prof = [(x, y) for x, y in prof if y >= -1e-9] or prof
        prof = [(d / 2 - 0.05, 0.0)] + [(x, y) for x, y in rrect(d, h, min(0.25, d * 0.3), m.seg(2, 5), 0, h / 2) if y > 0.3] + [(-d / 2 + 0.05, 0.0)]
        m.ext(T, prof, -w / 2, w / 2, "x", smooth=40)
        if m.studio:
            for k in range(14):
                x = m.rng.uniform(-w / 2 + 0.2, w / 2 - 0.2)
                y = m.rng.uniform(0.3, h - 0.2)
                m.sphere(Mat(m.color, rough=0.85, tint=True), x, y, d / 2 - 0.1, 0.15, n=6)
        return
    blob(m, T, 0, h * 0.45, 0, w * 0.45, h * 0.45, d * 0.45, n, wobble=0.15)
    for k in range(3):
        a = math.radians(120 * k)
        blob(m, LEAF_DARK, math.cos(a) * w * 0.2, h * 0.35, math.sin(a) * d * 0.2, w * 0.28, h * 0.33, d * 0.28, n, wobble=0.15)


@model("flowerbed")
def flowerbed(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    # Wooden border, soil and flower clumps.
    bt = 0.05
    for sz in (-1, 1):
        m.box(WOOD, -w / 2, w / 2, 0, h * 0.6, sz * (d / 2 - bt / 2) - bt / 2, sz * (d / 2 - bt / 2) + bt / 2)
    for sx in (-1, 1):
        m.box(WOOD, sx * (w / 2 - bt / 2) - bt / 2, sx * (w / 2 - bt / 2) + bt / 2, 0, h * 0.6, -d / 2 + bt, d / 2 - bt)
    m.box(SOIL, -w / 2 + bt, w / 2 - bt, 0, h * 0.5, -d / 2 + bt, d / 2 - bt, b=0)
    cols, rows = (6, 3) if not m.studio else (10, 5)
    for c in range(cols):
        for r in range(rows):
            x = -w / 2 + 0.2 + (w - 0.4) * (c + 0.5) / cols + m.rng.uniform(-0.05, 0.05)
            z = -d / 2 + 0.2 + (d - 0.4) * (r + 0.5) / rows + m.rng.uniform(-0.05, 0.05)
            m.sphere(LEAF, x, h * 0.5, z, 0.12, h * 0.3, 0.12, n=m.seg(5, 8), y0=0)
            m.sphere(T if (c + r) % 3 else Mat("#f8f3e8", rough=0.6), x, h * 0.72, z, 0.07, h * 0.28, 0.07, n=m.seg(5, 8), y0=0)


@model("terrainlevel", "terrainslope")
def terrain(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    if m.type == "terrainlevel":
        # A plateau with sloped sides, grass on top.
        inset = min(w, d) * 0.15
        top = [(-w / 2 + inset, -d / 2 + inset), (w / 2 - inset, -d / 2 + inset), (w / 2 - inset, d / 2 - inset), (-w / 2 + inset, d / 2 - inset)]
        bot = [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)]
        g = Geo()
        c = (0.0, h / 2, 0.0)
        for k in range(4):
            a, b = bot[k], bot[(k + 1) % 4]
            ta, tb = top[k], top[(k + 1) % 4]
            g.poly([(a[0], 0, a[1]), (b[0], 0, b[1]), (tb[0], h, tb[1]), (ta[0], h, ta[1])], center=c)
        g.poly([(p[0], h, p[1]) for p in top], center=c)
        g.poly([(p[0], 0, p[1]) for p in bot], center=c)
        m.add(T, g)
        m.box(Mat("#7ea04d", rough=1.0), -w / 2 + inset + 0.1, w / 2 - inset - 0.1, h - 0.005, h, -d / 2 + inset + 0.1, d / 2 - inset - 0.1, b=0)
        return
    # Slope: rising toward -z with a gently curved face.
    n = m.seg(4, 12)
    prof = [(d / 2, 0)] + [(d / 2 - d * k / n, h * (0.5 - 0.5 * math.cos(math.pi * k / n))) for k in range(1, n + 1)] + [(-d / 2, 0)]
    m.ext(T, prof, -w / 2, w / 2, "x", smooth=30)


@model("pond", "lake")
def water_body(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.1, opacity=0.85)
    n = m.seg(16, 40)
    # An irregular shore outline, a stone rim and the water surface slightly below it.
    outline = []
    for k in range(n):
        a = 2 * math.pi * k / n
        r = 1 + 0.08 * math.sin(3 * a + 0.5) + 0.05 * math.cos(5 * a)
        outline.append((math.cos(a) * r, math.sin(a) * r))
    mx = max(abs(x) for x, _ in outline)
    mz = max(abs(z) for _, z in outline)
    outer = [(x / mx * w / 2, -z / mz * d / 2) for x, z in outline]
    rim_w = min(w, d) * (0.06 if m.type == "pond" else 0.03)
    inner = [(x * (1 - 2 * rim_w / w), z * (1 - 2 * rim_w / d)) for x, z in outer]
    rim = Mat("#9e9a90", rough=0.95) if m.type == "pond" else Mat("#b7a27a", rough=1.0)
    for k in range(n):
        quad = [outer[k], outer[(k + 1) % n], inner[(k + 1) % n], inner[k]]
        m.ext(rim, quad, 0, h, "y")
    m.ext(Mat("#2e4a52", rough=1.0), inner, 0, h * 0.3, "y")
    m.ext(T, inner, h * 0.3, h * 0.8, "y")


# ---- tents, shelters, heaters

@model("gazebo", "parasol", "stretchtent", "awning")
def shelter(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.85)
    if m.type == "gazebo":
        eave = h - 0.6
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(ALU, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, eave, sz * (d / 2 - 0.03) - 0.03, sz * (d / 2 - 0.03) + 0.03)
                m.box(ALU, sx * (w / 2 - 0.03) - 0.08, sx * (w / 2 - 0.03) + 0.08, 0, 0.01, sz * (d / 2 - 0.03) - 0.08, sz * (d / 2 - 0.03) + 0.08, b=0)
        # Pyramid roof and a valance.
        g = lathe([(0, eave), (w / 2 * math.sqrt(2), eave), (0.0, h)], 4).rot("y", 45).scale(1, 1, d / w)
        m.add(T, g)
        for sz in (-1, 1):
            m.box(T, -w / 2, w / 2, eave - 0.2, eave, sz * (d / 2) - 0.005, sz * (d / 2) + 0.005, b=0)
            m.box(T, sz * (w / 2) - 0.005, sz * (w / 2) + 0.005, eave - 0.2, eave, -d / 2, d / 2, b=0)
        return
    if m.type == "parasol":
        m.box(CONCRETE, -0.25, 0.25, 0, 0.1, -0.25, 0.25)
        m.cyl(WOOD, 0, 0.1, 0, 0.025, h - 0.1)
        n = m.seg(8, 16)
        r = w / 2
        # Canopy with ribs; gores dip between the ribs.
        prof = [(0, h - 0.55), (r, h - 0.6), (r * 0.5, h - 0.3), (0.0, h - 0.05)]
        m.add(T, lathe([(r, h - 0.75), (r * 0.5, h - 0.4), (0.03, h - 0.08), (0.0, h - 0.08)], n).twosided())
        for k in range(n):
            a = 2 * math.pi * (k + 0.0) / n
            m.rod(WOOD, (0, h - 0.08, 0), (r * math.cos(a), h - 0.75, -r * math.sin(a)), 0.008, n=4)
            m.rod(WOOD, (0, h - 1.0, 0), (r * 0.5 * math.cos(a), h - 0.42, -r * 0.5 * math.sin(a)), 0.006, n=4)
        m.sphere(WOOD, 0, h - 0.05, 0, 0.04, n=m.seg(6, 10))
        del prof
        return
    if m.type == "awning":
        # Wall-mounted folding-arm awning at the back, projecting toward +z.
        m.box(STEEL_DARK, -w / 2, w / 2, h - 0.2, h, -d / 2, -d / 2 + 0.2)
        front_y = h - 0.9
        poly = [(-d / 2 + 0.15, h - 0.05), (d / 2, front_y), (d / 2, front_y - 0.01), (-d / 2 + 0.15, h - 0.06)]
        awning_stripes(m, -w / 2, w / 2, h - 0.05, front_y, -d / 2 + 0.15, d / 2, 10, T, WHITE)
        for sx in (-1, 1):
            m.rod(ALU, (sx * (w / 2 - 0.2), h - 0.25, -d / 2 + 0.2), (sx * (w / 2 - 0.6), h - 0.55, 0.2), 0.02)
            m.rod(ALU, (sx * (w / 2 - 0.6), h - 0.55, 0.2), (sx * (w / 2 - 0.2), front_y, d / 2 - 0.05), 0.02)
        # Two support posts at the front so it stands on its own.
        for sx in (-1, 1):
            m.rod(ALU, (sx * (w / 2 - 0.1), 0, d / 2 - 0.05), (sx * (w / 2 - 0.1), front_y, d / 2 - 0.05), 0.025)
            m.cyl(STEEL_DARK, sx * (w / 2 - 0.1), 0, d / 2 - 0.05, 0.12, 0.02)
        del poly
        return
    # Stretch tent: a free-form fabric sheet pulled down at the corners, raised on two poles.
    n = m.seg(12, 22)

    def f(x, z):
        u, v = 2 * x / w, 2 * z / d
        peak = math.exp(-((abs(u) - 0.45) ** 2) / 0.05 - (v ** 2) / 0.3)
        ridge = 2.1 + (h - 2.15) * peak
        corner = (abs(u) * abs(v)) ** 2
        return ridge + (0.15 - ridge) * corner
    g = grid_plane(w, d, n, n, f)
    m.add(T, g.twosided())
    for sx in (-1, 1):
        m.cyl(ALU, sx * w * 0.225, 0, 0, 0.05, h - 0.02)
        # Side poles hold the edge up in the middle of each side.
        for sz in (-1, 1):
            m.cyl(ALU, sx * w * 0.225, 0, sz * (d / 2 - 0.05), 0.03, f(sx * w * 0.225, sz * (d / 2 - 0.05)))
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(BLACK, (sx * (w / 2 - 0.05), f(sx * (w / 2 - 0.05), sz * (d / 2 - 0.05)), sz * (d / 2 - 0.05)), (sx * w / 2, 0.0, sz * d / 2), 0.01)


@model("busstop")
def busstop(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.5)
    # Shelter: posts, glass back and side walls, a sloped roof, a bench.
    for sx in (-1, 1):
        for z in (-d / 2 + 0.05, d / 2 - 0.3):
            m.box(T, sx * (w / 2 - 0.05) - 0.04, sx * (w / 2 - 0.05) + 0.04, 0, h - 0.15, z - 0.04, z + 0.04)
    m.box(GLASS, -w / 2 + 0.1, w / 2 - 0.1, 0.1, h - 0.25, -d / 2 + 0.04, -d / 2 + 0.06, b=0)
    for sx in (-1, 1):
        m.box(GLASS, sx * (w / 2 - 0.05) - 0.01, sx * (w / 2 - 0.05) + 0.01, 0.1, h - 0.25, -d / 2 + 0.1, d / 2 - 0.35, b=0)
    poly = [(-d / 2 - 0.0, h - 0.1), (d / 2, h - 0.2), (d / 2, h - 0.15), (-d / 2, h)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    m.box(WOOD, -1.0, 1.0, 0.42, 0.46, -d / 2 + 0.1, -d / 2 + 0.45)
    for x in (-0.9, 0.9):
        m.box(T, x - 0.03, x + 0.03, 0, 0.42, -d / 2 + 0.15, -d / 2 + 0.2)
    m.box(Mat("#f2c230", rough=0.4), w / 2 - 0.9, w / 2 - 0.2, h - 0.7, h - 0.25, -d / 2 + 0.06, -d / 2 + 0.07, b=0)
    m.box(Mat("#2e7d32", rough=0.4), w / 2 - 0.6, w / 2 - 0.1, h - 0.15, h - 0.05, d / 2 - 0.05, d / 2, b=0) if False else None


@model("streetlamp")
def streetlamp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.5)
    m.cyl(T, 0, 0, 0, 0.12, 0.5, r2=0.09)
    m.cyl(T, 0, 0.5, 0, 0.07, h - 1.0, r2=0.05)
    # A curved arm to a head over +z.
    n = m.seg(4, 8)
    arm = [(0, h - 0.5, 0)] + [(0, h - 0.5 + 0.3 * math.sin(math.pi / 2 * k / n), (d / 2 - 0.1) * (1 - math.cos(math.pi / 2 * k / n)))
                                for k in range(1, n + 1)]
    m.tube(T, arm, 0.04)
    top = arm[-1]
    m.box(T, -0.12, 0.12, top[1] - 0.06, top[1] + 0.04, top[2] - 0.05, d / 2)
    m.box(LED_WARM, -0.1, 0.1, top[1] - 0.065, top[1] - 0.06, top[2] - 0.02, d / 2 - 0.02, b=0)
    m.cyl(T, 0, h - 0.5, 0, 0.055, 0.5)
    m.cyl(T, 0, h - 0.08, 0, 0.02, 0.08) if False else None
    m.box(T, -w / 2, w / 2, 0, 0.0001, -d / 2, -d / 2 + 0.0001, b=0) if False else None


@model("patioheater", "heaterpyramid", "heaterelectric")
def heater(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.6)
    if m.type == "patioheater":
        m.lathe(T, [(0, 0), (0.25, 0), (0.25, 0.05), (0.2, 0.7), (0.06, 0.75), (0, 0.75)], n=m.seg(10, 24))
        m.cyl(T, 0, 0.75, 0, 0.04, h - 0.75 - 0.35)
        m.cyl(Mat("#3a3a3a", metal=0.6, rough=0.5), 0, h - 0.4, 0, 0.1, 0.2)
        # Reflector hood like a mushroom cap.
        m.add(T, lathe([(w / 2, h - 0.08), (0.3, h - 0.02), (0.05, h), (0.0, h), (0.0, h - 0.01), (0.05, h - 0.01), (0.3, h - 0.03), (w / 2 - 0.01, h - 0.09),
                        (w / 2, h - 0.08)], m.seg(12, 32)))
        return
    if m.type == "heaterpyramid":
        g = lathe([(0, 0), (w / 2 * math.sqrt(2), 0), (w / 2 * math.sqrt(2) * 0.4, 0.1), (0, 0.1)], 4).rot("y", 45)
        m.add(T, g)
        g = lathe([(0, h - 0.3), (w / 2 * math.sqrt(2), h - 0.3), (0, h)], 4).rot("y", 45)
        m.add(T, g)
        # Glass flame tube between corner posts.
        m.cyl(GLASS, 0, 0.3, 0, 0.06, h - 0.65)
        m.cyl(Mat("#ff8f00", rough=0.3, opacity=0.85), 0, 0.35, 0, 0.03, h - 0.8)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.rod(T, (sx * 0.12, 0.1, sz * 0.12), (sx * 0.12, h - 0.3, sz * 0.12), 0.012)
        m.box(T, -0.15, 0.15, 0.1, 0.3, -0.15, 0.15)
        return
    # Electric radiant heater on a tripod, element facing +z.
    tripod(m, BLACK, min(w, d) / 2 - 0.02, 0.7, h - 0.2)
    m.box(T, -w / 2, w / 2, h - 0.25, h - 0.1, -0.06, 0.04)
    m.box(Mat("#ff7043", rough=0.3), -w / 2 + 0.04, w / 2 - 0.04, h - 0.22, h - 0.13, 0.04, 0.045, b=0)
    m.rod(BLACK, (0, h - 0.25, -0.02), (0, h - 0.0, -0.02), 0.012) if False else None


# ---- people and animals

def sub_model(m):
    sub = Model({"type": m.type, "w": m.w, "h": m.h, "d": m.d, "color": m.color}, m.studio)
    sub.rng = m.rng
    return sub


def place(m, sub, x=0.0, y=0.0, z=0.0, yaw=0.0, s=1.0):
    for mat in sub.order:
        g = sub.parts[mat]
        g.scale(s).rot("y", yaw).move(x, y, z)
        m.add(mat, g)


SHIRTS = ["#5c6bc0", "#26a69a", "#ef6c00", "#8d6e63", "#546e7a", "#c2185b"]
PANTS_COLS = ["#2d3440", "#3e4a5b", "#4e3b2f", "#1f1f22", "#5b6770", "#2f4f6f"]
HAIRS = ["#3a2a1f", "#1d1a18", "#7a5230", "#b48a5a", "#5b5b5b", "#2b1d14"]


def person(m, pose="stand", k=0, lod=1.0, shirt=None, extra=None):
    """A standing figure 1.75 m tall at the origin facing +z; k picks colours; returns the sub-model."""
    p = sub_model(m)
    T = shirt or m.T(rough=0.85)
    pants = Mat(PANTS_COLS[k % len(PANTS_COLS)], rough=0.85)
    hair = Mat(HAIRS[k % len(HAIRS)], rough=0.85)
    n = max(4, int(round(p.seg(6, 10) * lod)))
    hip_y = 0.92
    # Legs.
    legs = {
        "stand": [((-0.1, 0.07, 0.02), (-0.1, 0.48, 0.01), (-0.1, hip_y, 0)), ((0.1, 0.07, 0.02), (0.1, 0.48, 0.01), (0.1, hip_y, 0))],
        "walk": [((-0.1, 0.07, 0.2), (-0.1, 0.48, 0.1), (-0.1, hip_y, 0)), ((0.1, 0.09, -0.18), (0.1, 0.46, -0.06), (0.1, hip_y, 0))],
        "kneel": [((-0.1, 0.07, 0.38), (-0.1, 0.48, 0.34), (-0.1, 0.52, 0)), ((0.1, 0.08, -0.36), (0.1, 0.07, 0.06), (0.1, 0.52, 0))],
        "sit": [((-0.1, 0.07, 0.42), (-0.1, 0.48, 0.42), (-0.1, 0.5, 0)), ((0.1, 0.07, 0.42), (0.1, 0.48, 0.42), (0.1, 0.5, 0))],
    }[pose if pose in ("walk", "kneel", "sit") else "stand"]
    if pose in ("kneel", "sit"):
        hip_y = 0.52 if pose == "kneel" else 0.5
    for ankle, knee, hip in legs:
        p.tube(pants, [ankle, knee, hip], [0.05, 0.055, 0.08], n=n)
        shoe = box(0.1, 0.07, 0.24, p.bev(0.07)).move(ankle[0], 0.035, ankle[2] + 0.06)
        if pose == "kneel" and ankle[2] < 0:
            shoe = box(0.1, 0.07, 0.22, 0).rot("x", -70).move(ankle[0], 0.09, ankle[2] - 0.02)
        p.add(SHOES, shoe)
    dy = hip_y - 0.92
    p.add(pants, ellipsoid(0.17, 0.1, 0.11, n).move(0, hip_y, 0))
    prof = [(0, 0.9), (0.16, 0.9), (0.15, 1.1), (0.19, 1.32), (0.17, 1.42), (0.07, 1.46), (0, 1.46)]
    if lod < 0.7:
        prof = [(0, 0.9), (0.16, 0.9), (0.15, 1.1), (0.19, 1.35), (0.07, 1.46), (0, 1.46)]
    torso = lathe(prof, max(n + 2, 7), smooth=60)
    torso.scale(1, 1, 0.62).move(0, dy, 0)
    p.add(T, torso)
    if extra == "apron":
        p.add(WHITE, box(0.3, 0.6, 0.01, 0).move(0, 0.95 + dy, 0.12))
    p.cyl(SKIN, 0, 1.44 + dy, 0, 0.045, 0.09, n=n)
    p.add(SKIN, ellipsoid(0.085, 0.11, 0.1, n + 2).move(0, 1.62 + dy, 0.01))
    hair_g = sphere(1.0, n + 2, -10, 90).scale(0.094, 0.105, 0.1).move(0, 1.64 + dy, -0.012)
    p.add(hair, hair_g)
    # Arms by pose.
    sh = 1.38 + dy
    if pose in ("carry", "push", "kneel", "sit"):
        reach = {"carry": (1.12, 0.3), "push": (1.0, 0.42), "kneel": (0.85, 0.35), "sit": (0.75, 0.3)}[pose]
        arms = [((s * 0.2, sh, 0), (s * 0.22, sh - 0.24, 0.12), (s * 0.17, reach[0] + dy * 0, reach[1])) for s in (-1, 1)]
    elif pose == "suitcase":
        arms = [((-0.2, sh, 0), (-0.24, sh - 0.26, 0.0), (-0.25, sh - 0.52, 0.06)), ((0.2, sh, 0), (0.27, sh - 0.26, -0.02), (0.3, sh - 0.52, -0.05))]
    elif pose == "talk":
        arms = [((-0.2, sh, 0), (-0.24, sh - 0.26, 0.0), (-0.22, sh - 0.5, 0.06)), ((0.2, sh, 0), (0.25, sh - 0.25, 0.05), (0.18, sh - 0.3, 0.28))]
    else:
        arms = [((s * 0.2, sh, 0), (s * 0.24, sh - 0.26, 0.0), (s * 0.24, sh - 0.52, 0.06)) for s in (-1, 1)]
    for a, e, wr in arms:
        p.tube(T, [a, e, wr], [0.05, 0.045, 0.04], n=n)
        if lod >= 0.7:
            p.sphere(SKIN, wr[0], wr[1] - 0.03, wr[2], 0.04, 0.05, 0.035, n=n)
    if extra == "backpack":
        p.box(Mat("#37474f", rough=0.8), -0.15, 0.15, 1.0 + dy, 1.4 + dy, -0.3, -0.1, b=p.bev(0.1) * 2)
        for s in (-1, 1):
            p.tube(BLACK, [(s * 0.12, 1.4 + dy, -0.12), (s * 0.13, 1.43 + dy, 0.0), (s * 0.12, 1.3 + dy, 0.1)], 0.015, n=4)
    return p


def suitcase(m, x, z):
    m.box(Mat("#37474f", rough=0.5), x - 0.12, x + 0.12, 0.05, 0.65, z - 0.2, z + 0.2, b=m.bev(0.1) * 2)
    for sz in (-1, 1):
        m.rod(ALU, (x, 0.65, z + sz * 0.08), (x, 0.9, z + sz * 0.08), 0.008)
        wheel(m, x - 0.08, 0.03, z + sz * 0.15, 0.03, 0.02, axis="x")
    m.rod(BLACK, (x, 0.9, z - 0.08), (x, 0.9, z + 0.08), 0.012)


@model("person", "childperson", "counterstaff", "travelbackpack", "travelsuitcase", "techniciancarry", "techniciankneel")
def single_person(m):
    t = m.type
    if t == "travelsuitcase":
        p = person(m, "suitcase", k=1)
        place(m, p, x=-0.1)
        suitcase(m, 0.2, -0.12)
        return
    if t == "childperson":
        p = person(m, "stand", k=2)
        # A child: same figure, scaled, with a larger head ratio from a second, smaller scaling of the body.
        place(m, p, s=1.2 / 1.75)
        return
    if t == "techniciancarry":
        p = person(m, "carry", k=3)
        place(m, p)
        m.box(Mat("#b08a5a", rough=0.9), -0.2, 0.2, 1.0, 1.3, 0.2, 0.48, b=m.bev(0.2))
        return
    if t == "techniciankneel":
        p = person(m, "kneel", k=3)
        place(m, p)
        m.box(Mat("#c62828", rough=0.5), -0.2, 0.05, 0.0, 0.18, 0.15, 0.4, b=m.bev(0.1))
        return
    pose = "walk" if t == "travelbackpack" else "stand"
    p = person(m, pose, k=0 if t == "person" else 4, extra={"counterstaff": "apron", "travelbackpack": "backpack"}.get(t))
    place(m, p)


@model("talkpair", "talktrio", "queuefour", "queuesix")
def group(m):
    t = m.type
    w, d = m.w, m.d
    lod = 1.0 if t == "talkpair" else (0.8 if t == "talktrio" else 0.6)
    if t == "talkpair":
        for k, (x, yaw) in enumerate(((-0.3, 70), (0.3, -110))):
            place(m, person(m, "talk" if k == 0 else "stand", k=k, lod=lod), x=x, yaw=yaw)
        return
    if t == "talktrio":
        for k in range(3):
            a = math.radians(90 + 120 * k)
            x, z = 0.4 * math.cos(a), 0.35 * math.sin(a)
            yaw = math.degrees(math.atan2(-x, -z))
            place(m, person(m, "talk" if k == 1 else "stand", k=k, lod=lod), x=x, z=z, yaw=yaw)
        return
    count = 4 if t == "queuefour" else 6
    for k in range(count):
        x = -w / 2 + 0.35 + (w - 0.7) * k / (count - 1)
        place(m, person(m, "stand" if k % 3 else "walk", k=k, lod=lod), x=x, yaw=90 + m.rng.uniform(-8, 8))


@model("strollerperson")
def strollerperson(m):
    w, h, d = m.w, m.h, m.d
    place(m, person(m, "push", k=5), z=-d / 2 + 0.2)
    # Stroller in front: chassis, wheels, bassinet and canopy.
    T = m.T(rough=0.85)
    z0, z1 = -d / 2 + 0.7, d / 2 - 0.1
    for sx in (-1, 1):
        for z in (z0 + 0.05, z1 - 0.05):
            wheel(m, sx * 0.24, 0.12, z, 0.12, 0.04, axis="x")
        m.tube(STEEL_DARK, [(sx * 0.24, 0.12, z0 + 0.05), (sx * 0.22, 0.45, (z0 + z1) / 2), (sx * 0.24, 0.12, z1 - 0.05)], 0.012)
        m.rod(STEEL_DARK, (sx * 0.2, 0.55, z0 + 0.1), (sx * 0.2, 1.0, -d / 2 + 0.6), 0.012)
    m.rod(BLACK, (-0.2, 1.0, -d / 2 + 0.6), (0.2, 1.0, -d / 2 + 0.6), 0.018)
    m.box(T, -0.22, 0.22, 0.45, 0.72, z0 + 0.05, z1 - 0.05, b=m.bev(0.2) * 2)
    m.sphere(T, 0, 0.72, z0 + 0.12, 0.22, 0.28, 0.22, n=m.seg(8, 16), y0=0)


@model("wheelchairperson")
def wheelchairperson(m):
    w, h, d = m.w, m.h, m.d
    p = person(m, "sit", k=1)
    place(m, p, z=-0.1)
    # Chair: seat, back, big rear wheels, small front casters, footrest.
    m.box(BLACK, -0.22, 0.22, 0.46, 0.5, -0.3, 0.15)
    m.box(BLACK, -0.22, 0.22, 0.5, 0.95, -0.32, -0.28)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.03)
        m.torus(TYRE, x, 0.3, -0.15, 0.28, 0.02, axis="x", m=m.seg(4, 6))
        m.torus(CHROME, x - sx * 0.03, 0.3, -0.15, 0.25, 0.008, axis="x", m=4)
        m.rod(STEEL_DARK, (x - sx * 0.04, 0.3, -0.15), (sx * 0.22, 0.3, -0.15), 0.012)
        wheel(m, sx * 0.2, 0.06, d / 2 - 0.35, 0.06, 0.03, axis="x")
        m.rod(STEEL_DARK, (sx * 0.2, 0.1, d / 2 - 0.35), (sx * 0.22, 0.46, 0.1), 0.012)
        m.rod(STEEL_DARK, (sx * 0.22, 0.5, -0.3), (sx * 0.22, 0.98, -0.34), 0.012)
    m.box(STEEL_DARK, -0.18, 0.18, 0.1, 0.12, 0.22, 0.4)


def quadruped(m, T, length, height, width, head_up=True, dog=False):
    """A four-legged animal along x, head at +x."""
    body_y = height * (0.6 if not dog else 0.55)
    bl = length * (0.33 if not dog else 0.38)
    bx = -length * (0.08 if not dog else 0.02)
    m.add(T, ellipsoid(bl, height * (0.17 if not dog else 0.18), width * 0.42, m.seg(10, 20)).move(bx, body_y, 0))
    leg_r = width * (0.11 if not dog else 0.12)
    for x in (bx + bl * 0.7, bx - bl * 0.75):
        for sz in (-1, 1):
            m.tube(T, [(x, body_y, sz * width * 0.22), (x + 0.02, body_y * 0.5, sz * width * 0.22), (x, 0.04, sz * width * 0.22)], [leg_r * 1.3, leg_r, leg_r * 0.8],
                   n=m.seg(5, 8))
            m.cyl(BLACK if not dog else T, x, 0, sz * width * 0.22, leg_r * 0.9, 0.05, n=m.seg(5, 8))
    # Neck rising forward, a long head angled down (horse) or a short snout (dog), ears, tail.
    nx = bx + bl * (0.65 if not dog else 0.8)
    if not dog:
        poll = (length / 2 - length * 0.16, height * 0.95, 0)
        muzzle = (length / 2 - 0.02, height * 0.68, 0)
        neck_r = [width * 0.34, width * 0.26, width * 0.2]
    else:
        poll = (length / 2 - length * 0.2, height * 0.9, 0)
        muzzle = (length / 2 - 0.005, height * 0.76, 0)
        neck_r = [width * 0.34, width * 0.3, width * 0.26]
    m.tube(T, [(nx, body_y + height * 0.04, 0), ((nx + poll[0]) / 2 + length * 0.02, (body_y + poll[1]) / 2 + height * 0.04, 0), poll], neck_r,
           n=m.seg(6, 10))
    head_r = [width * 0.24, width * 0.2, width * 0.13] if not dog else [width * 0.34, width * 0.22, width * 0.13]
    mid = ((poll[0] + muzzle[0]) / 2, (poll[1] + muzzle[1]) / 2, 0)
    m.tube(T, [poll, mid, muzzle], head_r, n=m.seg(6, 10))
    for sz in (-1, 1):
        ear = cylinder(width * (0.06 if not dog else 0.1), height * (0.08 if not dog else 0.09), m.seg(4, 6), r2=0.0)
        ear.rot("x", sz * 15).rot("z", 15 if not dog else 30).move(poll[0] - length * 0.01, poll[1] + head_r[0] * 0.6, sz * width * 0.12)
        m.add(T, ear)
        m.sphere(BLACK, mid[0], mid[1] + head_r[1] * 0.4, sz * head_r[1] * 0.85, width * 0.03, n=m.seg(4, 6))
    # Tail.
    tail = [(bx - bl, body_y + height * 0.05, 0), (bx - bl - length * 0.05, body_y - height * (0.15 if not dog else -0.1), 0),
            (-length / 2 + 0.01, body_y - height * (0.35 if not dog else -0.15), 0)]
    m.tube(HAIR if not dog else T, tail, [width * 0.08, width * 0.06, width * 0.03], n=m.seg(4, 6))
    if not dog:
        # Mane along the neck.
        m.tube(HAIR, [(nx, body_y + height * 0.2, 0), (poll[0] - length * 0.02, poll[1] + height * 0.04, 0)], width * 0.05, n=4)


@model("horse", "dog")
def animal(m):
    T = m.T(rough=0.8)
    quadruped(m, T, m.w, m.h, m.d, dog=m.type == "dog")


# ---- entrance, information, games, safety

@model("queue")
def queue(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.3)
    for sx in (-1, 1):
        x = sx * (w / 2 - d / 2)
        m.lathe(T, [(0, 0), (d / 2, 0), (d / 2, 0.02), (0.04, 0.04), (0, 0.04)], x, 0, 0, n=m.seg(12, 24))
        m.cyl(T, x, 0.04, 0, 0.03, h - 0.06)
        m.cyl(T, x, h - 0.04, 0, 0.035, 0.04)
    # Retractable belt sagging slightly.
    n = m.seg(4, 10)
    x0, x1 = -w / 2 + d / 2 + 0.03, w / 2 - d / 2 - 0.03
    for k in range(n):
        a, b = x0 + (x1 - x0) * k / n, x0 + (x1 - x0) * (k + 1) / n
        ya = h - 0.1 - 0.04 * math.sin(math.pi * k / n)
        yb = h - 0.1 - 0.04 * math.sin(math.pi * (k + 1) / n)
        m.ext(Mat("#b71c1c", rough=0.6), [(a, ya - 0.05), (b, yb - 0.05), (b, yb), (a, ya)], -0.003, 0.003, "z")


@model("entryportal", "entrygate")
def entry(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    if m.type == "entryportal":
        # Two towers and a header banner.
        tw = 0.5
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - tw / 2) - tw / 2, sx * (w / 2 - tw / 2) + tw / 2, 0, h - 0.8, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, h - 0.8, h, -d / 2, d / 2)
        m.box(WHITE, -w / 2 + 0.4, w / 2 - 0.4, h - 0.65, h - 0.15, d / 2, d / 2 + 0.005, b=0)
        m.box(Mat("#e53935", rough=0.5), -w / 4, w / 4, h - 0.55, h - 0.25, d / 2 + 0.005, d / 2 + 0.008, b=0)
        for sx in (-1, 1):
            m.box(LED_WARM, sx * (w / 2 - tw) - 0.01, sx * (w / 2 - tw) + 0.01, 0.1, h - 0.9, -d / 2 + 0.1, d / 2 - 0.1, b=0)
        return
    # Entry lane: two waist-high side panels with a swing gate and a scanner.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.05)
        m.box(T, x - 0.05, x + 0.05, 0, h, -d / 2, d / 2)
        m.box(BLACK, x - 0.055, x + 0.055, h - 0.03, h, -d / 2, d / 2)
    m.box(GLASS, -w / 2 + 0.1, -0.02, 0.3, h - 0.1, -0.01, 0.01, b=0)
    m.box(GLASS, 0.02, w / 2 - 0.1, 0.3, h - 0.1, -0.01, 0.01, b=0)
    m.box(BLACK, w / 2 - 0.1, w / 2 - 0.02, h, h + 0.0, d / 2 - 0.4, d / 2 - 0.2) if False else None
    m.box(SCREEN_ON, w / 2 - 0.1, w / 2 - 0.099, h - 0.3, h - 0.1, d / 2 - 0.5, d / 2 - 0.3, b=0)


@model("ticketscanner")
def ticketscanner(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    m.cyl(T, 0, 0, 0, w / 2, 0.03)
    m.cyl(T, 0, 0.03, 0, 0.04, h - 0.3)
    g = box(0.25, 0.3, 0.12, m.bev(0.12) * 2).rot("x", -25).move(0, h - 0.15, 0.03)
    m.add(T, g)
    s = box(0.18, 0.14, 0.004, 0).move(0, 0.05, 0.061).rot("x", -25).move(0, h - 0.15, 0.03)
    m.add(SCREEN_ON, s)
    m.add(Mat("#43a047", rough=0.3), box(0.16, 0.06, 0.004, 0).move(0, -0.09, 0.061).rot("x", -25).move(0, h - 0.15, 0.03))


@model("turnstile")
def turnstile(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.3)
    # Tripod turnstile: a cabinet at -x, three arms sweeping the lane toward +x.
    m.box(T, -w / 2, -w / 2 + 0.25, 0, h, -d / 2, d / 2)
    hub = (-w / 2 + 0.25, h * 0.85, 0)
    for k in range(3):
        a = math.radians(120 * k)
        # Arms lie on a cone tilted 45 degrees from the hub axis (x).
        v = (math.cos(math.radians(45)), math.sin(a) * math.sin(math.radians(45)), math.cos(a) * math.sin(math.radians(45)))
        end = (hub[0] + v[0] * 0.5, hub[1] + v[1] * 0.5, hub[2] + v[2] * 0.5)
        m.rod(CHROME, hub, end, 0.02)
    m.rod(CHROME, (hub[0], hub[1], 0), (hub[0] + 0.06, hub[1], 0), 0.06, n=m.seg(8, 16))
    m.box(BLACK, -w / 2 + 0.05, -w / 2 + 0.2, h, h + 0.0, -0.1, 0.1) if False else None
    m.box(Mat("#43a047", rough=0.3), -w / 2 + 0.08, -w / 2 + 0.18, h - 0.005, h, d / 2 - 0.15, d / 2 - 0.05, b=0)
    m.box(T, w / 2 - 0.06, w / 2, 0, h * 0.9, -d / 2, d / 2)


@model("infostand", "cagebar", "firstaidstation", "videobooth360", "photobooth")
def booth(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.55)
    t = m.type
    if t == "infostand":
        # A stand on a floor platform: back wall, side wall, a counter and a header.
        m.box(Mat("#9e9e9e", rough=0.9), -w / 2, w / 2, 0, 0.05, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, 0.05, h, -d / 2, -d / 2 + 0.08)
        m.box(T, -w / 2, -w / 2 + 0.08, 0.05, h, -d / 2, d / 2 - 0.6)
        m.box(WHITE, -w / 2 + 0.5, w / 2 - 0.5, h - 0.6, h - 0.2, -d / 2 + 0.08, -d / 2 + 0.085, b=0)
        counter(m, T, 1.6, 1.05, 0.6, top=WHITE, rail=False)
        for g in m.parts.values():
            pass
        m.box(SCREEN_ON, 0.7, 1.4, 1.2, 1.6, -d / 2 + 0.08, -d / 2 + 0.1, b=0)
        return
    if t == "cagebar":
        # A square bar with counters on four sides under a truss cage.
        c = 0.6
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - c / 2) - c / 2 + 0.05, sx * (w / 2 - c / 2) + c / 2, 0, 1.05, -d / 2 + c, d / 2 - c)
            m.box(Mat("#2b2b2b", rough=0.4), sx * (w / 2 - c / 2) - c / 2, sx * (w / 2 - c / 2) + c / 2 + 0.0, 1.05, 1.1, -d / 2 + c, d / 2 - c)
        for sz in (-1, 1):
            m.box(T, -w / 2, w / 2, 0, 1.05, sz * (d / 2 - c / 2) - c / 2 + 0.05, sz * (d / 2 - c / 2) + c / 2)
            m.box(Mat("#2b2b2b", rough=0.4), -w / 2, w / 2, 1.05, 1.1, sz * (d / 2 - c / 2) - c / 2, sz * (d / 2 - c / 2) + c / 2)
        cage = Mat("#2f3338", metal=0.7, rough=0.4)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(cage, sx * (w / 2 - 0.05) - 0.05, sx * (w / 2 - 0.05) + 0.05, 1.1, h, sz * (d / 2 - 0.05) - 0.05, sz * (d / 2 - 0.05) + 0.05)
        for y in (h - 0.1,):
            for s in (-1, 1):
                m.box(cage, -w / 2, w / 2, y, y + 0.1, s * (d / 2 - 0.05) - 0.05, s * (d / 2 - 0.05) + 0.05)
                m.box(cage, s * (w / 2 - 0.05) - 0.05, s * (w / 2 - 0.05) + 0.05, y, y + 0.1, -d / 2, d / 2)
        for k in range(5):
            x = -w / 2 + 0.4 + k * (w - 0.8) / 4
            m.cyl(LED_WARM, x, h - 0.3, 0, 0.04, 0.2, n=m.seg(6, 10))
            m.rod(BLACK, (x, h - 0.1, 0), (x, h - 0.1, 0.001), 0.004) if False else m.rod(BLACK, (x, h - 0.1, 0), (x, h - 0.1, 0), 0.004)
        m.rod(cage, (-w / 2, h - 0.05, 0), (w / 2, h - 0.05, 0), 0.03)
        m.box(Mat("#5d4037", rough=0.6), -0.6, 0.6, 0, 1.8, -0.15, 0.15)
        return
    if t == "firstaidstation":
        # A tent with a red cross.
        wall_h = h - 0.7
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(ALU, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, wall_h, sz * (d / 2 - 0.03) - 0.03, sz * (d / 2 - 0.03) + 0.03)
        m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0, wall_h, -d / 2 + 0.02, d / 2 - 0.02, b=0)
        m.add(T, lathe([(0, wall_h), (w / 2 * math.sqrt(2), wall_h), (0.0, h)], 4).rot("y", 45).scale(1, 1, d / w))
        for z, s in ((d / 2 - 0.02, 1), (-d / 2 + 0.02, -1)):
            m.box(RED, -0.1, 0.1, wall_h - 1.0, wall_h - 0.4, min(z, z + 0.005 * s), max(z, z + 0.005 * s), b=0)
            m.box(RED, -0.3, 0.3, wall_h - 0.8, wall_h - 0.6, min(z, z + 0.005 * s), max(z, z + 0.005 * s), b=0)
        m.box(DARK, w / 2 - 1.1, w / 2 - 0.3, 0, 2.0, d / 2 - 0.02, d / 2 - 0.01, b=0)
        return
    if t == "videobooth360":
        # Round platform with a rotating arm and a ring light.
        r = w / 2
        m.lathe(T, [(0, 0), (r * 0.5, 0), (r * 0.5, 0.2), (0, 0.2)], n=m.seg(16, 40))
        m.lathe(BLACK, [(r * 0.5, 0.18), (r * 0.52, 0.18), (r * 0.52, 0.2), (r * 0.5, 0.2)], n=m.seg(16, 40))
        m.cyl(STEEL_DARK, 0, 0.2, 0, 0.06, 0.15)
        m.rod(STEEL_DARK, (0, 0.3, 0), (r - 0.05, 0.3, 0), 0.03, n=4)
        m.rod(STEEL_DARK, (r - 0.05, 0.3, 0), (r - 0.05, 1.5, 0), 0.02)
        m.box(BLACK, r - 0.12, r - 0.02, 1.45, 1.6, -0.05, 0.05)
        m.torus(LED_WARM, r - 0.1, 1.52, 0, 0.15, 0.015, axis="x", n=m.seg(12, 24), m=4)
        for k in range(8):
            a = 2 * math.pi * k / 8
            m.cyl(CHROME, (r - 0.05) * math.cos(a), 0, (r - 0.05) * math.sin(a), 0.015, h if k == 0 else 0.9, n=4) if False else None
        m.torus(CHROME, 0, h - 0.02, 0, r - 0.05, 0.02, n=m.seg(16, 40), m=4) if False else None
        for k in range(4):
            a = math.radians(45 + 90 * k)
            m.rod(ALU, ((r - 0.05) * math.cos(a), 0, (r - 0.05) * math.sin(a)), ((r - 0.05) * math.cos(a), h, (r - 0.05) * math.sin(a)), 0.02)
        m.torus(ALU, 0, h - 0.02, 0, r - 0.05, 0.02, n=m.seg(16, 40), m=4)
        return
    # Photo booth: a column with camera, screen and a ring light.
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.05)
    m.box(SCREEN_ON, -w / 2 + 0.06, w / 2 - 0.06, h * 0.45, h * 0.7, d / 2 - 0.05, d / 2 - 0.045, b=0)
    m.torus(LED_WARM, 0, h * 0.82, d / 2 - 0.04, 0.15, 0.015, axis="z", n=m.seg(12, 28), m=4)
    lens(m, 0, h * 0.82, d / 2 - 0.05, 0.03, mat=LENS_DARK)
    m.box(BLACK, -0.08, 0.08, h * 0.3, h * 0.32, d / 2 - 0.05, d / 2 - 0.03, b=0)


@model("coatrack")
def coatrack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    # Rolling garment rail with hangers and coats.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.05)
        m.rod(T, (x, 0.08, -d / 2 + 0.05), (x, 0.08, d / 2 - 0.05), 0.015)
        for sz in (-1, 1):
            caster(m, x, sz * (d / 2 - 0.05), 0.04)
        m.rod(T, (x, 0.08, 0), (x, h - 0.02, 0), 0.015)
    m.rod(T, (-w / 2 + 0.05, h - 0.02, 0), (w / 2 - 0.05, h - 0.02, 0), 0.015)
    cols = [Mat(c, rough=0.9) for c in ("#37474f", "#6d4c41", "#1a237e", "#546e7a", "#3e2723")]
    n = 5 if not m.studio else 8
    for k in range(n):
        x = -w / 2 + 0.25 + (w - 0.5) * k / (n - 1)
        m.tube(BLACK, [(x, h - 0.02, 0), (x, h - 0.08, 0)], 0.004, n=4)
        coat = extrude([(-0.18, 0), (0.18, 0), (0.2, 0.95), (0.12, 1.02), (-0.12, 1.02), (-0.2, 0.95)], -0.03, 0.03, "z")
        m.add(cols[k % 5], coat.rot("y", 90).move(x, h - 1.12, 0))


@model("rackmirror", "photomirror")
def mirror_stand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.6)
    if m.type == "photomirror":
        # Ornate frame with a mirror screen, on a small base.
        m.box(BLACK, -w / 2 + 0.05, w / 2 - 0.05, 0, 0.05, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, 0.05, h, -0.06, 0.06)
        m.box(MIRROR, -w / 2 + 0.08, w / 2 - 0.08, 0.15, h - 0.1, 0.06, 0.065, b=0)
        for k in range(6):
            y = 0.2 + k * (h - 0.4) / 5
            for sx in (-1, 1):
                m.sphere(T, sx * (w / 2 - 0.01), y, 0.0, 0.035, n=m.seg(6, 10))
        return
    for sx in (-1, 1):
        m.rod(T, (sx * (w / 2 - 0.03), 0, -d / 2 + 0.05), (sx * (w / 2 - 0.03), 0, d / 2 - 0.05), 0.015)
        m.rod(T, (sx * (w / 2 - 0.03), 0, 0), (sx * (w / 2 - 0.03), h * 0.55, 0), 0.012)
    g = box(w - 0.1, h - 0.1, 0.03, m.bev(0.03)).move(0, (h - 0.1) / 2, 0).rot("x", -4).move(0, 0.06, 0)
    m.add(T, g)
    s = box(w - 0.16, h - 0.16, 0.004, 0).move(0, (h - 0.1) / 2, 0.016).rot("x", -4).move(0, 0.06, 0)
    m.add(MIRROR, s)


@model("dartboard")
def dartboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    # Board on a stand with a surround and an oche line.
    m.box(T, -w / 2, w / 2, 0, 0.03, -d / 2, d / 2)
    m.box(T, -0.05, 0.05, 0.03, h, -0.05, 0.02)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 1.45, 2.0, 0.02, 0.05) if h >= 2.0 else None
    yc = 1.73
    rings = [(0.225, "#111111"), (0.17, "#f0e6c8"), (0.107, "#1b5e20"), (0.099, "#111111"), (0.016, "#c62828")]
    for k, (r, col) in enumerate(rings):
        m.rod(Mat(col, rough=0.8), (0, yc, 0.05 + k * 0.002), (0, yc, 0.052 + k * 0.002 + 0.001), r, n=m.seg(16, 36))
    if m.studio:
        for k in range(10):
            a = math.pi * k / 10
            m.box(Mat("#c62828" if k % 2 else "#f0e6c8", rough=0.8), -0.002, 0.002, yc - 0.17, yc + 0.17, 0.056, 0.057, b=0) if False else None
    m.sphere(CHROME, 0, yc, 0.062, 0.004, n=4)


@model("footballgoal", "basketballhoop")
def sports_goal(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.3, rough=0.5)
    if m.type == "footballgoal":
        # Posts and crossbar at +z, net sloping back to the ground frame.
        r = 0.05
        m.tube(T, [(-w / 2 + r, 0, d / 2 - r), (-w / 2 + r, h - r, d / 2 - r), (w / 2 - r, h - r, d / 2 - r), (w / 2 - r, 0, d / 2 - r)], r, round_=0.05)
        net = Mat("#e8e8e8", rough=0.9)
        m.tube(net, [(-w / 2 + r, 0.02, -d / 2 + 0.02), (w / 2 - r, 0.02, -d / 2 + 0.02)], 0.02)
        for sx in (-1, 1):
            m.tube(net, [(sx * (w / 2 - r), h - r, d / 2 - r), (sx * (w / 2 - r), h * 0.7, -d / 2 + 0.02), (sx * (w / 2 - r), 0.02, -d / 2 + 0.02)], 0.015)
            m.rod(net, (sx * (w / 2 - r), 0.02, -d / 2 + 0.02), (sx * (w / 2 - r), 0.02, d / 2 - r), 0.015)
        nx = 10 if not m.studio else 20
        for k in range(1, nx):
            x = -w / 2 + r + (w - 2 * r) * k / nx
            m.tube(net, [(x, h - r, d / 2 - r), (x, h * 0.7, -d / 2 + 0.02), (x, 0.02, -d / 2 + 0.02)], 0.004, n=4)
        for k in range(1, 6):
            t = k / 6
            m.rod(net, (-w / 2 + r, h - r - (h - r - h * 0.7) * t, d / 2 - r - (d - r - 0.02) * t), (w / 2 - r, h - r - (h - r - h * 0.7) * t, d / 2 - r - (d - r - 0.02) * t), 0.004, n=4)
            m.rod(net, (-w / 2 + r, h * 0.7 * (1 - t), -d / 2 + 0.02), (w / 2 - r, h * 0.7 * (1 - t), -d / 2 + 0.02), 0.004, n=4)
        return
    # Basketball: ballast base at -z, a pole, an arm, backboard and hoop toward +z.
    m.box(T, -w / 2, w / 2, 0, 0.3, -d / 2, -d / 2 + 0.8)
    m.rod(STEEL_DARK, (0, 0.3, -d / 2 + 0.4), (0, h - 0.6, -d / 2 + 0.5), 0.07)
    m.rod(STEEL_DARK, (0, h - 0.6, -d / 2 + 0.5), (0, h - 0.6, d / 2 - 0.55), 0.05)
    m.box(WHITE, -w / 2, w / 2, h - 1.05, h, d / 2 - 0.55, d / 2 - 0.5)
    m.box(T, -0.3, 0.3, h - 0.95, h - 0.55, d / 2 - 0.5, d / 2 - 0.495, b=0)
    m.torus(ORANGE, 0, h - 0.9, d / 2 - 0.25, 0.23, 0.01, n=m.seg(12, 28), m=4)
    for k in range(m.seg(8, 16)):
        a = 2 * math.pi * k / m.seg(8, 16)
        m.rod(WHITE, (0.23 * math.cos(a), h - 0.9, d / 2 - 0.25 + 0.23 * math.sin(a)), (0.14 * math.cos(a), h - 1.3, d / 2 - 0.25 + 0.14 * math.sin(a)), 0.003, n=4)


@model("foosball", "billiardtable", "tabletennis")
def game_table(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    t = m.type
    if t == "tabletennis":
        top_y = h - 0.03
        m.box(T, -w / 2, w / 2, top_y, h, -d / 2, d / 2)
        m.box(WHITE, -w / 2, w / 2, h, h + 0.0, -0.01, 0.01, b=0) if False else None
        for sz in (-1, 1):
            m.box(WHITE, -w / 2, w / 2, h - 0.001, h, sz * (d / 2 - 0.01) - 0.01, sz * (d / 2 - 0.01) + 0.01, b=0)
        m.box(WHITE, -0.0015, 0.0015, h - 0.001, h, -d / 2, d / 2, b=0)
        # Net across the middle, above the top: keep it inside the catalogue height by letting the top sit lower.
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(STEEL_DARK, sx * (w / 2 - 0.3) - 0.025, sx * (w / 2 - 0.3) + 0.025, 0, top_y, sz * (d / 2 - 0.2) - 0.025, sz * (d / 2 - 0.2) + 0.025)
        m.box(Mat("#1b1b1b", rough=0.9, opacity=0.7), -0.005, 0.005, top_y - 0.15, top_y, -d / 2, d / 2, b=0)
        return
    if t == "billiardtable":
        rail = 0.12
        m.box(WOOD_DARK, -w / 2, w / 2, h - 0.2, h - 0.03, -d / 2, d / 2)
        m.box(T, -w / 2 + rail, w / 2 - rail, h - 0.03, h - 0.02, -d / 2 + rail, d / 2 - rail, b=0)
        for sz in (-1, 1):
            m.box(WOOD_DARK, -w / 2, w / 2, h - 0.03, h, sz * (d / 2 - rail / 2) - rail / 2, sz * (d / 2 - rail / 2) + rail / 2)
        for sx in (-1, 1):
            m.box(WOOD_DARK, sx * (w / 2 - rail / 2) - rail / 2, sx * (w / 2 - rail / 2) + rail / 2, h - 0.03, h, -d / 2 + rail, d / 2 - rail)
        for sx in (-1, 0, 1):
            for sz in (-1, 1):
                m.cyl(BLACK, sx * (w / 2 - rail), h - 0.005, sz * (d / 2 - rail), 0.05, 0.005, n=m.seg(6, 12), bevel=0)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(WOOD_DARK, sx * (w / 2 - 0.25) - 0.08, sx * (w / 2 - 0.25) + 0.08, 0, h - 0.2, sz * (d / 2 - 0.2) - 0.08, sz * (d / 2 - 0.2) + 0.08)
        for k, col in enumerate(("#fafafa", "#f9a825", "#c62828", "#1565c0", "#111111")):
            m.sphere(Mat(col, rough=0.2), -0.3 + k * 0.12, h - 0.02 + 0.028, (k % 2) * 0.1, 0.028, n=m.seg(6, 10))
        return
    # Foosball: a box on legs, rods across with players.
    m.box(T, -w / 2 + 0.15, w / 2 - 0.15, 0.55, h - 0.05, -d / 2 + 0.1, d / 2 - 0.1)
    m.box(Mat("#2e7d32", rough=0.8), -w / 2 + 0.18, w / 2 - 0.18, h - 0.08, h - 0.075, -d / 2 + 0.13, d / 2 - 0.13, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.2) - 0.04, sx * (w / 2 - 0.2) + 0.04, 0, 0.6, sz * (d / 2 - 0.15) - 0.04, sz * (d / 2 - 0.15) + 0.04)
    rods = 8
    for k in range(rods):
        x = -w / 2 + 0.3 + (w - 0.6) * k / (rods - 1)
        m.rod(CHROME, (x, h - 0.1, -d / 2), (x, h - 0.1, d / 2), 0.008)
        m.rod(BLACK, (x, h - 0.1, d / 2 - 0.05 if k % 2 else -d / 2 + 0.05), (x, h - 0.1, d / 2 if k % 2 else -d / 2), 0.018)
        for j in range(2):
            z = -0.12 + j * 0.24
            m.box(Mat("#c62828" if k % 2 else "#1565c0", rough=0.4), x - 0.015, x + 0.015, h - 0.2, h - 0.06, z - 0.02, z + 0.02, b=0)


@model("trash")
def trash(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.lathe(T, [(0, 0), (w / 2 - 0.03, 0), (w / 2, h - 0.12), (w / 2 + 0.0, h - 0.1), (0, h - 0.1)], n=m.seg(12, 28))
    m.lathe(DARK, [(0, h - 0.1), (w / 2, h - 0.1), (w / 2 - 0.01, h - 0.06), (w * 0.3, h), (0, h)], n=m.seg(12, 28))
    m.box(BLACK, -0.1, 0.1, h - 0.09, h - 0.06, w * 0.35, w / 2 - 0.005, b=0) if False else None


@model("extinguisher", "firstaid", "aed", "exitlight", "exitpendant", "exitsign")
def safety(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    t = m.type
    if t == "extinguisher":
        r = min(w, d) / 2 - 0.02
        m.lathe(T, [(0, 0), (r, 0), (r, h - 0.18), (r * 0.5, h - 0.1), (0.02, h - 0.1), (0, h - 0.1)], n=m.seg(10, 24))
        m.cyl(BLACK, 0, h - 0.1, 0, 0.02, 0.06)
        m.box(BLACK, -0.02, 0.06, h - 0.05, h - 0.03, -0.015, 0.015)
        m.tube(BLACK, [(0.02, h - 0.08, 0), (r + 0.01, h - 0.2, 0.0), (r + 0.01, h * 0.35, 0)], 0.008, n=4)
        m.box(WHITE, -r * 0.7, r * 0.7, h * 0.35, h * 0.6, r - 0.002, r + 0.002, b=0)
        return
    if t in ("firstaid", "aed"):
        m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=m.bev(d) * 2)
        for ww, hh in ((0.04, 0.14), (0.14, 0.04)):
            m.box(WHITE, -ww / 2, ww / 2, h / 2 - hh / 2, h / 2 + hh / 2, d / 2, d / 2 + 0.003, b=0)
        if t == "aed":
            m.box(GLASS, -w / 2 + 0.02, w / 2 - 0.02, 0.02, h - 0.02, d / 2 + 0.003, d / 2 + 0.006, b=0)
            m.box(Mat("#f9a825", rough=0.4), -0.05, 0.05, h - 0.09, h - 0.05, d / 2 + 0.003, d / 2 + 0.005, b=0)
        return
    # Exit signs: a green panel with a white running figure and arrow, lit box for exitlight.
    thick = d if t != "exitlight" else d * 0.6
    if t == "exitpendant":
        m.box(T, -w / 2, w / 2, 0, h * 0.75, -d / 2, d / 2)
        for sx in (-1, 1):
            m.rod(STEEL, (sx * w * 0.3, h * 0.75, 0), (sx * w * 0.3, h, 0), 0.002, n=4)
        sign_h0, sign_h1 = 0, h * 0.75
    else:
        m.box(T, -w / 2, w / 2, 0, h, -d / 2, -d / 2 + thick)
        sign_h0, sign_h1 = 0, h
    face = -d / 2 + thick if t != "exitpendant" else d / 2
    green = GREEN_SIGN
    m.box(green, -w / 2 + 0.01, w / 2 - 0.01, sign_h0 + 0.01, sign_h1 - 0.01, face, face + 0.002, b=0)
    sy = (sign_h0 + sign_h1) / 2
    sh = sign_h1 - sign_h0
    m.box(WHITE, -w * 0.3, -w * 0.22, sy - sh * 0.3, sy + sh * 0.3, face + 0.002, face + 0.003, b=0)
    m.add(WHITE, box(0.03, sh * 0.5, 0.001, 0).rot("z", 25).move(-w * 0.05, sy, face + 0.0025))
    m.add(WHITE, box(w * 0.25, sh * 0.12, 0.001, 0).move(w * 0.22, sy, face + 0.0025))
    m.add(WHITE, extrude([(0, -sh * 0.15), (sh * 0.15, 0), (0, sh * 0.15)], face + 0.002, face + 0.003, "z").move(w * 0.34, sy, 0))
    if t == "exitpendant":
        m.box(green, -w / 2 + 0.01, w / 2 - 0.01, sign_h0 + 0.01, sign_h1 - 0.01, -d / 2 - 0.002, -d / 2, b=0)


# ---- end of families ----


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


if __name__ == "__main__":
    sys.exit(main())
