"""Models of potted plants, plant walls and flowers."""

import math

from ..vectors import norm
from ..mesh import Geo
from ..shapes import cylinder, lathe
from ..materials import (
    BARK, LEAF, LEAF_DARK, LEAF_LIGHT, Mat, POT, SOIL, TERRACOTTA, WHITE, WOOD_DARK)
from ..registry import model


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
