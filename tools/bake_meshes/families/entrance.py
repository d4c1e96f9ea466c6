"""Models for entrances, information, games and safety: gates, scanners, booths, goals, exit signs."""

import math

from ..shapes import box, extrude, lathe
from ..materials import (
    ALU, BLACK, CHROME, DARK, GLASS, GREEN_SIGN, LED_WARM, LENS_DARK, MIRROR, Mat, ORANGE, RED,
    SCREEN_ON, STEEL, STEEL_DARK, WHITE, WOOD_DARK)
from ..registry import model
from .common import caster, counter, lens


@model("queue")
def queue(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.3)
    for sx in (-1, 1):
        x = sx * (w / 2 - d / 2)
        m.lathe(T, [(0, 0), (d / 2, 0), (d / 2, 0.02), (0.04, 0.04), (0, 0.04)], x, 0, 0, n=m.seg(12, 24))
        m.cyl(T, x, 0.04, 0, 0.03, h - 0.06)
        m.cyl(T, x, h - 0.04, 0, 0.035, 0.04)
    # Retractable belt sagging slightly.
    n = m.seg(4, 10)
    x0, x1 = -w / 2 + d / 2 + 0.03, w / 2 - d / 2 - 0.03
    for k in range(n):
        a, b = x0 + (x1 - x0) * k / n, x0 + (x1 - x0) * (k + 1) / n
        ya = h - 0.1 - 0.04 * math.sin(math.pi * k / n)
        yb = h - 0.1 - 0.04 * math.sin(math.pi * (k + 1) / n)
        m.ext(Mat("#b71c1c", rough=0.6), [(a, ya - 0.05), (b, yb - 0.05), (b, yb), (a, ya)], -0.003, 0.003, "z")


@model("entryportal", "entrygate")
def entry(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    if m.type == "entryportal":
        # Two towers and a header banner.
        tw = 0.5
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - tw / 2) - tw / 2, sx * (w / 2 - tw / 2) + tw / 2, 0, h - 0.8, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, h - 0.8, h, -d / 2, d / 2)
        m.box(WHITE, -w / 2 + 0.4, w / 2 - 0.4, h - 0.65, h - 0.15, d / 2, d / 2 + 0.005, b=0)
        m.box(Mat("#e53935", rough=0.5), -w / 4, w / 4, h - 0.55, h - 0.25, d / 2 + 0.005, d / 2 + 0.008, b=0)
        for sx in (-1, 1):
            m.box(LED_WARM, sx * (w / 2 - tw) - 0.01, sx * (w / 2 - tw) + 0.01, 0.1, h - 0.9, -d / 2 + 0.1, d / 2 - 0.1, b=0)
        return
    # Entry lane: two waist-high side panels with a swing gate and a scanner.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.05)
        m.box(T, x - 0.05, x + 0.05, 0, h, -d / 2, d / 2)
        m.box(BLACK, x - 0.055, x + 0.055, h - 0.03, h, -d / 2, d / 2)
    m.box(GLASS, -w / 2 + 0.1, -0.02, 0.3, h - 0.1, -0.01, 0.01, b=0)
    m.box(GLASS, 0.02, w / 2 - 0.1, 0.3, h - 0.1, -0.01, 0.01, b=0)
    m.box(BLACK, w / 2 - 0.1, w / 2 - 0.02, h, h + 0.0, d / 2 - 0.4, d / 2 - 0.2) if False else None
    m.box(SCREEN_ON, w / 2 - 0.1, w / 2 - 0.099, h - 0.3, h - 0.1, d / 2 - 0.5, d / 2 - 0.3, b=0)


