"""Models of shelves, sideboards, showcases, plinths, lockers and racks."""

from ..shapes import box
from ..materials import (
    ALU, BLACK, BLACK_MATT, CHROME, GLASS, GOLD, INOX, LED_WARM, Mat, PALLET_WOOD)
from ..registry import model
from .common import pallet


def carcass(m, mat, w, h, d, t=0.02, back=True, y0=0.0):
    m.box(mat, -w / 2, -w / 2 + t, y0, h, -d / 2, d / 2)
    m.box(mat, w / 2 - t, w / 2, y0, h, -d / 2, d / 2)
    m.box(mat, -w / 2 + t, w / 2 - t, h - t, h, -d / 2, d / 2)
    m.box(mat, -w / 2 + t, w / 2 - t, y0, y0 + t, -d / 2, d / 2)
    if back:
        m.box(mat, -w / 2 + t, w / 2 - t, y0 + t, h - t, -d / 2, -d / 2 + t * 0.5)


def goods(m, x0, x1, y, z0, z1, hmax):
    """A row of boxes and folders on a shelf, sized by the seeded generator."""
    cols = [Mat("#b0413e", rough=0.7), Mat("#3a6ea5", rough=0.7), Mat("#e0c36a", rough=0.7), Mat("#6a8f5c", rough=0.7),
            Mat("#d9d4c7", rough=0.8)]
    x = x0 + 0.02
    while x < x1 - 0.08:
        bw = m.rng.uniform(0.06, 0.22)
        if x + bw > x1 - 0.02:
            break
        bh = m.rng.uniform(0.35, 0.9) * hmax
        m.box(cols[m.rng.randrange(len(cols))], x, x + bw, y, y + bh, z0 + 0.02, z1 - m.rng.uniform(0.02, 0.08))
        x += bw + m.rng.uniform(0.01, 0.1)


@model("shelflow", "shelfhigh", "shelfopen")
def shelf(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    if m.type == "shelfopen":
        # Open frame: four posts, shelves, no sides.
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, 0, h, sz * (d / 2 - 0.02) - 0.02,
                      sz * (d / 2 - 0.02) + 0.02)
        n = 5
        for k in range(n):
            y = 0.08 + (h - 0.1) * k / (n - 1)
            m.box(T, -w / 2, w / 2, y - 0.025, y, -d / 2, d / 2)
            if k < n - 1 and m.studio:
                goods(m, -w / 2, w / 2, y, -d / 2, d / 2, (h - 0.1) / (n - 1) - 0.05)
        return
    carcass(m, T, w, h, d)
    n = 2 if m.type == "shelflow" else 5
    for k in range(1, n):
        y = h * k / n
        m.box(T, -w / 2 + 0.02, w / 2 - 0.02, y - 0.01, y + 0.01, -d / 2 + 0.01, d / 2 - 0.01)
    for k in range(n):
        y = h * k / n + (0.02 if k == 0 else 0.01)
        goods(m, -w / 2 + 0.02, w / 2 - 0.02, y, -d / 2 + 0.01, d / 2, h / n - 0.05)


def doors_front(m, mat, x0, x1, y0, y1, z, n, handle=CHROME, gap=0.004, vertical_handles=True):
    dw = (x1 - x0) / n
    for k in range(n):
        a, b = x0 + k * dw + gap, x0 + (k + 1) * dw - gap
        m.box(mat, a, b, y0 + gap, y1 - gap, z - 0.018, z)
        hx = b - 0.04 if k % 2 == 0 else a + 0.04
        if n == 1:
            hx = b - 0.04
        if vertical_handles:
            hy = min(y1 - 0.1, y0 + (y1 - y0) * 0.6)
            m.box(handle, hx - 0.006, hx + 0.006, hy - 0.08, hy + 0.08, z, z + 0.02, b=0)
        else:
            m.box(handle, (a + b) / 2 - 0.08, (a + b) / 2 + 0.08, y1 - 0.05, y1 - 0.038, z, z + 0.02, b=0)


@model("sideboard", "sideboardwide", "standcabinet")
def sideboard(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    legs = 0.12 if m.type != "standcabinet" else 0.03
    body_mat = T
    if m.type == "standcabinet":
        m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, legs, -d / 2 + 0.02, d / 2 - 0.04)
    else:
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.rod(BLACK, (sx * (w / 2 - 0.06), 0, sz * (d / 2 - 0.06)), (sx * (w / 2 - 0.08), legs, sz * (d / 2 - 0.08)), 0.015)
    m.box(body_mat, -w / 2, w / 2, legs, h, -d / 2, d / 2 - 0.02)
    n = {"sideboard": 3, "sideboardwide": 4, "standcabinet": 2}[m.type]
    front = Mat(m.color, rough=0.5, tint=True) if True else None
    doors_front(m, front, -w / 2 + 0.01, w / 2 - 0.01, legs + 0.01, h - 0.01, d / 2, n, handle=BLACK if m.type != "standcabinet" else CHROME)


