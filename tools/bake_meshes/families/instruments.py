"""Models of amplifiers, drums, guitars, keyboards, pianos and DJ equipment."""

import math

from ..shapes import box, cylinder, extrude, lathe
from ..materials import (
    BLACK, BLACK_MATT, BRASS, CHROME, GLASS, GOLD, GREY, LIGHT_GREY, Mat, RUBBER, SCREEN_ON, WHITE,
    WOOD_DARK)
from ..registry import model
from .common import caster


@model("amp", "bassamp")
def amp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    grille = Mat("#3a3530", rough=0.9)
    piping = Mat("#d7c9a8", rough=0.5)
    if m.type == "amp":
        m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2)
        m.box(grille, -w / 2 + 0.03, w / 2 - 0.03, 0.05, h - 0.12, d / 2, d / 2 + 0.004, b=0)
        m.box(Mat("#c8b68a", metal=0.5, rough=0.4), -w / 2 + 0.03, w / 2 - 0.03, h - 0.1, h - 0.03, d / 2, d / 2 + 0.004, b=0)
        for k in range(8):
            m.rod(BLACK, (-w / 2 + 0.08 + k * 0.05, h - 0.065, d / 2), (-w / 2 + 0.08 + k * 0.05, h - 0.065, d / 2 + 0.02), 0.01,
                  n=m.seg(6, 10))
        m.rod(BLACK, (-0.08, h, 0), (0.08, h + 0.0, 0), 0.012) if False else None
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl(RUBBER, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.04), 0.02, 0.02, n=m.seg(6, 10))
        m.box(piping, -w / 2 + 0.025, w / 2 - 0.025, h - 0.125, h - 0.12, d / 2 + 0.004, d / 2 + 0.006, b=0)
        return
    # Bass rig: a 4x10 cabinet with a head on top.
    cab_h = h - 0.3
    m.box(T, -w / 2, w / 2, 0.03, cab_h, -d / 2, d / 2)
    m.box(grille, -w / 2 + 0.03, w / 2 - 0.03, 0.06, cab_h - 0.03, d / 2, d / 2 + 0.004, b=0)
    for sx in (-1, 1):
        for sy in (0, 1):
            r = 0.115
            x, y = sx * 0.14, 0.06 + (cab_h - 0.09) * (0.27 + 0.46 * sy)
            m.rod(BLACK_MATT, (x, y, d / 2 + 0.003), (x, y, d / 2 + 0.006), r, n=m.seg(12, 24))
        caster(m, sx * (w / 2 - 0.06), -d / 2 + 0.06, 0.03)
        caster(m, sx * (w / 2 - 0.06), d / 2 - 0.06, 0.03)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, cab_h + 0.02, h, -d / 2 + 0.05, d / 2 - 0.02)
    m.box(Mat("#9aa0a6", metal=0.7, rough=0.35), -w / 2 + 0.04, w / 2 - 0.04, cab_h + 0.06, h - 0.04, d / 2 - 0.02, d / 2, b=0)
    for k in range(8):
        m.rod(BLACK, (-w / 2 + 0.09 + k * 0.06, cab_h + 0.15, d / 2), (-w / 2 + 0.09 + k * 0.06, cab_h + 0.15, d / 2 + 0.02), 0.011,
              n=m.seg(6, 10))
    m.box(BLACK, -w / 2 + 0.03, -w / 2 + 0.05, cab_h, cab_h + 0.02, -d / 2 + 0.05, d / 2 - 0.02, b=0)