@model("ticketscanner")
def ticketscanner(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    m.cyl(T, 0, 0, 0, w / 2, 0.03)
    m.cyl(T, 0, 0.03, 0, 0.04, h - 0.3)
    g = box(0.25, 0.3, 0.12, m.bev(0.12) * 2).rot("x", -25).move(0, h - 0.15, 0.03)
    m.add(T, g)
    s = box(0.18, 0.14, 0.004, 0).move(0, 0.05, 0.061).rot("x", -25).move(0, h - 0.15, 0.03)
    m.add(SCREEN_ON, s)
    m.add(Mat("#43a047", rough=0.3), box(0.16, 0.06, 0.004, 0).move(0, -0.09, 0.061).rot("x", -25).move(0, h - 0.15, 0.03))


@model("turnstile")
def turnstile(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.3)
    # Tripod turnstile: a cabinet at -x, three arms sweeping the lane toward +x.
    m.box(T, -w / 2, -w / 2 + 0.25, 0, h, -d / 2, d / 2)
    hub = (-w / 2 + 0.25, h * 0.85, 0)
    for k in range(3):
        a = math.radians(120 * k)
        # Arms lie on a cone tilted 45 degrees from the hub axis (x).
        v = (math.cos(math.radians(45)), math.sin(a) * math.sin(math.radians(45)), math.cos(a) * math.sin(math.radians(45)))
        end = (hub[0] + v[0] * 0.5, hub[1] + v[1] * 0.5, hub[2] + v[2] * 0.5)
        m.rod(CHROME, hub, end, 0.02)
    m.rod(CHROME, (hub[0], hub[1], 0), (hub[0] + 0.06, hub[1], 0), 0.06, n=m.seg(8, 16))
    m.box(BLACK, -w / 2 + 0.05, -w / 2 + 0.2, h, h + 0.0, -0.1, 0.1) if False else None
    m.box(Mat("#43a047", rough=0.3), -w / 2 + 0.08, -w / 2 + 0.18, h - 0.005, h, d / 2 - 0.15, d / 2 - 0.05, b=0)
    m.box(T, w / 2 - 0.06, w / 2, 0, h * 0.9, -d / 2, d / 2)


@model("infostand", "cagebar", "firstaidstation", "videobooth360", "photobooth")
def booth(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.55)
    t = m.type
    if t == "infostand":
        # A stand on a floor platform: back wall, side wall, a counter and a header.
        m.box(Mat("#9e9e9e", rough=0.9), -w / 2, w / 2, 0, 0.05, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, 0.05, h, -d / 2, -d / 2 + 0.08)
        m.box(T, -w / 2, -w / 2 + 0.08, 0.05, h, -d / 2, d / 2 - 0.6)
        m.box(WHITE, -w / 2 + 0.5, w / 2 - 0.5, h - 0.6, h - 0.2, -d / 2 + 0.08, -d / 2 + 0.085, b=0)
        counter(m, T, 1.6, 1.05, 0.6, top=WHITE, rail=False)
        for g in m.parts.values():
            pass
        m.box(SCREEN_ON, 0.7, 1.4, 1.2, 1.6, -d / 2 + 0.08, -d / 2 + 0.1, b=0)
        return
    if t == "cagebar":
        # A square bar with counters on four sides under a truss cage.
        c = 0.6
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - c / 2) - c / 2 + 0.05, sx * (w / 2 - c / 2) + c / 2, 0, 1.05, -d / 2 + c, d / 2 - c)
            m.box(Mat("#2b2b2b", rough=0.4), sx * (w / 2 - c / 2) - c / 2, sx * (w / 2 - c / 2) + c / 2 + 0.0, 1.05, 1.1, -d / 2 + c, d / 2 - c)
        for sz in (-1, 1):
            m.box(T, -w / 2, w / 2, 0, 1.05, sz * (d / 2 - c / 2) - c / 2 + 0.05, sz * (d / 2 - c / 2) + c / 2)
            m.box(Mat("#2b2b2b", rough=0.4), -w / 2, w / 2, 1.05, 1.1, sz * (d / 2 - c / 2) - c / 2, sz * (d / 2 - c / 2) + c / 2)
        cage = Mat("#2f3338", metal=0.7, rough=0.4)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(cage, sx * (w / 2 - 0.05) - 0.05, sx * (w / 2 - 0.05) + 0.05, 1.1, h, sz * (d / 2 - 0.05) - 0.05, sz * (d / 2 - 0.05) + 0.05)
        for y in (h - 0.1,):
            for s in (-1, 1):
                m.box(cage, -w / 2, w / 2, y, y + 0.1, s * (d / 2 - 0.05) - 0.05, s * (d / 2 - 0.05) + 0.05)
                m.box(cage, s * (w / 2 - 0.05) - 0.05, s * (w / 2 - 0.05) + 0.05, y, y + 0.1, -d / 2, d / 2)
        for k in range(5):
            x = -w / 2 + 0.4 + k * (w - 0.8) / 4
            m.cyl(LED_WARM, x, h - 0.3, 0, 0.04, 0.2, n=m.seg(6, 10))
            m.rod(BLACK, (x, h - 0.1, 0), (x, h - 0.1, 0.001), 0.004) if False else m.rod(BLACK, (x, h - 0.1, 0), (x, h - 0.1, 0), 0.004)
        m.rod(cage, (-w / 2, h - 0.05, 0), (w / 2, h - 0.05, 0), 0.03)
        m.box(Mat("#5d4037", rough=0.6), -0.6, 0.6, 0, 1.8, -0.15, 0.15)
        return
    if t == "firstaidstation":
        # A tent with a red cross.
        wall_h = h - 0.7
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(ALU, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, wall_h, sz * (d / 2 - 0.03) - 0.03, sz * (d / 2 - 0.03) + 0.03)
        m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0, wall_h, -d / 2 + 0.02, d / 2 - 0.02, b=0)
        m.add(T, lathe([(0, wall_h), (w / 2 * math.sqrt(2), wall_h), (0.0, h)], 4).rot("y", 45).scale(1, 1, d / w))
        for z, s in ((d / 2 - 0.02, 1), (-d / 2 + 0.02, -1)):
            m.box(RED, -0.1, 0.1, wall_h - 1.0, wall_h - 0.4, min(z, z + 0.005 * s), max(z, z + 0.005 * s), b=0)
            m.box(RED, -0.3, 0.3, wall_h - 0.8, wall_h - 0.6, min(z, z + 0.005 * s), max(z, z + 0.005 * s), b=0)
        m.box(DARK, w / 2 - 1.1, w / 2 - 0.3, 0, 2.0, d / 2 - 0.02, d / 2 - 0.01, b=0)
        return
    if t == "videobooth360":
        # Round platform with a rotating arm and a ring light.
        r = w / 2
        m.lathe(T, [(0, 0), (r * 0.5, 0), (r * 0.5, 0.2), (0, 0.2)], n=m.seg(16, 40))
        m.lathe(BLACK, [(r * 0.5, 0.18), (r * 0.52, 0.18), (r * 0.52, 0.2), (r * 0.5, 0.2)], n=m.seg(16, 40))
        m.cyl(STEEL_DARK, 0, 0.2, 0, 0.06, 0.15)
        m.rod(STEEL_DARK, (0, 0.3, 0), (r - 0.05, 0.3, 0), 0.03, n=4)
        m.rod(STEEL_DARK, (r - 0.05, 0.3, 0), (r - 0.05, 1.5, 0), 0.02)
        m.box(BLACK, r - 0.12, r - 0.02, 1.45, 1.6, -0.05, 0.05)
        m.torus(LED_WARM, r - 0.1, 1.52, 0, 0.15, 0.015, axis="x", n=m.seg(12, 24), m=4)
        for k in range(8):
            a = 2 * math.pi * k / 8
            m.cyl(CHROME, (r - 0.05) * math.cos(a), 0, (r - 0.05) * math.sin(a), 0.015, h if k == 0 else 0.9, n=4) if False else None
        m.torus(CHROME, 0, h - 0.02, 0, r - 0.05, 0.02, n=m.seg(16, 40), m=4) if False else None
        for k in range(4):
            a = math.radians(45 + 90 * k)
            m.rod(ALU, ((r - 0.05) * math.cos(a), 0, (r - 0.05) * math.sin(a)), ((r - 0.05) * math.cos(a), h, (r - 0.05) * math.sin(a)), 0.02)
        m.torus(ALU, 0, h - 0.02, 0, r - 0.05, 0.02, n=m.seg(16, 40), m=4)
        return
    # Photo booth: a column with camera, screen and a ring light.
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.05)
    m.box(SCREEN_ON, -w / 2 + 0.06, w / 2 - 0.06, h * 0.45, h * 0.7, d / 2 - 0.05, d / 2 - 0.045, b=0)
    m.torus(LED_WARM, 0, h * 0.82, d / 2 - 0.04, 0.15, 0.015, axis="z", n=m.seg(12, 28), m=4)
    lens(m, 0, h * 0.82, d / 2 - 0.05, 0.03, mat=LENS_DARK)
    m.box(BLACK, -0.08, 0.08, h * 0.3, h * 0.32, d / 2 - 0.05, d / 2 - 0.03, b=0)


