"""Models of trees, shrubs, hedges, flower beds, terrain and water."""

import math

from ..mesh import Geo
from ..outlines import rrect
from ..shapes import sphere
from ..materials import BARK, BARK_BIRCH, LEAF, LEAF_DARK, Mat, SOIL, WOOD
from ..registry import model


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
