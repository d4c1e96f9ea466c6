"""Models of halls, walls, partitions, cabins, pillars, doors and windows."""

import math

from ..outlines import arc_pts
from ..shapes import extrude
from ..materials import (
    ALU, BLACK, BLACK_MATT, CHROME, CONCRETE, DARK, GLASS, GLASS_DARK, GREY, LIGHT_GREY, Mat, STEEL,
    WHITE, WOOD_DARK)
from ..registry import model
from .common import arcband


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