@model("coatrack")
def coatrack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.8, rough=0.35)
    # Rolling garment rail with hangers and coats.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.05)
        m.rod(T, (x, 0.08, -d / 2 + 0.05), (x, 0.08, d / 2 - 0.05), 0.015)
        for sz in (-1, 1):
            caster(m, x, sz * (d / 2 - 0.05), 0.04)
        m.rod(T, (x, 0.08, 0), (x, h - 0.02, 0), 0.015)
    m.rod(T, (-w / 2 + 0.05, h - 0.02, 0), (w / 2 - 0.05, h - 0.02, 0), 0.015)
    cols = [Mat(c, rough=0.9) for c in ("#37474f", "#6d4c41", "#1a237e", "#546e7a", "#3e2723")]
    n = 5 if not m.studio else 8
    for k in range(n):
        x = -w / 2 + 0.25 + (w - 0.5) * k / (n - 1)
        m.tube(BLACK, [(x, h - 0.02, 0), (x, h - 0.08, 0)], 0.004, n=4)
        coat = extrude([(-0.18, 0), (0.18, 0), (0.2, 0.95), (0.12, 1.02), (-0.12, 1.02), (-0.2, 0.95)], -0.03, 0.03, "z")
        m.add(cols[k % 5], coat.rot("y", 90).move(x, h - 1.12, 0))


