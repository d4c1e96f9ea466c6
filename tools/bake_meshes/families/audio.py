"""Models of loudspeakers, microphones, stands, receivers and DI boxes."""

import math

from ..shapes import box, cylinder, extrude, lathe
from ..materials import BLACK, BLACK_MATT, CHAIN, GREY, LIGHT_GREY, Mat, RUBBER, SCREEN_ON
from ..registry import model
from .common import tripod


def speaker_front(m, w, h, z, woofer_y, woofer_r, horn=True, horn_y=None):
    grille = Mat("#2b2d2f", metal=0.3, rough=0.7)
    cone = Mat("#202122", rough=0.8)
    m.rod(Mat("#3b3e42", rough=0.6), (0, woofer_y, z - 0.005), (0, woofer_y, z + 0.005), woofer_r * 1.08, n=m.seg(14, 32))
    g = lathe([(0, -0.06), (woofer_r * 0.25, -0.06), (woofer_r, 0.0), (0, 0.0)], m.seg(14, 32))
    # A cone recessed into the baffle.
    g = lathe([(woofer_r, 0.0), (woofer_r * 0.3, -0.05), (woofer_r * 0.25, -0.05), (0.0, -0.04)][::-1], m.seg(14, 32))
    m.add(cone, g.flipped().rot("x", 90).move(0, woofer_y, z + 0.006))
    m.rod(GREY, (0, woofer_y, z - 0.04), (0, woofer_y, z - 0.03), woofer_r * 0.22, n=m.seg(8, 16))
    if horn:
        hy = horn_y if horn_y is not None else woofer_y + woofer_r + (h - woofer_y - woofer_r) * 0.45
        hw = min(w * 0.6, 0.22)
        m.box(BLACK_MATT, -hw / 2, hw / 2, hy - 0.05, hy + 0.05, z - 0.02, z + 0.005, b=0)
        m.rod(GREY, (0, hy, z - 0.01), (0, hy, z + 0.006), 0.018, n=m.seg(8, 12))
    del grille


