"""Models of decorative lights: mirror balls, light strings, lamps, candles."""

import math

from ..mesh import Geo
from ..shapes import lathe, sphere
from ..materials import BLACK, CHAIN, CHROME, LED_WARM, Mat, STEEL_DARK
from ..registry import model


@model("mirrorball")
def mirrorball(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=1.0, rough=0.15)
    r = min(w, d) / 2
    # A faceted ball: flat shaded latitude/longitude tiles; hangs from a short chain.
    n = m.seg(12, 20)
    g = sphere(r * 0.9, n)
    flat = Geo()
    for a, b, c in g.i:
        flat.poly([g.p[a], g.p[b], g.p[c]], center=(0, 0, 0))
    m.add(T, flat.move(0, r * 0.9, 0))
    m.cyl(CHAIN, 0, r * 1.75, 0, 0.01, h - r * 1.75, n=m.seg(4, 6))


@model("stringedison", "stringwarm", "stringcold")
def light_string(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    edison = m.type == "stringedison"
    # A cable sagging between its ends with bulbs hanging from it.
    n = m.seg(20, 40)
    sag = h * (0.35 if edison else 0.5)
    pts = [(-w / 2 + w * k / n, h - 0.005 - sag * math.sin(math.pi * k / n), 0) for k in range(n + 1)]
    m.tube(BLACK, pts, 0.004, n=4)
    bulbs = 20 if edison else 40
    if not m.studio:
        bulbs = bulbs // 2
    for k in range(bulbs):
        t = (k + 0.5) / bulbs
        x = -w / 2 + w * t
        y = h - 0.005 - sag * math.sin(math.pi * t)
        if edison:
            m.cyl(BLACK, x, y - 0.03, 0, 0.012, 0.03, n=m.seg(5, 8))
            m.sphere(T, x, y - 0.06, 0, 0.03, 0.045, 0.03, n=m.seg(6, 10))
        else:
            m.sphere(T, x, y - 0.008, 0, 0.01, n=m.seg(4, 6))


@model("floorlamp", "arclamp")
def floorlamp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    if m.type == "floorlamp":
        m.cyl(STEEL_DARK, 0, 0, 0, 0.15, 0.025)
        m.cyl(STEEL_DARK, 0, 0.025, 0, 0.012, h - 0.3)
        # Drum shade.
        m.lathe(T, [(0.12, h - 0.35), (w / 2, h - 0.35), (w / 2 - 0.04, h), (0.12, h), (0.12, h - 0.35)], n=m.seg(12, 32))
        m.cyl(LED_WARM, 0, h - 0.34, 0, 0.12, 0.005, n=m.seg(8, 16))
        return
    # Arc lamp: marble base, arched steel pole, dome shade hanging at +x.
    base_x = -w / 2 + 0.2
    m.box(Mat("#e8e4dc", rough=0.3), base_x - 0.18, base_x + 0.18, 0, 0.15, -0.18, 0.18)
    n = m.seg(8, 16)
    pts = []
    for k in range(n + 1):
        a = math.pi * k / n
        pts.append((base_x + (w - 0.45) / 2 * (1 - math.cos(a)), 0.15 + (h - 0.3) * math.sin(min(a, math.pi * 0.5)) if a <= math.pi / 2 else
                    0.15 + (h - 0.3) - (h - 0.3 - (h - 0.55)) * (a - math.pi / 2) / (math.pi / 2) * 0.0 - (0.35 * (1 - math.sin(a))), 0))
    m.tube(CHROME, pts, 0.012)
    tip = pts[-1]
    m.lathe(T, [(0, 0.16), (0.05, 0.16), (0.2, 0.02), (0.22, 0.0), (0.21, 0.0), (0.18, 0.02), (0.04, 0.15), (0, 0.15)][::-1], tip[0], tip[1] - 0.2,
            0, n=m.seg(12, 28)) if False else None
    shade = lathe([(0.0, 0.14), (0.05, 0.14), (0.2, 0.02), (0.22, 0.0), (0.2, 0.0), (0.045, 0.125), (0.0, 0.125)][::-1], m.seg(12, 28))
    m.add(T, shade.move(tip[0], tip[1] - 0.16, 0))
    m.cyl(LED_WARM, tip[0], tip[1] - 0.15, 0, 0.06, 0.01, n=m.seg(8, 14))


@model("pillarcandle", "glasscandle")
def candle(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.7)
    r = w / 2
    if m.type == "pillarcandle":
        m.lathe(T, [(0, 0), (r, 0), (r, h - 0.012), (r * 0.85, h - 0.005), (0, h - 0.01)], n=m.seg(10, 24))
        m.cyl(BLACK, 0, h - 0.012, 0, 0.0015, 0.01, n=4)
        m.sphere(Mat("#ffd27a", rough=0.2), 0, h - 0.004, 0, 0.004, 0.008, 0.004, n=m.seg(4, 8))
        return
    m.lathe(T, [(0, 0), (r, 0), (r, h), (r - 0.004, h), (r - 0.004, 0.006), (0, 0.006)], n=m.seg(10, 24)) if False else None
    gl = Mat(m.color, rough=0.05, opacity=0.45, tint=True)
    m.lathe(gl, [(0, 0), (r * 0.8, 0), (r, h * 0.5), (r * 0.8, h), (r * 0.75, h), (r * 0.9, h * 0.5), (r * 0.7, 0.006), (0, 0.006)], n=m.seg(10, 24),
            smooth=50)
    m.cyl(Mat("#fff8e1", rough=0.7), 0, 0.006, 0, r * 0.45, 0.06, n=m.seg(8, 16))
    m.sphere(Mat("#ffd27a", rough=0.2), 0, 0.08, 0, 0.005, 0.01, 0.005, n=m.seg(4, 8))
