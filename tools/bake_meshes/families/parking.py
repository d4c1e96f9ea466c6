"""Models of bike racks, parking meters and chargers."""

import math

from ..materials import BLACK, CONCRETE, SCREEN_ON, WHITE, YELLOW
from ..registry import model


@model("bikerack")
def bikerack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    n = max(3, int(w / 0.45))
    for k in range(n):
        x = -w / 2 + 0.05 + (w - 0.1) * k / (n - 1)
        pts = [(x, 0, -d / 2 + 0.03)] + [(x, h - 0.25 + 0.22 * math.sin(math.pi * t / 8), -d / 2 + 0.03 + (d - 0.06) * (1 - math.cos(math.pi * t / 8)) / 2)
                                         for t in range(1, 8)] + [(x, 0, d / 2 - 0.03)]
        pts = [(x, 0, -d / 2 + 0.03), (x, h - 0.2, -d / 2 + 0.03)] + [
            (x, h - 0.2 + 0.17 * math.sin(math.pi * t / 6), -d / 2 + 0.03 + (d - 0.06) * (1 - math.cos(math.pi * t / 6)) / 2) for t in range(1, 6)] + [
            (x, h - 0.2, d / 2 - 0.03), (x, 0, d / 2 - 0.03)]
        m.tube(T, pts, 0.02)
    m.rod(T, (-w / 2 + 0.05, 0.25, 0), (w / 2 - 0.05, 0.25, 0), 0.015) if False else None
    for sz in (-1, 1):
        m.rod(T, (-w / 2 + 0.05, 0.02, sz * (d / 2 - 0.03)), (w / 2 - 0.05, 0.02, sz * (d / 2 - 0.03)), 0.02)


@model("parkingmeter", "evcharger")
def post_machine(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.3)
    m.box(CONCRETE, -w / 2, w / 2, 0, 0.05, -d / 2, d / 2)
    if m.type == "parkingmeter":
        m.box(T, -0.1, 0.1, 0.05, 0.9, -0.08, 0.08)
        m.box(T, -w / 2 + 0.03, w / 2 - 0.03, 0.9, h, -d / 2 + 0.03, d / 2 - 0.03, b=0.03 if m.studio else 0.01)
        m.box(SCREEN_ON, -0.12, 0.12, h - 0.35, h - 0.2, d / 2 - 0.03, d / 2 - 0.025, b=0)
        m.box(BLACK, -0.08, 0.08, h - 0.55, h - 0.45, d / 2 - 0.03, d / 2 - 0.01, b=0)
        m.box(YELLOW, -w / 2 + 0.03, w / 2 - 0.03, h - 0.12, h - 0.04, d / 2 - 0.03, d / 2 - 0.025, b=0)
        return
    m.box(T, -w / 2 + 0.03, w / 2 - 0.03, 0.05, h, -d / 2 + 0.02, d / 2 - 0.05, b=0.04 if m.studio else 0.015)
    m.box(WHITE, -w / 2 + 0.03, w / 2 - 0.03, h - 0.5, h - 0.02, d / 2 - 0.05, d / 2 - 0.045, b=0)
    m.box(SCREEN_ON, -0.1, 0.1, h - 0.4, h - 0.25, d / 2 - 0.045, d / 2 - 0.04, b=0)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.03)
        m.box(BLACK, x - 0.03 * sx - 0.02, x - 0.03 * sx + 0.02, 0.8, 0.95, d / 2 - 0.05, d / 2)
        m.tube(BLACK, [(x, 0.85, d / 2 - 0.05), (x + sx * 0.02, 0.4, d / 2 - 0.02), (x, 0.25, d / 2 - 0.05)], 0.012) if False else \
            m.tube(BLACK, [(x - sx * 0.03, 0.8, d / 2 - 0.03), (x - sx * 0.01, 0.3, d / 2 - 0.015), (x - sx * 0.03, 0.15, d / 2 - 0.03)], 0.012)
