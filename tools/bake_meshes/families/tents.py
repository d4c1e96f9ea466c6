"""Models of tents, parasols, shelters, street lamps and heaters."""

import math

from ..shapes import grid_plane, lathe
from ..materials import ALU, BLACK, CONCRETE, GLASS, LED_WARM, Mat, STEEL_DARK, WHITE, WOOD
from ..registry import model
from .common import awning_stripes, tripod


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
