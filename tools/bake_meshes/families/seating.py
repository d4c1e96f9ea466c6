"""Models of chairs, stools, sofas, loungers and benches."""

import math

from ..mesh import Geo
from ..outlines import rrect
from ..shapes import box, extrude, sphere
from ..materials import (
    BLACK, BLACK_MATT, CHROME, Mat, PALLET_WOOD, RUBBER, STEEL, STEEL_DARK, WOOD, WOOD_DARK)
from ..registry import model
from .common import arcband, caster, cushion, pallet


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
