"""Models of stage lights, effect machines and control desks; lenses face +z."""

import math

from ..shapes import box, cylinder, lathe
from ..materials import (
    ALU, BLACK, BRASS, CHROME, GLASS_DARK, GREY, LENS, LIGHT_GREY, Mat, RUBBER, SCREEN_ON, STEEL,
    STEEL_DARK)
from ..registry import model
from .common import lens, trailer_chassis, tripod


def yoke(m, mat, w, y_axis, z=0.0, base_y=0.0, foot=True, r=0.015):
    """A U-bracket standing on the floor, holding a head whose tilt axis is x at y_axis."""
    for sx in (-1, 1):
        m.box(mat, sx * w / 2 - r, sx * w / 2 + r, base_y, y_axis + 0.03, z - 0.02, z + 0.02)
    if foot:
        m.box(mat, -w / 2 - r, w / 2 + r, base_y, base_y + 0.015, z - 0.08, z + 0.08)
    for sx in (-1, 1):
        m.rod(BLACK, (sx * w / 2 - sx * 0.01, y_axis, z), (sx * w / 2 + sx * 0.01, y_axis, z), 0.025, n=m.seg(8, 14))


def par_can(m, T, x, y, z, r, length, tilt=0.0):
    """A PAR can along z centred at (x, y, z)."""
    g = lathe([(0, -length / 2), (r * 0.7, -length / 2), (r, -length / 2 + length * 0.3), (r, length / 2), (r * 0.85, length / 2)],
              m.seg(12, 28), smooth=40)
    g.rot("x", 90).rot("x", -tilt).move(x, y, z)
    m.add(T, g)
    c = lens_pos = (x, y + math.sin(math.radians(tilt)) * length / 2 * 0, z)
    del c
    g2 = lathe([(0, 0), (r * 0.86, 0), (r * 0.86, 0.004), (0, 0.004)], m.seg(12, 28))
    g2.rot("x", 90).move(0, 0, length / 2 - 0.004).rot("x", -tilt).move(x, y, z)
    m.add(LENS, g2)
    del lens_pos


@model("ledpar")
def ledpar(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    ya = 0.2
    yoke(m, BLACK, w - 0.04, ya, foot=True)
    par_can(m, T, 0, ya, 0, 0.12, 0.24, tilt=15)


@model("batteryled")
def batteryled(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, 0.12, -d / 2, d / 2)
    g = box(w * 0.9, 0.13, d * 0.55, m.bev(0.1)).rot("x", -25).move(0, 0.17, 0.0)
    m.add(T, g)
    for k in range(3):
        for j in range(2):
            x = -0.05 + k * 0.05
            y = 0.15 + j * 0.045
            g = cylinder(0.017, 0.01, m.seg(8, 12)).rot("x", 90).rot("x", -25).move(x, y + 0.02, 0.06 + (0.045 - j * 0.045) * 0.0)
            m.add(LENS, g)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.02, 0.05, d / 2, d / 2 + 0.005, b=0)


