"""Models of standing, banquet, coffee, side and beer tables."""

import math

from ..materials import CHROME, Mat, RUBBER, STEEL, STEEL_DARK, WOOD_DARK
from ..registry import model
from .common import legs4


def round_top(m, mat, r, y, t, edge=True):
    if m.studio and edge:
        b = min(t * 0.35, 0.01)
        prof = [(0, y), (r - b, y), (r, y + b), (r, y + t - b), (r - b, y + t), (0, y + t)]
        return m.lathe(mat, prof, n=m.seg(16, 48))
    return m.cyl(mat, 0, y, 0, r, t, n=m.seg(16, 48), bevel=0)


@model("standinground", "standingsquare")
def standing_table(m):
    T = m.T(rough=0.5)
    h = m.h
    if m.type == "standinground":
        round_top(m, T, m.w / 2, h - 0.03, 0.03)
        m.lathe(STEEL_DARK, [(0, 0), (0.3, 0), (0.3, 0.012), (0.26, 0.025), (0, 0.03)], n=m.seg(16, 36))
    else:
        m.box(T, -m.w / 2, m.w / 2, h - 0.03, h, -m.d / 2, m.d / 2)
        m.box(STEEL_DARK, -0.25, 0.25, 0, 0.02, -0.25, 0.25)
    m.cyl(CHROME, 0, 0.02, 0, 0.035, h - 0.05)
    m.cyl(STEEL_DARK, 0, h - 0.06, 0, 0.12, 0.03, n=m.seg(10, 24))


@model("industrialbartable")
def industrialbartable(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, h - 0.04, h, -d / 2, d / 2)
    F = Mat("#1e1f21", metal=0.5, rough=0.5)
    lx, lz = w / 2 - 0.08, d / 2 - 0.06
    for sx in (-1, 1):
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0, h - 0.04, -lz - 0.02, -lz + 0.02)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0, h - 0.04, lz - 0.02, lz + 0.02)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, 0.25, 0.29, -lz, lz)
        m.box(F, sx * lx - 0.02, sx * lx + 0.02, h - 0.08, h - 0.04, -lz, lz)
    m.box(F, -lx, lx, 0.25, 0.29, -0.02, 0.02)


@model("banquet", "tablesquare", "coffeetable")
def four_leg_table(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    t = 0.03
    m.box(T, -w / 2, w / 2, h - t, h, -d / 2, d / 2)
    if m.type == "banquet":
        legs4(m, STEEL, w / 2 - 0.06, d / 2 - 0.06, 0, h - t, 0.016, square=False)
        m.rod(STEEL, (-w / 2 + 0.06, 0.12, 0), (w / 2 - 0.06, 0.12, 0), 0.012)
        for sx in (-1, 1):
            m.rod(STEEL, (sx * (w / 2 - 0.06), 0.12, -d / 2 + 0.06), (sx * (w / 2 - 0.06), 0.12, d / 2 - 0.06), 0.012)
    else:
        lw = 0.025 if m.type == "tablesquare" else 0.03
        mat = WOOD_DARK if m.type == "tablesquare" else T
        for sx in (-1, 1):
            for sz in (-1, 1):
                x, z = sx * (w / 2 - 0.05), sz * (d / 2 - 0.05)
                m.box(mat, x - lw, x + lw, 0, h - t, z - lw, z + lw)
        m.box(mat, -w / 2 + 0.05, w / 2 - 0.05, h - t - 0.07, h - t, -d / 2 + 0.04, -d / 2 + 0.06)
        m.box(mat, -w / 2 + 0.05, w / 2 - 0.05, h - t - 0.07, h - t, d / 2 - 0.06, d / 2 - 0.04)
        if m.type == "coffeetable":
            m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.1, 0.12, -d / 2 + 0.05, d / 2 - 0.05)


@model("tableround")
def tableround(m):
    T = m.T(rough=0.6)
    r, h = m.w / 2, m.h
    round_top(m, T, r, h - 0.03, 0.03)
    m.cyl(STEEL_DARK, 0, 0.03, 0, 0.045, h - 0.06)
    m.cyl(STEEL_DARK, 0, h - 0.07, 0, 0.2, 0.02, n=m.seg(10, 24))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        m.rod(STEEL_DARK, (0, 0.03, 0), (0.38 * math.cos(a), 0.02, 0.38 * math.sin(a)), 0.022, n=4)
        m.cyl(RUBBER, 0.38 * math.cos(a), 0, 0.38 * math.sin(a), 0.03, 0.02, n=m.seg(6, 12))


@model("sidetable")
def sidetable(m):
    T = m.T(rough=0.6)
    r, h = m.w / 2, m.h
    round_top(m, T, r, h - 0.025, 0.025)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(WOOD_DARK, (0.12 * math.cos(a), h - 0.025, 0.12 * math.sin(a)), ((r - 0.03) * math.cos(a), 0, (r - 0.03) * math.sin(a)),
              0.016, r2=0.012)


@model("beertable")
def beertable(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, h - 0.03, h, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, h - 0.06, h - 0.03, -d / 2 + 0.01, -d / 2 + 0.03)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, h - 0.06, h - 0.03, d / 2 - 0.03, d / 2 - 0.01)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.3)
        m.tube(STEEL, [(x - 0.01, 0.0, -d / 2 + 0.03), (x, h - 0.05, 0), (x - 0.01, 0.0, d / 2 - 0.03)], 0.012)
        m.rod(STEEL, (x, h - 0.05, -d / 2 + 0.04), (x, h - 0.05, d / 2 - 0.04), 0.011)
        m.rod(STEEL, (x, 0.02, -d / 2 + 0.03), (x, 0.02, d / 2 - 0.03), 0.01)
