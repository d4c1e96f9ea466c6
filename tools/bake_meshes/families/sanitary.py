"""Models of toilets, sinks, water points and sockets."""

from ..shapes import lathe
from ..materials import BLACK, CHROME, GREY, INOX, LIGHT_GREY, Mat, RED, STEEL, WHITE
from ..registry import model
from .common import caster, trailer_chassis


@model("wcfixture")
def wcfixture(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    n = m.seg(12, 28)
    # Bowl: a lathed, slightly oval pedestal and rim.
    bowl = lathe([(0, 0), (0.11, 0), (0.1, 0.2), (0.17, 0.36), (0.18, 0.4), (0, 0.4)], n).scale(1, 1, 1.25).move(0, 0, 0.08)
    m.add(T, bowl)
    m.add(BLACK if False else WHITE, lathe([(0.13, 0.4), (0.185, 0.4), (0.185, 0.42), (0.13, 0.42)], n).scale(1, 1, 1.25).move(0, 0, 0.08))
    m.box(T, -w / 2, w / 2, 0.4, h, -d / 2, -d / 2 + 0.17)
    m.box(CHROME, -0.04, 0.04, h, h + 0.01, -d / 2 + 0.05, -d / 2 + 0.11, b=0)


@model("sink", "mobilesink")
def sink(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.2)
    if m.type == "mobilesink":
        T = m.T(metal=0.3, rough=0.4)
        m.box(T, -w / 2, w / 2, 0.05, 0.85, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                caster(m, sx * (w / 2 - 0.06), sz * (d / 2 - 0.06), 0.03)
        m.box(INOX, -w / 2, w / 2, 0.85, 0.88, -d / 2, d / 2)
        m.lathe(INOX, [(0, 0.8), (0.16, 0.8), (0.18, 0.88), (0, 0.88)], 0, 0, 0.03, n=m.seg(10, 24))
        m.box(T, -w / 2, w / 2, 0.88, h, -d / 2, -d / 2 + 0.05)
        m.tube(CHROME, [(0, 0.88, -d / 2 + 0.08), (0, 1.02, -d / 2 + 0.08), (0, 1.02, -0.02)], 0.012, round_=0.04)
        m.box(WHITE, 0.12, 0.2, 0.93, 1.05, -d / 2 + 0.05, -d / 2 + 0.1)
        return
    m.lathe(T, [(0, 0), (0.09, 0), (0.07, 0.35), (0.08, 0.6), (0, 0.6)], 0, 0, -d / 2 + 0.14, n=m.seg(10, 24))
    g = lathe([(0, 0.62), (0.16, 0.62), (0.27, 0.7), (0.28, 0.78), (0.24, 0.78), (0.22, 0.7), (0, 0.69)], m.seg(14, 32)).scale(1, 1, 0.75)
    m.add(T, g.move(0, 0, 0.0))
    m.box(T, -w / 2, w / 2, 0.7, 0.78, -d / 2, -d / 2 + 0.08)
    m.tube(CHROME, [(0, 0.78, -d / 2 + 0.05), (0, h, -d / 2 + 0.05), (0, h, -d / 2 + 0.14)], 0.012, round_=0.04)


@model("watercold", "waterhot")
def water_connection(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4)
    m.cyl(Mat("#9a9ea2", metal=0.6, rough=0.4), 0, 0, 0, 0.07, 0.01, n=m.seg(10, 20))
    m.cyl(Mat("#b08d57", metal=0.8, rough=0.35), 0, 0, 0, 0.02, 0.1, n=m.seg(8, 16))
    m.rod(Mat("#b08d57", metal=0.8, rough=0.35), (0, 0.07, 0), (0, 0.07, d / 2 - 0.01), 0.015, n=m.seg(8, 16))
    m.cyl(T, 0, 0.1, 0, 0.008, 0.02)
    m.cyl(T, 0, 0.12, 0, 0.045, 0.02, n=m.seg(10, 20))


@model("socket")
def socket(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    m.box(T, -w / 2, w / 2, 0, h, -d / 2, d / 2)
    for x in (-w / 4, w / 4):
        m.rod(LIGHT_GREY, (x, h / 2, d / 2 - 0.004), (x, h / 2, d / 2 + 0.004), 0.022, n=m.seg(10, 20))
        for sx in (-1, 1):
            m.rod(BLACK, (x + sx * 0.008, h / 2, d / 2), (x + sx * 0.008, h / 2, d / 2 + 0.005), 0.0025, n=4)
    m.box(RED, -w / 2 + 0.01, -w / 2 + 0.03, h - 0.02, h - 0.01, d / 2, d / 2 + 0.003, b=0)


@model("toilettrailer")
def toilettrailer(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    body_y = 0.65
    trailer_chassis(m, w - 0.9, d, body_y, axles=1)
    m.box(T, -w / 2 + 0.45, w / 2, body_y, h - 0.05, -d / 2, d / 2)
    m.box(LIGHT_GREY, -w / 2 + 0.45, w / 2, h - 0.05, h, -d / 2 - 0.02, d / 2 + 0.02)
    # Three doors with steps on the front side.
    for k, x in enumerate((-1.2, 0.4, 1.9)):
        m.box(Mat("#607d8b", rough=0.5), x - 0.4, x + 0.4, body_y + 0.05, body_y + 2.0, d / 2, d / 2 + 0.02)
        m.box(Mat("#1e88e5" if k < 2 else "#e91e63", rough=0.5), x - 0.1, x + 0.1, body_y + 1.6, body_y + 1.8, d / 2 + 0.02, d / 2 + 0.025, b=0)
        m.box(CHROME, x + 0.25, x + 0.33, body_y + 0.95, body_y + 1.0, d / 2 + 0.02, d / 2 + 0.05, b=0)
    m.box(GREY, -1.6, 2.3, 0.3, 0.33, d / 2 - 0.02, d / 2 + 0.0) if False else None
    for k in range(3):
        m.box(STEEL, -1.6, 2.3, 0.2 + k * 0.15, 0.23 + k * 0.15, d / 2 - 0.15 + k * 0.0, d / 2 - 0.0 - (2 - k) * 0.0 + 0.0) if False else None
    m.box(Mat("#9e9e9e", metal=0.6, rough=0.4), -1.6, 2.3, 0.33, 0.36, d / 2 - 0.3, d / 2 - 0.0) if False else None
    for k in range(4):
        m.box(Mat("#455a64", rough=0.3), -w / 2 + 0.6 + k * 1.4, -w / 2 + 1.0 + k * 1.4, h - 0.5, h - 0.3, -d / 2 - 0.005, -d / 2, b=0)
