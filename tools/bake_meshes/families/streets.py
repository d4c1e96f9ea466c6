"""Models of curbs, drains, roundabouts and traffic lights."""

import math

from ..shapes import box, grid_plane, lathe
from ..materials import ASPHALT, BLACK, CONCRETE, LEAF, Mat, SOIL, YELLOW
from ..registry import model


@model("asphaltpath", "pavedpath", "trafficisland", "groundmarking", "crosswalk", "taxistand", "parkingbay", "loadingzone",
       "gravelpatch", "grasspatch")
def ground_slab(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    t = m.type
    paint = Mat("#f4f4f0", rough=0.7)
    yellow = Mat("#f2c230", rough=0.7)
    top = h
    if t == "trafficisland":
        m.box(CONCRETE, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=0.02 if m.studio else 0.0)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.2, h, h + 0.0001, -d / 2 + 0.2, d / 2 - 0.2, b=0) if False else None
        m.box(Mat("#6a9a3e", rough=1.0), -w / 2 + 0.2, w / 2 - 0.2, h - 0.02, h + 0.0, -d / 2 + 0.2, d / 2 - 0.2, b=0) if False else None
        m.box(T, -w / 2 + 0.15, w / 2 - 0.15, h * 0.5, h - 0.005, -d / 2 + 0.15, d / 2 - 0.15, b=0)
        m.box(Mat("#6a9a3e", rough=1.0), -w / 2 + 0.2, w / 2 - 0.2, h - 0.005, h, -d / 2 + 0.2, d / 2 - 0.2, b=0)
        return
    if t in ("groundmarking", "crosswalk", "taxistand", "parkingbay", "loadingzone"):
        # Paint on a thin asphalt patch; the tint is the marking colour.
        base = ASPHALT
        m.box(base, -w / 2, w / 2, 0, h * 0.5, -d / 2, d / 2, b=0)
        if t == "groundmarking":
            m.box(T, -w / 2, w / 2, h * 0.5, h, -d / 2 + 0.02, d / 2 - 0.02, b=0)
        elif t == "crosswalk":
            n = int(w / 1.0)
            for k in range(n):
                x = -w / 2 + (k + 0.5) * w / n
                m.box(T, x - 0.25, x + 0.25, h * 0.5, h, -d / 2 + 0.1, d / 2 - 0.1, b=0)
        else:
            lw = 0.12
            for sz in (-1, 1):
                m.box(T, -w / 2, w / 2, h * 0.5, h, sz * (d / 2 - lw / 2) - lw / 2, sz * (d / 2 - lw / 2) + lw / 2, b=0)
            for sx in (-1, 1):
                m.box(T, sx * (w / 2 - lw / 2) - lw / 2, sx * (w / 2 - lw / 2) + lw / 2, h * 0.5, h, -d / 2, d / 2, b=0)
            if t == "loadingzone":
                k = int(w / 1.0)
                for i in range(k):
                    x0 = -w / 2 + lw + (w - 2 * lw) * i / k
                    g = box(0.12, h * 0.5, (d - 2 * lw) * 1.25, 0).rot("y", 38).move(x0 + 0.5, h * 0.75, 0)
                    m.add(T, g) if abs(x0 + 0.5) < w / 2 - 1.2 else None
            if t == "taxistand":
                for k in range(int(w / 2.5)):
                    x = -w / 2 + 1.25 + k * 2.5
                    m.box(T, x - 0.06, x + 0.06, h * 0.5, h, -d / 2 + lw, d / 2 - lw, b=0)
        del paint, yellow
        return
    if t == "gravelpatch":
        m.box(T, -w / 2, w / 2, 0, h * 0.6, -d / 2, d / 2, b=0)
        count = 60 if not m.studio else 200
        for k in range(count):
            x, z = m.rng.uniform(-w / 2 + 0.1, w / 2 - 0.1), m.rng.uniform(-d / 2 + 0.1, d / 2 - 0.1)
            r = m.rng.uniform(0.04, 0.09)
            m.sphere(Mat("#9d8f86", rough=1.0) if k % 2 else T, x, h * 0.6, z, r, h * 0.4, r, n=4, y0=0.0)
        return
    if t == "grasspatch":
        m.box(SOIL, -w / 2, w / 2, 0, h * 0.5, -d / 2, d / 2, b=0)
        f = lambda x, z: h * 0.5 + h * 0.5 * (0.5 + 0.5 * math.sin(x * 3.1) * math.cos(z * 2.7))
        g = grid_plane(w, d, m.seg(6, 20), m.seg(6, 20), f)
        m.add(T, g)
        return
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=0)
    if t == "asphaltpath":
        for sz in (-1, 1):
            m.box(Mat("#f4f4f0", rough=0.7), -w / 2, w / 2, h, h + 0.0001, sz * (d / 2 - 0.15) - 0.05, sz * (d / 2 - 0.15) + 0.05, b=0) if False else None
        # Edge lines just below the top surface so the bounds stay exact.
        for sz in (-1, 1):
            m.box(Mat("#f4f4f0", rough=0.7), -w / 2, w / 2, h - 0.003, h, sz * (d / 2 - 0.15) - 0.05, sz * (d / 2 - 0.15) + 0.05, b=0)
        return
    # Paved path: joints between pavers.
    joint = Mat("#6d5f58", rough=1.0)
    step = 0.4 if m.studio else 1.0
    for k in range(1, int(w / step)):
        x = -w / 2 + k * step
        m.box(joint, x - 0.008, x + 0.008, h - 0.004, h + 0.0, -d / 2, d / 2, b=0)
    for k in range(1, int(d / 0.2 if m.studio else d / 0.5)):
        z = -d / 2 + k * (0.2 if m.studio else 0.5)
        m.box(joint, -w / 2, w / 2, h - 0.004, h + 0.0, z - 0.008, z + 0.008, b=0)