@model("drums")
def drums(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.2)
    skin = Mat("#efe9dc", rough=0.7)
    n = m.seg(12, 28)

    def drum(x, y, z, r, depth, axis=(0, 1, 0)):
        g = lathe([(0, 0), (r, 0), (r, depth), (0, depth)], n)
        s1 = lathe([(0, depth), (r * 0.97, depth), (r * 0.97, depth + 0.003), (0, depth + 0.003)], n)
        for q in (g, s1):
            q.move(0, -depth / 2, 0).orient(axis).move(x, y, z)
        m.add(T, g)
        m.add(skin, s1)
        m.torus(CHROME, 0, 0, 0, r, 0.006, n=n, m=4) if False else None

    def cymbal(x, y, z, r, stand_h):
        m.tube(CHROME, [(x, 0, z), (x, y, z)], 0.01)
        for k in range(3):
            a = math.radians(90 + 120 * k)
            m.rod(CHROME, (x, 0.35, z), (x + 0.25 * math.cos(a), 0, z + 0.25 * math.sin(a)), 0.008)
        m.lathe(GOLD, [(0, 0.02), (r * 0.15, 0.015), (r, 0), (r, 0.004), (r * 0.15, 0.02), (0, 0.026)], x, y, z, n=n)
        del stand_h
    # Kick drum lying on its side, head toward the audience (+z).
    kick_r = 0.28
    drum(0, kick_r + 0.02, 0.15, kick_r, 0.42, axis=(0, 0, 1))
    for sx in (-1, 1):
        m.rod(CHROME, (sx * 0.2, 0.15, 0.3), (sx * 0.3, 0, 0.38), 0.01)
    # Toms on the kick, floor tom, snare.
    drum(-0.15, 0.75, 0.05, 0.13, 0.2, axis=(0, 0.9, 0.45))
    drum(0.17, 0.75, 0.05, 0.15, 0.22, axis=(0, 0.9, 0.45))
    m.rod(CHROME, (0, 0.6, 0.1), (0, 0.7, 0.05), 0.012)
    drum(0.55, 0.5, -0.3, 0.2, 0.35)
    for k in range(3):
        a = math.radians(45 + 120 * k)
        m.rod(CHROME, (0.55 + 0.2 * math.cos(a), 0.35, -0.3 + 0.2 * math.sin(a)), (0.55 + 0.26 * math.cos(a), 0, -0.3 + 0.26 * math.sin(a)), 0.008)
    drum(-0.45, 0.62, -0.3, 0.17, 0.14)
    m.tube(CHROME, [(-0.45, 0, -0.3), (-0.45, 0.55, -0.3)], 0.01)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(CHROME, (-0.45, 0.3, -0.3), (-0.45 + 0.2 * math.cos(a), 0, -0.3 + 0.2 * math.sin(a)), 0.008)
    # Hi-hat, crash and ride.
    cymbal(-0.75, 0.85, -0.2, 0.18, 0.85)
    m.lathe(GOLD, [(0, 0.0), (0.18, -0.01), (0.18, -0.006), (0, 0.004)], -0.75, 0.82, -0.2, n=n)
    cymbal(-0.5, h - 0.05, 0.35, 0.22, h)
    cymbal(0.75, h - 0.15, 0.2, 0.25, h)
    # Throne behind.
    m.cyl(BLACK, 0, 0.45, -d / 2 + 0.2, 0.17, 0.1, n=n)
    m.tube(CHROME, [(0, 0, -d / 2 + 0.2), (0, 0.45, -d / 2 + 0.2)], 0.015)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(CHROME, (0, 0.2, -d / 2 + 0.2), (0.2 * math.cos(a), 0, -d / 2 + 0.2 + 0.2 * math.sin(a)), 0.01)
    # A carpet under the kit defines the footprint.
    m.box(Mat("#5a4a42", rough=1.0), -w / 2, w / 2, 0, 0.008, -d / 2, d / 2, b=0)


def guitar_body(kind, n):
    """Outline of a guitar body in the (x, y) plane: lower bout at y = 0, waist, upper bout."""
    if kind == "acoustic":
        lower, upper, waist, length = 0.2, 0.155, 0.125, 0.5
    elif kind == "bass":
        lower, upper, waist, length = 0.18, 0.14, 0.11, 0.46
    else:
        lower, upper, waist, length = 0.17, 0.135, 0.11, 0.42
    cl, cu = lower, length - upper

    def half(y):
        wl = math.sqrt(max(0.0, lower * lower - (y - cl) ** 2))
        wu = math.sqrt(max(0.0, upper * upper - (y - cu) ** 2))
        t = min(1.0, max(0.0, (y - cl) / (cu - cl)))
        wm = waist + (lower - waist) * (1 - t) ** 3 * 0.0 if cl < y < cu else 0.0
        return max(wl, wu, wm)
    ys = [length * (1 - math.cos(math.pi * k / n)) / 2 for k in range(n + 1)]
    right = [(half(y), y) for y in ys]
    left = [(-half(y), y) for y in ys[1:-1]][::-1]
    return right + left, length