@model("speaker", "fullrange")
def speaker(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    # Trapezoid cabinet (narrower at the back) with a woofer and a horn.
    poly = [(-w / 2, d / 2), (w / 2, d / 2), (w / 2 - 0.05, -d / 2), (-w / 2 + 0.05, -d / 2)]
    poly = [(x, -z) for x, z in poly]
    m.ext(T, poly, 0, h, "y")
    if m.studio:
        m.box(T, -w / 2, w / 2, 0, h, d / 2 - 0.02, d / 2, b=0.012)
    r = w * 0.4
    speaker_front(m, w, h, d / 2, r + 0.07, r, horn=True)
    m.box(BLACK, -0.07, 0.07, h, h + 0.01, -0.05, 0.05)
    if m.type == "fullrange":
        m.lathe(BLACK, [(0, 0), (0.03, 0), (0.03, 0.01), (0, 0.01)], 0, -0.0001, 0, n=8) if False else None


@model("subwoofer")
def subwoofer(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2 - 0.02)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(RUBBER, sx * (w / 2 - 0.06), 0, sz * (d / 2 - 0.08), 0.03, 0.02, n=m.seg(6, 10))
    speaker_front(m, w, h, d / 2 - 0.02, h / 2 + 0.01, w * 0.38, horn=False)
    for sx in (-1, 1):
        m.box(BLACK_MATT, sx * (w / 2 - 0.04) - 0.02, sx * (w / 2 - 0.04) + 0.02, 0.06, h - 0.04, d / 2 - 0.021, d / 2 - 0.015, b=0)


@model("linearray")
def linearray(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    frame_h = 0.12
    # Fly frame on top, six boxes curving backwards at the bottom (a "J").
    m.box(GREY, -w / 2, w / 2, h - frame_h, h - frame_h + 0.05, -d / 2, d / 2 - 0.1)
    for sx in (-1, 1):
        m.rod(CHAIN, (sx * 0.3, h - frame_h + 0.05, 0), (sx * 0.3, h, 0), 0.01)
    n = 6
    bh = (h - frame_h) / n
    bd = d - 0.12
    # Each box hangs from the front edge of the one above and tilts further: the array curves back (a "J").
    py, pz = h - frame_h, d / 2 - 0.06
    ang = 0.0
    for k in range(n):
        ang += [0, 1, 2, 3, 5, 7][k]
        g = extrude([(-bd, -bh + 0.004), (0, -bh + 0.004), (0, 0), (-bd, 0)], -w / 2, w / 2, "x")
        gr = box(w - 0.06, bh - 0.03, 0.01, 0).move(0, -bh / 2, 0.0)
        for q in (g, gr):
            q.rot("x", ang).move(0, py, pz)
        m.add(T, g)
        m.add(BLACK_MATT, gr)
        rad = math.radians(ang)
        py -= bh * math.cos(rad)
        pz -= bh * math.sin(rad)


@model("monitor")
def stage_monitor(m):
    T = m.T(rough=0.75)
    w, h, d = m.w, m.h, m.d
    # Wedge: the front baffle faces up toward the performer at +z.
    poly = [(d / 2, 0), (d / 2 - 0.05, 0), (-d / 2, 0), (-d / 2, h), (-d / 2 + 0.1, h), (d / 2, 0.08)]
    poly = [(d / 2, 0), (d / 2, 0.08), (-d / 2 + 0.12, h), (-d / 2, h), (-d / 2, 0)]
    m.ext(T, poly, -w / 2, w / 2, "x")
    slope = math.degrees(math.atan2(h - 0.08, d - 0.12))
    g = box(w - 0.06, 0.012, math.hypot(h - 0.08, d - 0.12) - 0.04, 0).rot("x", slope).move(0, (0.08 + h) / 2 + 0.004, (d / 2 + (-d / 2 + 0.12)) / 2)
    m.add(Mat("#2b2d2f", metal=0.3, rough=0.7), g)
    for x in (-w / 4, w / 4):
        g = cylinder(0.09, 0.005, m.seg(12, 24)).orient((0, math.cos(math.radians(slope)), math.sin(math.radians(slope))))
        m.add(BLACK_MATT, g.move(x, (0.08 + h) / 2 + 0.008, 0.0))


@model("microphone", "wirelessmic")
def microphone(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45, metal=0.4)
    r = w / 2
    wire = m.type == "wirelessmic"
    handle = [(0, 0), (r * 0.55, 0), (r * 0.7, h * 0.55), (r * 0.78, h - 2 * r * 0.95), (0, h - 2 * r * 0.95)]
    m.lathe(T, handle, n=m.seg(8, 16))
    m.sphere(Mat("#8e9296", metal=0.8, rough=0.45), 0, h - r, 0, r, n=m.seg(8, 16))
    if wire:
        m.cyl(Mat("#1e88e5", rough=0.4), 0, h * 0.15, 0, r * 0.66, 0.01, n=m.seg(8, 16))
        m.cyl(BLACK, 0, 0, 0, r * 0.56, h * 0.08, n=m.seg(8, 16))


@model("micstand")
def micstand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    tripod(m, T, w / 2 - 0.02, 0.35, h - 0.28)
    # Boom toward the front with a clip and microphone.
    a = (0, h - 0.28, 0)
    b = (0, h - 0.08, d / 2 - 0.05)
    m.rod(T, (0, h - 0.28, -0.18), b, 0.009)
    m.cyl(BLACK, 0, h - 0.31, 0, 0.02, 0.06)
    m.sphere(T, 0, h - 0.36, -0.2, 0.03, n=m.seg(6, 12))
    g = lathe([(0, 0), (0.012, 0), (0.016, 0.12), (0, 0.12)], m.seg(8, 14)).orient((0, 0.3, 1)).move(0, h - 0.085, d / 2 - 0.16)
    m.add(BLACK, g)
    m.sphere(Mat("#8e9296", metal=0.8, rough=0.45), 0, h - 0.045, d / 2 - 0.03, 0.025, n=m.seg(8, 14))
    del a


@model("receiver", "dibox")
def small_box(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    m.box(T, -w / 2, w / 2, 0.0, h, -d / 2, d / 2 - 0.005)
    if m.type == "receiver":
        m.box(BLACK, -w / 2, w / 2, 0, h, d / 2 - 0.005, d / 2, b=0)
        for x in (-0.15, 0.08):
            m.box(SCREEN_ON, x - 0.04, x + 0.04, h * 0.35, h * 0.75, d / 2, d / 2 + 0.002, b=0)
            m.cyl(GREY, x + 0.07, h * 0.5, d / 2, 0.008, 0.004, n=m.seg(6, 10)) if False else \
                m.rod(GREY, (x + 0.07, h * 0.55, d / 2), (x + 0.07, h * 0.55, d / 2 + 0.008), 0.008, n=m.seg(6, 10))
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - 0.012) - 0.01, sx * (w / 2 - 0.012) + 0.01, 0, h, d / 2, d / 2 + 0.01, b=0)
    else:
        for z in (d / 2, -d / 2):
            s = 1 if z > 0 else -1
            m.rod(LIGHT_GREY, (0, h / 2, z), (0, h / 2, z + s * 0.008), 0.011, n=m.seg(8, 12))
        m.box(BLACK, -w / 2 + 0.01, w / 2 - 0.01, h, h + 0.001, -d / 2 + 0.02, d / 2 - 0.02, b=0) if False else None
        m.box(LIGHT_GREY, w / 2 - 0.03, w / 2 - 0.015, h - 0.0, h + 0.006, -0.02, 0.0, b=0)