@model("rackmirror", "photomirror")
def mirror_stand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.6)
    if m.type == "photomirror":
        # Ornate frame with a mirror screen, on a small base.
        m.box(BLACK, -w / 2 + 0.05, w / 2 - 0.05, 0, 0.05, -d / 2, d / 2)
        m.box(T, -w / 2, w / 2, 0.05, h, -0.06, 0.06)
        m.box(MIRROR, -w / 2 + 0.08, w / 2 - 0.08, 0.15, h - 0.1, 0.06, 0.065, b=0)
        for k in range(6):
            y = 0.2 + k * (h - 0.4) / 5
            for sx in (-1, 1):
                m.sphere(T, sx * (w / 2 - 0.01), y, 0.0, 0.035, n=m.seg(6, 10))
        return
    for sx in (-1, 1):
        m.rod(T, (sx * (w / 2 - 0.03), 0, -d / 2 + 0.05), (sx * (w / 2 - 0.03), 0, d / 2 - 0.05), 0.015)
        m.rod(T, (sx * (w / 2 - 0.03), 0, 0), (sx * (w / 2 - 0.03), h * 0.55, 0), 0.012)
    g = box(w - 0.1, h - 0.1, 0.03, m.bev(0.03)).move(0, (h - 0.1) / 2, 0).rot("x", -4).move(0, 0.06, 0)
    m.add(T, g)
    s = box(w - 0.16, h - 0.16, 0.004, 0).move(0, (h - 0.1) / 2, 0.016).rot("x", -4).move(0, 0.06, 0)
    m.add(MIRROR, s)


@model("dartboard")
def dartboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    # Board on a stand with a surround and an oche line.
    m.box(T, -w / 2, w / 2, 0, 0.03, -d / 2, d / 2)
    m.box(T, -0.05, 0.05, 0.03, h, -0.05, 0.02)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 1.45, 2.0, 0.02, 0.05) if h >= 2.0 else None
    yc = 1.73
    rings = [(0.225, "#111111"), (0.17, "#f0e6c8"), (0.107, "#1b5e20"), (0.099, "#111111"), (0.016, "#c62828")]
    for k, (r, col) in enumerate(rings):
        m.rod(Mat(col, rough=0.8), (0, yc, 0.05 + k * 0.002), (0, yc, 0.052 + k * 0.002 + 0.001), r, n=m.seg(16, 36))
    if m.studio:
        for k in range(10):
            a = math.pi * k / 10
            m.box(Mat("#c62828" if k % 2 else "#f0e6c8", rough=0.8), -0.002, 0.002, yc - 0.17, yc + 0.17, 0.056, 0.057, b=0) if False else None
    m.sphere(CHROME, 0, yc, 0.062, 0.004, n=4)