@model("showcase")
def showcase(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    base = 0.35 if h > 1.2 else 0.15
    m.box(T, -w / 2, w / 2, 0, base, -d / 2, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.08, h, -d / 2, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(ALU, sx * (w / 2 - 0.012) - 0.012, sx * (w / 2 - 0.012) + 0.012, base, h - 0.08, sz * (d / 2 - 0.012) - 0.012,
                  sz * (d / 2 - 0.012) + 0.012, b=0)
    g = box(w - 0.03, h - 0.08 - base, d - 0.03, 0).move(0, (h - 0.08 + base) / 2, 0)
    m.add(GLASS, g)
    for k in range(1, 3):
        y = base + (h - 0.08 - base) * k / 3
        m.box(GLASS, -w / 2 + 0.03, w / 2 - 0.03, y - 0.005, y + 0.005, -d / 2 + 0.03, d / 2 - 0.03, b=0)
        m.box(GOLD, -0.05, 0.05, y + 0.005, y + 0.14, -0.05, 0.05)
    m.box(LED_WARM, -w / 2 + 0.03, w / 2 - 0.03, h - 0.085, h - 0.08, -d / 2 + 0.05, d / 2 - 0.05, b=0)


@model("productplinth")
def productplinth(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.04, -d / 2 + 0.02, d / 2 - 0.02)
    m.box(T, -w / 2, w / 2, 0.04, h, -d / 2, d / 2)
    m.box(Mat("#2b2b2b", rough=0.4), -w / 2 + 0.04, w / 2 - 0.04, h, h + 0.005, -d / 2 + 0.04, d / 2 - 0.04, b=0)


@model("lockers")
def lockers(m):
    T = m.T(rough=0.45, metal=0.4)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.08, -d / 2 + 0.02, d / 2 - 0.04)
    m.box(T, -w / 2, w / 2, 0.08, h, -d / 2, d / 2 - 0.02)
    cols, rows = 3, 4
    dw, dh = (w - 0.02) / cols, (h - 0.1) / rows
    door = Mat(m.color, rough=0.4, metal=0.4, tint=True)
    for c in range(cols):
        for r in range(rows):
            x0 = -w / 2 + 0.01 + c * dw
            y0 = 0.09 + r * dh
            m.box(door, x0 + 0.004, x0 + dw - 0.004, y0 + 0.004, y0 + dh - 0.004, d / 2 - 0.02, d / 2 - 0.005)
            m.box(BLACK, x0 + dw - 0.05, x0 + dw - 0.025, y0 + dh * 0.4, y0 + dh * 0.6, d / 2 - 0.005, d / 2 + 0.005, b=0)
            if m.studio:
                for v in range(3):
                    yy = y0 + dh - 0.05 - v * 0.02
                    m.box(BLACK_MATT, x0 + 0.04, x0 + dw - 0.08, yy - 0.004, yy + 0.004, d / 2 - 0.005, d / 2 - 0.002, b=0)


@model("rack")
def pallet_rack(m):
    T = m.T(rough=0.5, metal=0.3)
    beam = Mat("#1f5fa8", rough=0.45, metal=0.3)
    w, h, d = m.w, m.h, m.d
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.04)
        for sz in (-1, 1):
            m.box(T, x - 0.04, x + 0.04, 0, h, sz * (d / 2 - 0.03) - 0.03, sz * (d / 2 - 0.03) + 0.03)
        # Frame bracing.
        k = 5
        for i in range(k):
            y0, y1 = 0.1 + (h - 0.2) * i / k, 0.1 + (h - 0.2) * (i + 1) / k
            za, zb = (-d / 2 + 0.06, d / 2 - 0.06) if i % 2 == 0 else (d / 2 - 0.06, -d / 2 + 0.06)
            m.rod(T, (x, y0, za), (x, y1, zb), 0.012)
    levels = [0.1, h * 0.42, h * 0.8]
    for y in levels:
        for sz in (-1, 1):
            m.box(beam, -w / 2 + 0.08, w / 2 - 0.08, y, y + 0.1, sz * (d / 2 - 0.03) - 0.025, sz * (d / 2 - 0.03) + 0.025)
    for y in levels[:2]:
        pallet(m, PALLET_WOOD, 0.8, 0.144, d - 0.02, y + 0.1) if False else None
        for x in (-w / 4, w / 4):
            m.box(PALLET_WOOD, x - 0.38, x + 0.38, y + 0.1, y + 0.244, -d / 2 + 0.01, d / 2 - 0.01)
            m.box(Mat("#c9b38a", rough=0.9), x - 0.36, x + 0.36, y + 0.244, y + 0.244 + (levels[1] - levels[0]) * 0.6, -d / 2 + 0.03,
                  d / 2 - 0.03)


@model("steelwallcabinet")
def steelwallcabinet(m):
    T = m.T(metal=0.85, rough=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.02)
    m.box(INOX, -w / 2 + 0.01, 0.02, 0.02, h - 0.02, d / 2 - 0.02, d / 2 - 0.01)
    m.box(INOX, -0.02, w / 2 - 0.01, 0.02, h - 0.02, d / 2 - 0.01, d / 2)
    for x in (-w / 2 + 0.08, w / 2 - 0.08):
        m.box(BLACK, x - 0.04, x + 0.04, h / 2 - 0.015, h / 2 + 0.015, d / 2, d / 2 + 0.01, b=0)
