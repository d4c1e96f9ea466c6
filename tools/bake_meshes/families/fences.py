"""Models of fences, gates, barriers and bollards."""

import math

from ..shapes import box
from ..materials import BLACK, GREY, Mat, RED, STEEL_DARK, WHITE, YELLOW
from ..registry import model
from .common import wheel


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
