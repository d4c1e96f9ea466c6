"""Models of signs, banners, flags, light boxes and maps."""

import math

from ..shapes import box, extrude, grid_plane
from ..materials import (
    ALU, BLACK, BLACK_MATT, CHROME, CONCRETE, GLASS, GOLD, GREY, Mat, STEEL, STEEL_DARK, WHITE)
from ..registry import model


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