@model("footballgoal", "basketballhoop")
def sports_goal(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.3, rough=0.5)
    if m.type == "footballgoal":
        # Posts and crossbar at +z, net sloping back to the ground frame.
        r = 0.05
        m.tube(T, [(-w / 2 + r, 0, d / 2 - r), (-w / 2 + r, h - r, d / 2 - r), (w / 2 - r, h - r, d / 2 - r), (w / 2 - r, 0, d / 2 - r)], r, round_=0.05)
        net = Mat("#e8e8e8", rough=0.9)
        m.tube(net, [(-w / 2 + r, 0.02, -d / 2 + 0.02), (w / 2 - r, 0.02, -d / 2 + 0.02)], 0.02)
        for sx in (-1, 1):
            m.tube(net, [(sx * (w / 2 - r), h - r, d / 2 - r), (sx * (w / 2 - r), h * 0.7, -d / 2 + 0.02), (sx * (w / 2 - r), 0.02, -d / 2 + 0.02)], 0.015)
            m.rod(net, (sx * (w / 2 - r), 0.02, -d / 2 + 0.02), (sx * (w / 2 - r), 0.02, d / 2 - r), 0.015)
        nx = 10 if not m.studio else 20
        for k in range(1, nx):
            x = -w / 2 + r + (w - 2 * r) * k / nx
            m.tube(net, [(x, h - r, d / 2 - r), (x, h * 0.7, -d / 2 + 0.02), (x, 0.02, -d / 2 + 0.02)], 0.004, n=4)
        for k in range(1, 6):
            t = k / 6
            m.rod(net, (-w / 2 + r, h - r - (h - r - h * 0.7) * t, d / 2 - r - (d - r - 0.02) * t), (w / 2 - r, h - r - (h - r - h * 0.7) * t, d / 2 - r - (d - r - 0.02) * t), 0.004, n=4)
            m.rod(net, (-w / 2 + r, h * 0.7 * (1 - t), -d / 2 + 0.02), (w / 2 - r, h * 0.7 * (1 - t), -d / 2 + 0.02), 0.004, n=4)
        return
    # Basketball: ballast base at -z, a pole, an arm, backboard and hoop toward +z.
    m.box(T, -w / 2, w / 2, 0, 0.3, -d / 2, -d / 2 + 0.8)
    m.rod(STEEL_DARK, (0, 0.3, -d / 2 + 0.4), (0, h - 0.6, -d / 2 + 0.5), 0.07)
    m.rod(STEEL_DARK, (0, h - 0.6, -d / 2 + 0.5), (0, h - 0.6, d / 2 - 0.55), 0.05)
    m.box(WHITE, -w / 2, w / 2, h - 1.05, h, d / 2 - 0.55, d / 2 - 0.5)
    m.box(T, -0.3, 0.3, h - 0.95, h - 0.55, d / 2 - 0.5, d / 2 - 0.495, b=0)
    m.torus(ORANGE, 0, h - 0.9, d / 2 - 0.25, 0.23, 0.01, n=m.seg(12, 28), m=4)
    for k in range(m.seg(8, 16)):
        a = 2 * math.pi * k / m.seg(8, 16)
        m.rod(WHITE, (0.23 * math.cos(a), h - 0.9, d / 2 - 0.25 + 0.23 * math.sin(a)), (0.14 * math.cos(a), h - 1.3, d / 2 - 0.25 + 0.14 * math.sin(a)), 0.003, n=4)