@model("curb", "drainchannel", "gully")
def street_stone(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    if m.type == "curb":
        poly = [(-d / 2, 0), (d / 2, 0), (d / 2, h - 0.03), (d / 2 - 0.03, h), (-d / 2, h)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        return
    m.box(T, -w / 2, w / 2, 0, h * 0.7, -d / 2, d / 2, b=0)
    grate = Mat("#3b3d3f", metal=0.6, rough=0.5)
    fr = 0.02 if m.type == "drainchannel" else 0.04
    m.box(grate, -w / 2, w / 2, h * 0.7, h, -d / 2, -d / 2 + fr, b=0)
    m.box(grate, -w / 2, w / 2, h * 0.7, h, d / 2 - fr, d / 2, b=0)
    bars = int(w / 0.04) if m.type == "drainchannel" else 10
    for k in range(bars):
        x = -w / 2 + (k + 0.5) * w / bars
        m.box(grate, x - 0.008, x + 0.008, h * 0.7, h, -d / 2 + fr, d / 2 - fr, b=0)
    if m.type == "gully":
        for sx in (-1, 1):
            m.box(grate, sx * (w / 2 - fr / 2) - fr / 2, sx * (w / 2 - fr / 2) + fr / 2, h * 0.7, h, -d / 2, d / 2, b=0)


@model("roundabout")
def roundabout(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.95)
    R = w / 2
    n = m.seg(32, 64)
    # Asphalt ring, a curbed middle island with grass.
    m.lathe(T, [(0, 0), (R, 0), (R, 0.05), (0, 0.05)], n=n)
    m.lathe(Mat("#f4f4f0", rough=0.7), [(R * 0.94, 0.05), (R * 0.95, 0.05), (R * 0.95, 0.052), (R * 0.94, 0.052), (R * 0.94, 0.05)], n=n)
    ri = R * 0.45
    m.lathe(CONCRETE, [(ri - 0.3, 0.05), (ri, 0.05), (ri, h), (ri - 0.3, h), (ri - 0.3, 0.05)], n=n)
    m.lathe(Mat("#6a9a3e", rough=1.0), [(0, 0.05), (ri - 0.3, 0.05), (ri - 0.3, h - 0.01), (0, h - 0.01)], n=n)
    for k in range(5):
        a = 2 * math.pi * k / 5
        m.sphere(LEAF, ri * 0.5 * math.cos(a), h - 0.01, ri * 0.5 * math.sin(a), 1.2, 0.01, 1.2, n=m.seg(6, 10), y0=0) if False else None


@model("trafficlight")
def trafficlight(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.cyl(T, 0, 0, 0, 0.12, 0.05)
    m.cyl(T, 0, 0.05, 0, 0.055, h - 0.05, r2=0.045)
    hy = h - 1.0
    m.box(BLACK, -0.15, 0.15, hy, hy + 0.9, 0.06, 0.2)
    for k, col in enumerate(("#d32f2f", "#f9a825", "#2e7d32")):
        y = hy + 0.75 - k * 0.3
        m.rod(Mat(col, rough=0.2), (0, y, 0.2), (0, y, 0.205), 0.1, n=m.seg(10, 20))
        # Visors over each lamp.
        g = lathe([(0.11, 0), (0.115, 0), (0.115, 0.12), (0.11, 0.12), (0.11, 0)], m.seg(10, 20), a0=0, a1=180)
        m.add(BLACK, g.rot("x", 90).move(0, y, 0.2))
    m.box(YELLOW, -0.15, 0.15, 1.0, 1.2, 0.05, 0.12)
    m.box(BLACK, -0.15, 0.15, hy, hy + 0.9, 0.06, 0.2) if False else None
