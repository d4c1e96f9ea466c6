"""Parametric parts: chamfered boxes, lathed profiles, extrusions, tubes, spheres, height fields."""

import math

from .vectors import add, angle_between, cross, dot, mul, norm, sub
from .mesh import Geo
from .outlines import area2, triangulate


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
