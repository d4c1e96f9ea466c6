"""Models of catering appliances: fridges, vending machines, ovens, taps, fryers, water tanks."""

import math

from ..outlines import arc_pts
from ..shapes import extrude, lathe
from ..materials import (
    BLACK, BLACK_MATT, CHROME, CONCRETE, GLASS, GLASS_DARK, GREY, INOX, LIGHT_GREY, Mat, SCREEN_ON,
    STEEL_DARK, WHITE)
from ..registry import model
from .common import legs4, wheel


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
