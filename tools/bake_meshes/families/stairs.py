"""Models of stairs, steps, ramps, bridges and underpasses."""

import math

from ..shapes import box
from ..materials import ASPHALT, BLACK_MATT, CONCRETE, GREY, LED_WARM, Mat, STEEL, STEEL_DARK
from ..registry import model
from .common import handrail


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