@model("standspot")
def standspot(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    tripod(m, BLACK, w / 2 - 0.02, 0.9, h - 0.35)
    m.rod(BLACK, (-0.3, h - 0.35, 0), (0.3, h - 0.35, 0), 0.02)
    for x in (-0.25, 0.25):
        m.rod(BLACK, (x, h - 0.35, 0), (x, h - 0.2, 0), 0.012)
        par_can(m, T, x, h - 0.16, 0, 0.1, 0.22, tilt=-10)


@model("ledstrip")
def ledstrip(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    m.box(ALU, -w / 2, w / 2, 0, h * 0.6, -d / 2, d / 2, b=0)
    m.box(T, -w / 2 + 0.005, w / 2 - 0.005, h * 0.6, h, -d / 2 + 0.002, d / 2 - 0.002, b=0)


@model("ledbar")
def ledbar(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2 - 0.01)
    n = 8 if not m.studio else 12
    for k in range(n):
        x = -w / 2 + w * (k + 0.5) / n
        m.rod(LENS, (x, h / 2, d / 2 - 0.012), (x, h / 2, d / 2), 0.025, n=m.seg(8, 14))
    for sx in (-1, 1):
        m.box(BLACK, sx * (w / 2 - 0.05) - 0.01, sx * (w / 2 - 0.05) + 0.01, 0, h, -d / 2 - 0.0, -d / 2 + 0.01, b=0)


@model("fresnel", "profile")
def theatre_light(m):
    T = m.T(rough=0.55, metal=0.3)
    w, h, d = m.w, m.h, m.d
    ya = h * 0.55
    yoke(m, BLACK, w - 0.04, ya)
    if m.type == "fresnel":
        bw, bh = w - 0.1, 0.26
        m.box(T, -bw / 2, bw / 2, ya - bh / 2, ya + bh / 2, -0.15, 0.12)
        lens(m, 0, ya, 0.12, 0.1)
        if m.studio:
            for k in range(3):
                m.torus(Mat("#fff4d6", rough=0.15), 0, ya, 0.128, 0.03 + k * 0.025, 0.004, axis="z", n=24, m=4)
        # Barn doors.
        for sy in (-1, 1):
            g = box(bw, 0.006, 0.12, 0).rot("x", sy * -35).move(0, ya + sy * (bh / 2 + 0.02), 0.18)
            m.add(BLACK, g)
        for sx in (-1, 1):
            g = box(0.006, bh - 0.02, 0.1, 0).rot("y", sx * 35).move(sx * (bw / 2 + 0.02), ya, 0.17)
            m.add(BLACK, g)
        m.box(BLACK, -0.06, 0.06, ya + bh / 2, ya + bh / 2 + 0.06, -0.1, -0.02)
    else:
        # Profile: lamp house at the back, a long lens tube to the front.
        m.box(T, -0.1, 0.1, ya - 0.12, ya + 0.14, -d / 2, -d / 2 + 0.25)
        g = lathe([(0, 0), (0.1, 0), (0.08, 0.25), (0.09, 0.5), (0.09, 0.55), (0, 0.55)], m.seg(12, 28), smooth=30)
        g.rot("x", 90).move(0, ya, -d / 2 + 0.22)
        m.add(T, g)
        lens(m, 0, ya, -d / 2 + 0.77, 0.075)
        for sx in (-1, 1):
            m.rod(BLACK, (sx * 0.09, ya, -0.05), (sx * 0.16, ya, -0.05), 0.01)


@model("blinder")
def blinder(m):
    T = m.T(rough=0.5, metal=0.3)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.04, h, -d / 2, d / 2 - 0.03)
    m.box(BLACK, -w / 2, w / 2, 0, 0.04, -d / 2 + 0.02, d / 2 - 0.05)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = sx * w / 4, 0.04 + (h - 0.04) / 2 + sy * (h - 0.04) / 4
            m.rod(CHROME, (x, y, d / 2 - 0.05), (x, y, d / 2), 0.1, r2=0.105, n=m.seg(12, 24))
            m.rod(LENS, (x, y, d / 2 - 0.001), (x, y, d / 2 + 0.0001), 0.09, n=m.seg(12, 24))


@model("strobe")
def strobe(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.03, h, -d / 2, d / 2 - 0.02)
    m.box(Mat("#f5f8ff", rough=0.1, opacity=0.9), -w / 2 + 0.03, w / 2 - 0.03, 0.06, h - 0.03, d / 2 - 0.02, d / 2, b=0)
    m.box(BLACK, -w / 2 + 0.04, w / 2 - 0.04, 0, 0.03, -d / 2 + 0.03, d / 2 - 0.05)


@model("fog", "hazer", "laser")
def effect_box(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    body_h = h - (0.05 if m.type != "laser" else 0.0)
    m.box(T, -w / 2, w / 2, 0.02, body_h, -d / 2, d / 2 - 0.03)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(RUBBER, sx * (w / 2 - 0.04), 0, sz * (d / 2 - 0.06), 0.02, 0.02, n=m.seg(6, 10))
    if m.type == "laser":
        m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.03, h - 0.02, d / 2 - 0.03, d / 2, b=0)
        m.box(GLASS_DARK, -0.06, 0.06, h / 2 - 0.03, h / 2 + 0.03, d / 2, d / 2 + 0.002, b=0)
        m.box(Mat("#43a047", rough=0.3), -w / 2 + 0.03, -w / 2 + 0.06, 0.04, 0.05, d / 2, d / 2 + 0.002, b=0)
        return
    # Carrying handle on top.
    for sz in (-1, 1):
        m.rod(BLACK, (0, body_h, sz * d / 4), (0, h - 0.01, sz * d / 4), 0.01)
    m.rod(BLACK, (0, h - 0.012, -d / 4), (0, h - 0.012, d / 4), 0.012)
    if m.type == "fog":
        m.rod(BRASS, (0, body_h * 0.4, d / 2 - 0.03), (0, body_h * 0.4, d / 2), 0.02, n=m.seg(8, 14))
    else:
        m.rod(BLACK, (0, body_h * 0.5, d / 2 - 0.03), (0, body_h * 0.5, d / 2), 0.07, n=m.seg(10, 20))
        m.rod(GREY, (0, body_h * 0.5, d / 2 - 0.001), (0, body_h * 0.5, d / 2), 0.06, n=m.seg(10, 20))
    m.box(BLACK, -w / 2 + 0.01, -w / 2 + 0.05, 0.05, 0.09, -d / 2 - 0.0, -d / 2 + 0.001) if False else None


@model("confetti")
def confetti(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(BLACK, -w / 2, w / 2, 0, 0.12, -d / 2, d / 2)
    m.rod(BLACK, (0, 0.12, -0.04), (0, 0.16, -0.04), 0.04)
    g = cylinder(0.055, 0.32, m.seg(10, 24), r2=0.06).orient((0, math.cos(math.radians(35)), math.sin(math.radians(35))))
    m.add(T, g.move(0, 0.12, -0.1))
    m.box(Mat("#fdd835", rough=0.4), -w / 2 + 0.02, w / 2 - 0.02, 0.04, 0.07, d / 2, d / 2 + 0.004, b=0)


@model("fan")
def fan(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    r = w / 2 - 0.02
    yc = h / 2 + 0.02
    # Drum housing, grilles and a tube frame.
    g = lathe([(r - 0.01, -0.09), (r, -0.09), (r, 0.09), (r - 0.01, 0.09), (r - 0.01, -0.09)], m.seg(16, 36))
    m.add(T, g.rot("x", 90).move(0, yc, 0))
    grill = Mat("#2a2a2a", metal=0.5, rough=0.5)
    for z in (-0.09, 0.09):
        for k in range(1, 4):
            m.torus(grill, 0, yc, z, r * k / 4, 0.004, axis="z", n=m.seg(12, 28), m=4)
        for k in range(6 if not m.studio else 10):
            a = math.pi * k / (6 if not m.studio else 10)
            m.rod(grill, (r * math.cos(a), yc + r * math.sin(a), z), (-r * math.cos(a), yc - r * math.sin(a), z), 0.003, n=4)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        g = box(0.06, r * 0.75, 0.005, 0).move(0, r * 0.4, 0).rot("y", 20).rot("z", math.degrees(a)).move(0, yc, 0)
        m.add(GREY, g)
    m.rod(GREY, (0, yc, -0.03), (0, yc, 0.03), 0.05, n=m.seg(8, 16))
    for sx in (-1, 1):
        m.tube(BLACK, [(sx * (r + 0.01), yc, 0), (sx * (r + 0.01), 0.02, 0)], 0.012)
        m.rod(BLACK, (sx * (r + 0.01), 0.02, -d / 2 + 0.02), (sx * (r + 0.01), 0.02, d / 2 - 0.02), 0.015)
    del yc


@model("lightmixer", "soundmixer")
def console(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    # Sloped work surface rising toward -z; the operator stands at +z.
    poly = [(d / 2, 0), (d / 2, 0.05), (-d / 2 + 0.12, h * 0.55), (-d / 2 + 0.12, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    slope = math.degrees(math.atan2(h * 0.55 - 0.05, d - 0.12))
    L = math.hypot(h * 0.55 - 0.05, d - 0.12)

    def on_slope(t, off):
        z = d / 2 - (d - 0.12) * t
        y = 0.05 + (h * 0.55 - 0.05) * t
        return y + off, z
    nf = 8 if not m.studio else 16
    if m.type == "lightmixer":
        nf = nf // 2
    for k in range(nf):
        x = -w / 2 + 0.06 + (w * (0.55 if m.type == "lightmixer" else 0.75) - 0.06) * k / max(1, nf - 1)
        y, z = on_slope(0.25, 0.002)
        g = box(0.012, 0.004, L * 0.3, 0).rot("x", slope).move(x, y, z)
        m.add(BLACK, g)
        y2, z2 = on_slope(0.2 + 0.1 * ((k * 7) % 5) / 5, 0.012)
        m.add(LIGHT_GREY, box(0.02, 0.016, 0.03, 0).rot("x", slope).move(x, y2, z2))
        if m.type == "soundmixer":
            for j in range(3):
                yy, zz = on_slope(0.55 + j * 0.12, 0.006)
                m.cyl(BLACK, x, yy - 0.004, zz, 0.008, 0.012, n=m.seg(6, 8))
    # Screens at the back.
    scr = 2 if m.type == "lightmixer" else 1
    for k in range(scr):
        x = (k - (scr - 1) / 2) * (w / 2.2)
        g = box(w / 2.5 if scr > 1 else w * 0.3, h * 0.4, 0.02, 0).rot("x", -20).move(x, h * 0.78, -d / 2 + 0.08)
        m.add(SCREEN_ON, g)
    if m.type == "lightmixer":
        for r in range(3):
            for c in range(6):
                x = w * 0.1 + c * 0.055
                y, z = on_slope(0.3 + r * 0.18, 0.006)
                m.add(Mat("#ffb300", rough=0.4) if (r + c) % 3 == 0 else LIGHT_GREY, box(0.035, 0.012, 0.035, 0).rot("x", slope).move(x, y, z))
    del L


@model("mobilefloodmast")
def mobilefloodmast(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    body_h = 1.4
    trailer_chassis(m, w - 0.9, d - 0.2, 0.55, axles=1)
    m.box(T, -w / 2 + 0.45, w / 2 - 0.1, 0.55, body_h, -d / 2 + 0.15, d / 2 - 0.15)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(STEEL, (sx * (w / 2 - 0.3), 0.5, sz * (d / 2 - 0.3)), (sx * (w / 2 - 0.05), 0.02, sz * (d / 2 - 0.05)), 0.04, n=4)
            m.cyl(STEEL_DARK, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.05), 0.08, 0.03)
    top = h - 0.5
    m.cyl(ALU, 0.4, body_h, 0, 0.09, (top - body_h) * 0.5)
    m.cyl(ALU, 0.4, body_h + (top - body_h) * 0.5, 0, 0.07, (top - body_h) * 0.5)
    m.box(GREY, 0.4 - 0.7, 0.4 + 0.7, top, top + 0.08, -0.06, 0.06)
    for sx in (-1, 1):
        for sy in (0, 1):
            x = 0.4 + sx * 0.4
            y = top + 0.1 + sy * 0.22
            m.box(T, x - 0.2, x + 0.2, y - 0.0, y + 0.2, -0.12, 0.06)
            m.box(LENS, x - 0.17, x + 0.17, y + 0.02, y + 0.18, 0.06, 0.07, b=0)
    m.box(GREY, 0.4 - 0.05, 0.4 + 0.05, top, h, -0.03, 0.03) if False else None