@model("foosball", "billiardtable", "tabletennis")
def game_table(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    t = m.type
    if t == "tabletennis":
        top_y = h - 0.03
        m.box(T, -w / 2, w / 2, top_y, h, -d / 2, d / 2)
        m.box(WHITE, -w / 2, w / 2, h, h + 0.0, -0.01, 0.01, b=0) if False else None
        for sz in (-1, 1):
            m.box(WHITE, -w / 2, w / 2, h - 0.001, h, sz * (d / 2 - 0.01) - 0.01, sz * (d / 2 - 0.01) + 0.01, b=0)
        m.box(WHITE, -0.0015, 0.0015, h - 0.001, h, -d / 2, d / 2, b=0)
        # Net across the middle, above the top: keep it inside the catalogue height by letting the top sit lower.
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(STEEL_DARK, sx * (w / 2 - 0.3) - 0.025, sx * (w / 2 - 0.3) + 0.025, 0, top_y, sz * (d / 2 - 0.2) - 0.025, sz * (d / 2 - 0.2) + 0.025)
        m.box(Mat("#1b1b1b", rough=0.9, opacity=0.7), -0.005, 0.005, top_y - 0.15, top_y, -d / 2, d / 2, b=0)
        return
    if t == "billiardtable":
        rail = 0.12
        m.box(WOOD_DARK, -w / 2, w / 2, h - 0.2, h - 0.03, -d / 2, d / 2)
        m.box(T, -w / 2 + rail, w / 2 - rail, h - 0.03, h - 0.02, -d / 2 + rail, d / 2 - rail, b=0)
        for sz in (-1, 1):
            m.box(WOOD_DARK, -w / 2, w / 2, h - 0.03, h, sz * (d / 2 - rail / 2) - rail / 2, sz * (d / 2 - rail / 2) + rail / 2)
        for sx in (-1, 1):
            m.box(WOOD_DARK, sx * (w / 2 - rail / 2) - rail / 2, sx * (w / 2 - rail / 2) + rail / 2, h - 0.03, h, -d / 2 + rail, d / 2 - rail)
        for sx in (-1, 0, 1):
            for sz in (-1, 1):
                m.cyl(BLACK, sx * (w / 2 - rail), h - 0.005, sz * (d / 2 - rail), 0.05, 0.005, n=m.seg(6, 12), bevel=0)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.box(WOOD_DARK, sx * (w / 2 - 0.25) - 0.08, sx * (w / 2 - 0.25) + 0.08, 0, h - 0.2, sz * (d / 2 - 0.2) - 0.08, sz * (d / 2 - 0.2) + 0.08)
        for k, col in enumerate(("#fafafa", "#f9a825", "#c62828", "#1565c0", "#111111")):
            m.sphere(Mat(col, rough=0.2), -0.3 + k * 0.12, h - 0.02 + 0.028, (k % 2) * 0.1, 0.028, n=m.seg(6, 10))
        return
    # Foosball: a box on legs, rods across with players.
    m.box(T, -w / 2 + 0.15, w / 2 - 0.15, 0.55, h - 0.05, -d / 2 + 0.1, d / 2 - 0.1)
    m.box(Mat("#2e7d32", rough=0.8), -w / 2 + 0.18, w / 2 - 0.18, h - 0.08, h - 0.075, -d / 2 + 0.13, d / 2 - 0.13, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.2) - 0.04, sx * (w / 2 - 0.2) + 0.04, 0, 0.6, sz * (d / 2 - 0.15) - 0.04, sz * (d / 2 - 0.15) + 0.04)
    rods = 8
    for k in range(rods):
        x = -w / 2 + 0.3 + (w - 0.6) * k / (rods - 1)
        m.rod(CHROME, (x, h - 0.1, -d / 2), (x, h - 0.1, d / 2), 0.008)
        m.rod(BLACK, (x, h - 0.1, d / 2 - 0.05 if k % 2 else -d / 2 + 0.05), (x, h - 0.1, d / 2 if k % 2 else -d / 2), 0.018)
        for j in range(2):
            z = -0.12 + j * 0.24
            m.box(Mat("#c62828" if k % 2 else "#1565c0", rough=0.4), x - 0.015, x + 0.015, h - 0.2, h - 0.06, z - 0.02, z + 0.02, b=0)