@model("guitar", "bass", "acoustic")
def guitar(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    kind = m.type
    body, L = guitar_body(kind, m.seg(16, 40))
    thick = 0.1 if kind == "acoustic" else 0.045
    lean = 12
    y0 = 0.1

    def place(g):
        return g.move(0, y0, 0).rot("x", -lean).move(0, 0, 0.06)
    m.add(T, place(extrude(body, -thick / 2, thick / 2, "z", smooth=40)))
    neck_len = {"guitar": 0.45, "bass": 0.6, "acoustic": 0.45}[kind]
    m.add(WOOD_DARK, place(box(0.05, neck_len, 0.025, 0).move(0, L + neck_len / 2 - 0.05, 0.01)))
    m.add(WOOD_DARK, place(box(0.08, 0.17, 0.02, 0).move(0, L + neck_len + 0.03, 0.0)))
    if kind == "acoustic":
        m.add(BLACK, place(cylinder(0.045, 0.002, m.seg(12, 24)).rot("x", 90).move(0, L * 0.62, thick / 2)))
        m.add(WOOD_DARK, place(box(0.1, 0.02, 0.006, 0).move(0, L * 0.28, thick / 2 + 0.003)))
    else:
        m.add(WHITE, place(box(0.12, 0.15, 0.004, 0).move(0.02, L * 0.45, thick / 2 + 0.002)))
        for k in range(2):
            m.add(BLACK, place(box(0.08, 0.02, 0.006, 0).move(0, L * 0.3 + k * 0.09, thick / 2 + 0.004)))
    # A-frame stand.
    for sx in (-1, 1):
        m.rod(BLACK, (sx * 0.15, 0, 0.16), (sx * 0.1, 0.12, 0.07), 0.008)
        m.rod(BLACK, (sx * 0.12, 0, -0.16), (0, 0.65, -0.1), 0.008)
    m.rod(BLACK, (-0.12, 0.12, 0.08), (0.12, 0.12, 0.08), 0.008)
    m.rod(BLACK, (0, 0.65, -0.1), (0, 0.88, -0.08), 0.008)


@model("pedalboard")
def pedalboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    poly = [(d / 2, 0), (d / 2, 0.025), (-d / 2, h * 0.45), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    cols = [Mat("#e53935", rough=0.4), Mat("#fbc02d", rough=0.4), Mat("#43a047", rough=0.4), Mat("#1e88e5", rough=0.4)]
    for k in range(4):
        x = -w / 2 + 0.08 + k * (w - 0.16) / 3
        z = 0.03 if k % 2 else -0.06
        y = 0.025 + (h * 0.45 - 0.025) * (d / 2 - z) / d
        m.box(cols[k], x - 0.035, x + 0.035, y, y + 0.05, z - 0.06, z + 0.06)
        m.cyl(CHROME, x, y + 0.05, z + 0.03, 0.008, 0.01, n=m.seg(6, 10))
    m.box(GREY, -w / 2 + 0.03, -w / 2 + 0.12, 0.0, h, -d / 2 + 0.03, d / 2 - 0.03) if False else None
    m.cyl(BLACK, w / 2 - 0.05, 0, -0.1, 0.03, h, n=m.seg(6, 10))


@model("piano")
def piano(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.15)
    key_y = 0.72
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, -d / 2 + 0.32)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, key_y + 0.08, -d / 2 + 0.3, d / 2 - 0.02)
        m.box(T, sx * (w / 2 - 0.05) - 0.03, sx * (w / 2 - 0.05) + 0.03, 0, 0.6, d / 2 - 0.07, d / 2)
    m.box(WHITE, -w / 2 + 0.06, w / 2 - 0.06, key_y, key_y + 0.03, -d / 2 + 0.32, d / 2 - 0.1)
    keys(m, -w / 2 + 0.06, w / 2 - 0.06, key_y + 0.03, d / 2 - 0.25, d / 2 - 0.1)
    m.box(T, -w / 2 + 0.06, w / 2 - 0.06, key_y - 0.08, key_y, -d / 2 + 0.3, d / 2 - 0.08)
    m.box(T, -w / 2, w / 2, key_y + 0.15, key_y + 0.2, -d / 2 + 0.3, -d / 2 + 0.36)
    m.box(BRASS, -0.2, 0.2, 0.08, 0.1, -d / 2 + 0.32, -d / 2 + 0.42)


