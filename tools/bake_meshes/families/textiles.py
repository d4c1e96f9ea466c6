"""Models of cloths, rugs, carpets, acoustic panels and drapes."""

import math

from ..shapes import ellipsoid, grid_plane
from ..materials import ALU, BLACK_MATT, Mat
from ..registry import model


@model("clothwhite", "clothblack", "clothred")
def table_cover(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    r = w / 2
    top_r = r - 0.03
    # Stretch cover of a standing table: top, hourglass waist, flared foot; a bow at the waist.
    n = m.seg(16, 40)
    prof = [(0, 0), (r * 0.7, 0), (r * 0.62, 0.06), (0.12, h * 0.45), (0.1, h * 0.55), (0.14, h * 0.8), (top_r, h - 0.04), (top_r, h - 0.01),
            (top_r - 0.01, h), (0, h)]
    if m.studio:
        prof = [(0, 0), (r * 0.72, 0), (r * 0.7, 0.02), (r * 0.55, 0.12), (0.25, h * 0.3), (0.13, h * 0.45), (0.1, h * 0.55), (0.12, h * 0.68),
                (0.2, h * 0.8), (top_r * 0.85, h - 0.08), (top_r, h - 0.035), (top_r, h - 0.012), (top_r - 0.012, h), (0, h)]
    m.lathe(T, prof, n=n, smooth=45)
    m.torus(T, 0, h * 0.55, 0, 0.11, 0.02, n=m.seg(10, 24), m=m.seg(5, 8))
    m.add(T, ellipsoid(0.06, 0.035, 0.02, m.seg(8, 12)).move(0.07, h * 0.55, 0.09))
    m.add(T, ellipsoid(0.06, 0.035, 0.02, m.seg(8, 12)).move(-0.07, h * 0.55, 0.09)) if False else None


@model("tableclothwhite", "tableclothsand", "tablerunner", "rug", "loungerug", "redcarpet", "acousticpanel")
def flat_textile(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    if m.type == "acousticpanel":
        m.box(T, -w / 2, w / 2, 0, h, -d / 2 + 0.01, d / 2, b=0.02 if m.studio else 0.01)
        m.box(BLACK_MATT, -w / 2 + 0.05, w / 2 - 0.05, 0.05, h - 0.05, -d / 2, -d / 2 + 0.01, b=0)
        if m.studio:
            for k in range(1, 4):
                x = -w / 2 + w * k / 4
                m.box(Mat("#000000", rough=1.0), x - 0.003, x + 0.003, 0.02, h - 0.02, d / 2 - 0.002, d / 2 + 0.0005, b=0)
        return
    m.box(T, -w / 2, w / 2, 0, h * 0.8, -d / 2, d / 2, b=0)
    # A border a hair higher, so the piece has a visible hem or pattern.
    edge = min(w, d) * 0.06
    trim = {"rug": Mat("#5d4037", rough=0.95), "loungerug": Mat("#6d5d50", rough=0.95), "redcarpet": Mat("#d4af37", metal=0.3, rough=0.6),
            "tablerunner": Mat("#8f7b5c", rough=0.9)}.get(m.type)
    if trim is None:
        m.box(T, -w / 2 + edge, w / 2 - edge, h * 0.8, h, -d / 2 + edge, d / 2 - edge, b=0)
        return
    if m.type == "redcarpet":
        for sz in (-1, 1):
            m.box(trim, -w / 2, w / 2, h * 0.8, h, sz * (d / 2 - 0.04) - 0.02, sz * (d / 2 - 0.04) + 0.02, b=0)
        return
    for sz in (-1, 1):
        m.box(trim, -w / 2, w / 2, h * 0.8, h, sz * (d / 2 - edge / 2) - edge / 2, sz * (d / 2 - edge / 2) + edge / 2, b=0)
    for sx in (-1, 1):
        m.box(trim, sx * (w / 2 - edge / 2) - edge / 2, sx * (w / 2 - edge / 2) + edge / 2, h * 0.8, h, -d / 2 + edge, d / 2 - edge, b=0)
    if m.type in ("rug", "loungerug"):
        m.box(trim, -w / 4, w / 4, h * 0.8, h, -d / 4, d / 4, b=0)


@model("roundrug", "loungeruground")
def round_rug(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    n = m.seg(24, 56)
    r = w / 2
    m.lathe(T, [(0, 0), (r, 0), (r, h * 0.8), (0, h * 0.8)], n=n)
    m.lathe(Mat("#6d5d50", rough=0.95), [(r * 0.88, h * 0.8), (r * 0.94, h * 0.8), (r * 0.94, h), (r * 0.88, h), (r * 0.88, h * 0.8)], n=n)
    m.lathe(Mat("#6d5d50", rough=0.95), [(0, h * 0.8), (r * 0.3, h * 0.8), (r * 0.3, h), (0, h)], n=n)


@model("ceilingdrape")
def ceilingdrape(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    # Fabric swags hanging between fixing points along x; they hang from y = h.
    swags = 3
    n = m.seg(6, 14)
    seg_w = w / swags
    for k in range(swags):
        x0 = -w / 2 + k * seg_w

        def f(p, x0=x0):
            x, y, z = p
            t = (x - x0) / seg_w
            sag = (h - 0.05) * math.sin(math.pi * t)
            return (x, h - 0.02 - sag * (0.5 + 0.5 * (z / d + 0.5)) + y, z)
        g = grid_plane(seg_w, d, n, m.seg(2, 6), lambda x, z: 0.0).move(x0 + seg_w / 2, 0, 0)
        g.bend(f)
        m.add(T, g.twosided())
    for k in range(swags + 1):
        x = -w / 2 + k * seg_w
        m.box(ALU, x - 0.03, x + 0.03, h - 0.04, h, -d / 2, d / 2)


@model("ceilingcanopy")
def ceilingcanopy(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    # A fabric sky: pulled up at the edges, sagging in the middle.
    n = m.seg(8, 20)
    g = grid_plane(w, d, n, n, lambda x, z: h - 0.02 - (h - 0.06) * math.cos(math.pi * x / w) * math.cos(math.pi * z / d))
    m.add(T, g.twosided())
    for sx in (-1, 1):
        m.box(ALU, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, h - 0.04, h, -d / 2, d / 2)
        m.box(ALU, -w / 2, w / 2, h - 0.04, h, sx * (d / 2 - 0.02) - 0.02, sx * (d / 2 - 0.02) + 0.02)