@model("trash")
def trash(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.lathe(T, [(0, 0), (w / 2 - 0.03, 0), (w / 2, h - 0.12), (w / 2 + 0.0, h - 0.1), (0, h - 0.1)], n=m.seg(12, 28))
    m.lathe(DARK, [(0, h - 0.1), (w / 2, h - 0.1), (w / 2 - 0.01, h - 0.06), (w * 0.3, h), (0, h)], n=m.seg(12, 28))
    m.box(BLACK, -0.1, 0.1, h - 0.09, h - 0.06, w * 0.35, w / 2 - 0.005, b=0) if False else None


@model("extinguisher", "firstaid", "aed", "exitlight", "exitpendant", "exitsign")
def safety(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    t = m.type
    if t == "extinguisher":
        r = min(w, d) / 2 - 0.02
        m.lathe(T, [(0, 0), (r, 0), (r, h - 0.18), (r * 0.5, h - 0.1), (0.02, h - 0.1), (0, h - 0.1)], n=m.seg(10, 24))
        m.cyl(BLACK, 0, h - 0.1, 0, 0.02, 0.06)
        m.box(BLACK, -0.02, 0.06, h - 0.05, h - 0.03, -0.015, 0.015)
        m.tube(BLACK, [(0.02, h - 0.08, 0), (r + 0.01, h - 0.2, 0.0), (r + 0.01, h * 0.35, 0)], 0.008, n=4)
        m.box(WHITE, -r * 0.7, r * 0.7, h * 0.35, h * 0.6, r - 0.002, r + 0.002, b=0)
        return
    if t in ("firstaid", "aed"):
        m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2, b=m.bev(d) * 2)
        for ww, hh in ((0.04, 0.14), (0.14, 0.04)):
            m.box(WHITE, -ww / 2, ww / 2, h / 2 - hh / 2, h / 2 + hh / 2, d / 2, d / 2 + 0.003, b=0)
        if t == "aed":
            m.box(GLASS, -w / 2 + 0.02, w / 2 - 0.02, 0.02, h - 0.02, d / 2 + 0.003, d / 2 + 0.006, b=0)
            m.box(Mat("#f9a825", rough=0.4), -0.05, 0.05, h - 0.09, h - 0.05, d / 2 + 0.003, d / 2 + 0.005, b=0)
        return
    # Exit signs: a green panel with a white running figure and arrow, lit box for exitlight.
    thick = d if t != "exitlight" else d * 0.6
    if t == "exitpendant":
        m.box(T, -w / 2, w / 2, 0, h * 0.75, -d / 2, d / 2)
        for sx in (-1, 1):
            m.rod(STEEL, (sx * w * 0.3, h * 0.75, 0), (sx * w * 0.3, h, 0), 0.002, n=4)
        sign_h0, sign_h1 = 0, h * 0.75
    else:
        m.box(T, -w / 2, w / 2, 0, h, -d / 2, -d / 2 + thick)
        sign_h0, sign_h1 = 0, h
    face = -d / 2 + thick if t != "exitpendant" else d / 2
    green = GREEN_SIGN
    m.box(green, -w / 2 + 0.01, w / 2 - 0.01, sign_h0 + 0.01, sign_h1 - 0.01, face, face + 0.002, b=0)
    sy = (sign_h0 + sign_h1) / 2
    sh = sign_h1 - sign_h0
    m.box(WHITE, -w * 0.3, -w * 0.22, sy - sh * 0.3, sy + sh * 0.3, face + 0.002, face + 0.003, b=0)
    m.add(WHITE, box(0.03, sh * 0.5, 0.001, 0).rot("z", 25).move(-w * 0.05, sy, face + 0.0025))
    m.add(WHITE, box(w * 0.25, sh * 0.12, 0.001, 0).move(w * 0.22, sy, face + 0.0025))
    m.add(WHITE, extrude([(0, -sh * 0.15), (sh * 0.15, 0), (0, sh * 0.15)], face + 0.002, face + 0.003, "z").move(w * 0.34, sy, 0))
    if t == "exitpendant":
        m.box(green, -w / 2 + 0.01, w / 2 - 0.01, sign_h0 + 0.01, sign_h1 - 0.01, -d / 2 - 0.002, -d / 2, b=0)
