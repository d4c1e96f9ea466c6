"""Models of stage plates, lecterns, rigging, stage trailers and truss circles."""

import math

from ..shapes import extrude
from ..materials import (
    ALU, ASPHALT, BLACK, CHAIN, CHROME, FABRIC_DARK, GREY, Mat, STEEL, STEEL_DARK, YELLOW)
from ..registry import model
from .common import trailer_chassis


@model("plate")
def plate(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.7, rough=0.4)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=min(0.006, m.bev(h)))
    # Spigots for the truss chords stand up only a few mm inside the plate height budget.
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(STEEL_DARK, sx * 0.12, h * 0.9, sz * 0.12, 0.035, h * 0.1, n=m.seg(8, 16))
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(BLACK, sx * (w / 2 - 0.06), h * 0.9, sz * (d / 2 - 0.06), 0.015, h * 0.1, n=m.seg(6, 10))


@model("stage")
def stage(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    deck_t = 0.08
    m.box(Mat("#2a2a2a", rough=0.7), -w / 2, w / 2, h - deck_t, h, -d / 2, d / 2)
    m.box(ALU, -w / 2, w / 2, h - deck_t, h - deck_t + 0.02, -d / 2, d / 2, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(ALU, sx * (w / 2 - 0.08), 0, sz * (d / 2 - 0.08), 0.03, h - deck_t, n=m.seg(8, 14))
            m.cyl(STEEL_DARK, sx * (w / 2 - 0.08), 0, sz * (d / 2 - 0.08), 0.06, 0.01, n=m.seg(8, 14))
    # Pleated skirt on the front and the sides.
    n = m.seg(16, 40)
    depth = 0.015

    def skirt(length, along):
        pts = []
        for k in range(n + 1):
            t = k / n
            pts.append((-length / 2 + length * t, depth * math.sin(t * n * math.pi)))
        thick = [(u, v - 0.004) for u, v in pts]
        return pts + thick[::-1]
    g = extrude([(u, v) for u, v in skirt(w, "x")], 0, h - deck_t, "y", smooth=80)
    # (u, v) is (x, z) here: place it at the front edge.
    m.add(T, g.move(0, 0, d / 2 + 0.01))
    for sx in (-1, 1):
        g = extrude(skirt(d, "z"), 0, h - deck_t, "y", smooth=80).rot("y", 90).move(sx * (w / 2 + 0.01), 0, 0)
        m.add(T, g)


@model("lectern")
def lectern(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.05, -d / 2, d / 2)
    # Column narrowing toward the top, slanted reading desk facing the speaker at -z.
    poly = [(-w * 0.35, 0.05), (w * 0.35, 0.05), (w * 0.4, h - 0.15), (-w * 0.4, h - 0.15)]
    m.ext(T, poly, -d * 0.3, d * 0.3, "z")
    poly = [(d / 2, h - 0.15), (d / 2, h), (-d / 2, h - 0.1), (-d / 2, h - 0.15)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    m.box(Mat("#c9a13b", metal=0.8, rough=0.3), -0.12, 0.12, h * 0.55, h * 0.7, d * 0.3, d * 0.3 + 0.005, b=0)
    m.rod(BLACK, (0.15, h - 0.02, 0.1), (0.1, h + 0.0, -0.1), 0.006) if False else None


@model("rigballast")
def rigballast(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.6, rough=0.45)
    n = 3
    for k in range(n):
        y0 = h * k / n
        m.box(T, -w / 2, w / 2, y0 + 0.002, y0 + h / n - 0.002, -d / 2, d / 2)
    m.box(YELLOW, -w / 2 + 0.05, w / 2 - 0.05, h * 0.4, h * 0.6, d / 2, d / 2 + 0.003, b=0)
    for sx in (-1, 1):
        m.rod(STEEL_DARK, (sx * 0.08, h, 0), (sx * 0.08, h - 0.001, 0), 0.01) if False else None


@model("trussclamp")
def trussclamp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    # Half coupler: a hook around a tube, a bolt down to a spigot.
    m.torus(T, 0, h - 0.035, 0, 0.03, 0.008, axis="z", m=m.seg(6, 10))
    m.box(T, -0.035, 0.035, h - 0.07, h - 0.05, -0.02, 0.02)
    m.cyl(STEEL_DARK, 0, 0, 0, 0.008, h - 0.06)
    m.cyl(STEEL_DARK, 0, 0.02, 0, 0.015, 0.012, n=6)
    m.rod(BLACK, (0.03, h - 0.03, 0), (w / 2, h - 0.01, 0), 0.006)


@model("safetywire")
def safetywire(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.9, rough=0.3)
    # A steel rope lying in a flat loop with a carabiner at one end.
    m.tube(T, [(-w / 2 + 0.06, h / 2, 0), (w / 2 - 0.04, h / 2, 0)], 0.003, n=m.seg(5, 8))
    m.torus(T, -w / 2 + 0.035, h / 2, 0, 0.025, 0.003, axis="y", m=4)
    m.torus(CHROME, w / 2 - 0.025, h / 2, 0, 0.02, 0.004, axis="y", m=4)
    m.box(BLACK, 0.0, 0.03, h / 2 - 0.005, h / 2 + 0.005, -0.004, 0.004) if False else None
    m.box(BLACK, w / 2 - 0.08, w / 2 - 0.04, h / 2 - 0.006, h / 2 + 0.006, -0.006, 0.006)
    m.box(BLACK, -w / 2 + 0.06, -w / 2 + 0.1, h / 2 - 0.006, h / 2 + 0.006, -0.006, 0.006)
    m.box(T, -0.001, 0.001, 0, h, -d / 2, d / 2, b=0) if False else None


@model("stagetrailer")
def stagetrailer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    deck = 1.2
    trailer_chassis(m, w - 1.5, d * 0.3, deck - 0.1, axles=2, wheel_r=0.4)
    # Deck folded out to the full width; stage opens toward +z.
    m.box(Mat("#2a2a2a", rough=0.7), -w / 2 + 0.75, w / 2 - 0.25, deck - 0.15, deck, -d / 2 + 0.5, d / 2)
    m.box(T, -w / 2 + 0.75, w / 2 - 0.25, deck - 0.45, deck - 0.15, d / 2 - 0.05, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * (w / 2 - 0.6), sz * (d / 2 - 0.3)
            m.rod(STEEL, (x, 0, z), (x, deck - 0.15, z), 0.05)
            m.cyl(STEEL_DARK, x, 0, z, 0.12, 0.03)
    # Back wall and the roof raised on four corner towers.
    m.box(T, -w / 2 + 0.75, w / 2 - 0.25, deck, h - 0.5, -d / 2 + 0.5, -d / 2 + 0.62)
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * (w / 2 - 0.5), sz * (d / 2 - 0.3) if sz < 0 else d / 2 - 0.3
            m.box(GREY, x - 0.1, x + 0.1, deck, h - 0.45, z - 0.1, z + 0.1)
    poly = [(-d / 2 + 0.2, h - 0.5), (d / 2, h - 0.5), (d / 2, h - 0.4), (0, h), (-d / 2 + 0.2, h - 0.3)]
    m.ext(T, poly, -w / 2 + 0.3, w / 2, "x")
    for k in range(6):
        x = -w / 2 + 1 + k * (w - 2) / 5
        m.box(BLACK, x - 0.15, x + 0.15, h - 0.8, h - 0.55, d / 2 - 0.6, d / 2 - 0.3)
    m.box(ASPHALT, -w / 2, -w / 2 + 0.75, 0.3, 0.35, -0.3, 0.3) if False else None


@model("circletruss")
def circletruss(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    R = w / 2 - 0.145
    n = m.seg(24, 48)
    rr = m.seg(4, 6)
    chords = [(-0.12, -0.12), (-0.12, 0.12), (0.12, -0.12), (0.12, 0.12)]
    for a, b in chords:
        m.torus(T, 0, h / 2 + a, 0, R + b, 0.024, n=n, m=rr)
    # Lacing: verticals and diagonals in each bay.
    bays = m.seg(12, 24)
    for k in range(bays):
        a0 = 2 * math.pi * k / bays
        a1 = 2 * math.pi * (k + 1) / bays
        for b in (-0.12, 0.12):
            p0 = ((R + b) * math.cos(a0), h / 2 - 0.12, (R + b) * math.sin(a0))
            p1 = ((R + b) * math.cos(a1), h / 2 + 0.12, (R + b) * math.sin(a1))
            m.rod(T, p0, p1, 0.008, n=4 if not m.studio else 6, caps=False)
        for y in (h / 2 - 0.12, h / 2 + 0.12):
            p0 = ((R - 0.12) * math.cos(a0), y, (R - 0.12) * math.sin(a0))
            p1 = ((R + 0.12) * math.cos(a1), y, (R + 0.12) * math.sin(a1))
            m.rod(T, p0, p1, 0.008, n=4 if not m.studio else 6, caps=False)


@model("chainmotor")
def chainmotor(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    # Hook on top, motor body, chain bag and chain down to a lower hook.
    m.torus(CHROME, 0, h - 0.04, 0, 0.03, 0.008, axis="z", m=m.seg(5, 8))
    m.box(T, -0.1, 0.1, h - 0.3, h - 0.07, -0.1, 0.1)
    m.rod(T, (-w / 2, h - 0.2, 0), (w / 2, h - 0.2, 0), 0.07, n=m.seg(10, 20))
    m.lathe(FABRIC_DARK, [(0, 0.18), (0.06, 0.18), (0.09, 0.28), (0.09, h - 0.3), (0, h - 0.3)], 0.0, 0, -0.03, n=m.seg(8, 16)) if False else \
        m.lathe(FABRIC_DARK, [(0, h * 0.3), (0.07, h * 0.3), (0.09, h * 0.4), (0.09, h - 0.3), (0, h - 0.3)], 0.1, 0, 0.0, n=m.seg(8, 16))
    m.rod(CHAIN, (-0.05, h - 0.3, 0), (-0.05, 0.08, 0), 0.008, n=4)
    m.torus(CHROME, -0.05, 0.04, 0, 0.028, 0.007, axis="z", m=m.seg(5, 8))


@model("molton")
def molton(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=1.0)
    # Curtain with vertical waves, hanging from a pipe.
    n = m.seg(24, 60)
    waves = max(6, int(w / 0.25))
    amp = d / 2 - 0.004
    pts = []
    for k in range(n + 1):
        x = -w / 2 + w * k / n
        pts.append((x, amp * math.sin(2 * math.pi * waves * k / n)))
    back = [(x, z - 0.003) for x, z in pts]
    g = extrude([(x, -z) for x, z in pts + back[::-1]], 0, h - 0.03, "y", smooth=80)
    m.add(T, g)
    m.box(ALU, -w / 2, w / 2, h - 0.03, h, -0.012, 0.012, b=0)