def keys(m, x0, x1, y, z0, z1):
    """Black keys on a white keyboard surface (in groups of 2 and 3)."""
    octave = 0.165
    n = int((x1 - x0) / octave)
    if not m.studio:
        m.box(BLACK, x0, x1, y, y + 0.002, z0 - 0.002, z0, b=0)
        for k in range(n):
            xx = x0 + k * octave
            for off in (0.02, 0.045, 0.09, 0.113, 0.137):
                m.box(BLACK, xx + off - 0.006, xx + off + 0.006, y, y + 0.012, z0 - 0.09, z0, b=0) if False else None
            m.box(BLACK, xx + 0.015, xx + 0.05, y, y + 0.012, z0 - 0.09, z0 - 0.01, b=0)
            m.box(BLACK, xx + 0.085, xx + 0.14, y, y + 0.012, z0 - 0.09, z0 - 0.01, b=0)
        return
    for k in range(n):
        xx = x0 + k * octave
        for off in (0.02, 0.045, 0.09, 0.113, 0.137):
            m.box(BLACK, xx + off - 0.006, xx + off + 0.006, y, y + 0.012, z0 - 0.09, z0 - 0.005, b=0)
    del z1


@model("keyboard")
def keyboard(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    ky = h - 0.12
    # X stand.
    for sx in (-1, 1):
        x = sx * 0.35
        m.rod(BLACK, (x, 0, -0.18), (x, ky - 0.02, 0.15), 0.014, n=4)
        m.rod(BLACK, (x, 0, 0.18), (x, ky - 0.02, -0.15), 0.014, n=4)
        m.rod(RUBBER, (x, 0.01, -0.22), (x, 0.01, -0.14), 0.012)
        m.rod(RUBBER, (x, 0.01, 0.14), (x, 0.01, 0.22), 0.012)
        m.rod(BLACK, (x, ky - 0.02, -0.15), (x, ky - 0.02, 0.15), 0.012, n=4)
    m.rod(BLACK, (-0.35, ky * 0.5, 0), (0.35, ky * 0.5, 0), 0.01)
    m.box(T, -w / 2, w / 2, ky, h, -0.14, d / 2 - 0.06)
    m.box(WHITE, -w / 2 + 0.1, w / 2 - 0.05, h - 0.03, h - 0.005, -0.0, d / 2 - 0.06)
    keys(m, -w / 2 + 0.1, w / 2 - 0.05, h - 0.005, d / 2 - 0.11, d / 2 - 0.06)
    m.box(SCREEN_ON, -0.1, 0.1, h, h + 0.001, -0.12, -0.05, b=0)


@model("grandpiano")
def grandpiano(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.12)
    n = m.seg(10, 24)
    # Outline seen from above: straight left side, curved right (bass at left), keyboard at +z.
    outline = [(-w / 2, d / 2 - 0.3), (w / 2, d / 2 - 0.3)]
    for k in range(n + 1):
        t = k / n
        z = d / 2 - 0.3 - t * (d - 0.3)
        x = w / 2 - (w * 0.55) * (math.sin(t * math.pi * 0.5) ** 2) * (1 - 0.4 * t) - 0.02 * math.sin(t * math.pi)
        if k == n:
            x = -w / 2 + 0.35
        outline.append((x, z))
    outline.append((-w / 2 + 0.15, -d / 2 + 0.05))
    outline.append((-w / 2, -d / 2 + 0.35))
    poly = [(x, -z) for x, z in outline]
    body_y0, body_y1 = 0.6, 0.9
    m.ext(T, poly, body_y0, body_y1, "y", smooth=25)
    lid = extrude(poly, 0, 0.015, "y", smooth=25)
    # Lid hinged on the left side, propped open.
    lid.move(w / 2, 0, 0).rot("z", 32).move(-w / 2, body_y1, 0)
    m.add(T, lid)
    m.rod(BLACK, (w / 2 - 0.3, body_y1, -0.2), (w / 2 - 0.3, body_y1 + 0.52, -0.2), 0.01)
    # Keyboard and keybed.
    m.box(T, -w / 2, w / 2, 0.62, 0.72, d / 2 - 0.3, d / 2 - 0.03)
    m.box(WHITE, -w / 2 + 0.08, w / 2 - 0.08, 0.72, 0.74, d / 2 - 0.28, d / 2 - 0.05)
    keys(m, -w / 2 + 0.08, w / 2 - 0.08, 0.74, d / 2 - 0.2, d / 2 - 0.05)
    for sx in (-1, 1):
        m.box(T, sx * (w / 2 - 0.04) - 0.04, sx * (w / 2 - 0.04) + 0.04, 0.62, 0.8, d / 2 - 0.3, d / 2 - 0.01)
    for x, z in ((-w / 2 + 0.15, d / 2 - 0.2), (w / 2 - 0.15, d / 2 - 0.2), (-w / 2 + 0.3, -d / 2 + 0.3)):
        m.cyl(T, x, 0.06, z, 0.05, 0.56, r2=0.06, n=m.seg(8, 16))
        m.cyl(BRASS, x, 0, z, 0.035, 0.06, n=m.seg(8, 16))
    m.box(BRASS, -0.15, 0.15, 0.1, 0.15, d / 2 - 0.35, d / 2 - 0.3)
    m.rod(T, (0, 0.15, d / 2 - 0.33), (0, 0.62, d / 2 - 0.33), 0.02)


@model("djcontroller", "cdj3000x", "djmixer", "turntable")
def dj_gear(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    if m.type == "cdj3000x":
        poly = [(d / 2, 0), (d / 2, h * 0.6), (-d / 2, h), (-d / 2, 0)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        slope = math.degrees(math.atan2(h * 0.4, d))
        g = cylinder(0.1, 0.012, m.seg(16, 36)).orient((0, math.cos(math.radians(slope)), math.sin(math.radians(slope))))
        m.add(Mat("#3a3d40", metal=0.6, rough=0.35), g.move(0, h * 0.72, 0.05))
        s = box(0.18, 0.004, 0.1, 0).rot("x", slope).move(0, h * 0.9, -d / 2 + 0.08)
        m.add(SCREEN_ON, s)
        for k in range(2):
            m.add(Mat("#43a047", rough=0.4), box(0.03, 0.01, 0.03, 0).rot("x", slope).move(-w / 2 + 0.04, h * 0.63 + k * 0.015, d / 2 - 0.04 - k * 0.05))
        return
    if m.type == "turntable":
        m.box(T, -w / 2, w / 2, 0.02, h * 0.45, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                m.cyl(BLACK, sx * (w / 2 - 0.04), 0, sz * (d / 2 - 0.04), 0.03, 0.02, n=m.seg(8, 14))
        m.cyl(CHROME, -0.05, h * 0.45, 0, 0.15, 0.02, n=m.seg(16, 40))
        m.cyl(BLACK, -0.05, h * 0.45 + 0.02, 0, 0.148, 0.003, n=m.seg(16, 40))
        m.cyl(Mat("#c62828", rough=0.5), -0.05, h * 0.45 + 0.023, 0, 0.045, 0.001, n=m.seg(10, 20))
        m.cyl(CHROME, w / 2 - 0.06, h * 0.45, -0.1, 0.025, 0.03, n=m.seg(8, 14))
        m.rod(CHROME, (w / 2 - 0.06, h * 0.45 + 0.04, -0.1), (0.02, h * 0.45 + 0.04, 0.1), 0.005)
        # Dust cover, open at the back.
        g = box(w - 0.01, h * 0.5, 0.005, 0).move(0, h * 0.25, 0).move(0, h * 0.45, -d / 2 + 0.01)
        m.add(GLASS, g)
        return
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    if m.type == "djmixer":
        for c in range(4):
            x = -w / 2 + 0.08 + c * (w - 0.16) / 3
            m.box(BLACK, x - 0.004, x + 0.004, h, h + 0.002, 0.05, 0.15, b=0)
            m.box(LIGHT_GREY, x - 0.01, x + 0.01, h, h + 0.015, 0.08, 0.1, b=0)
            for r in range(4):
                m.cyl(LIGHT_GREY, x, h, -0.18 + r * 0.05, 0.01, 0.015, n=m.seg(6, 10))
        m.box(LIGHT_GREY, -0.03, 0.03, h, h + 0.012, d / 2 - 0.04, d / 2 - 0.02, b=0)
    else:
        for x in (-w / 2 + 0.17, w / 2 - 0.17):
            m.cyl(Mat("#3a3d40", metal=0.6, rough=0.35), x, h, 0.02, 0.11, 0.012, n=m.seg(16, 36))
            for k in range(4):
                m.box(Mat("#e53935", rough=0.4) if k % 2 else LIGHT_GREY, x - 0.09 + k * 0.045, x - 0.065 + k * 0.045, h, h + 0.006,
                      d / 2 - 0.06, d / 2 - 0.03, b=0)
        for c in range(2):
            x = -0.04 + c * 0.08
            m.box(BLACK, x - 0.004, x + 0.004, h, h + 0.002, 0.0, 0.12, b=0)
            m.box(LIGHT_GREY, x - 0.01, x + 0.01, h, h + 0.012, 0.04, 0.06, b=0)
        m.box(SCREEN_ON, -0.08, 0.08, h, h + 0.002, -d / 2 + 0.03, -d / 2 + 0.1, b=0)
