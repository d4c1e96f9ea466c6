"""Models of projectors, screens, displays, cameras and computers."""

from ..shapes import box
from ..materials import (
    ALU, BLACK, BLACK_MATT, LED_WARM, LENS_DARK, Mat, SCREEN, SCREEN_ON, STEEL_DARK)
from ..registry import model
from .common import caster, lens, tripod


@model("projector")
def projector(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    m.box(T, -w / 2, w / 2, 0.02, h, -d / 2, d / 2 - 0.02, b=0.02 if m.studio else 0.01)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cyl(BLACK, sx * (w / 2 - 0.05), 0, sz * (d / 2 - 0.06), 0.02, 0.02, n=m.seg(6, 10))
    lens(m, w * 0.2, h * 0.5 + 0.01, d / 2 - 0.02, 0.055, depth=0.02, mat=LENS_DARK)
    for k in range(4 if not m.studio else 8):
        x = -w / 2 + 0.06 + k * (0.025 if not m.studio else 0.0125)
        m.box(BLACK_MATT, x - 0.004, x + 0.004, 0.05, h - 0.03, d / 2 - 0.02, d / 2 - 0.015, b=0)


@model("screen")
def screen(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.9)
    fr = 0.06
    bottom = 0.35
    m.box(BLACK_MATT, -w / 2, w / 2, bottom, h, -0.02, 0.02)
    m.box(T, -w / 2 + fr, w / 2 - fr, bottom + fr, h - fr, 0.02, 0.025, b=0)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.2)
        m.box(ALU, x - 0.02, x + 0.02, 0, bottom + 0.2, -0.04, -0.02, b=0)
        m.box(ALU, x - 0.03, x + 0.03, 0, 0.02, -d / 2, d / 2, b=0)


def display(m, w, h, t, x=0.0, y0=0.0, z=0.0, bezel=0.015, tilt=0.0, screen=SCREEN):
    """A flat panel facing +z with its lower edge at y0, back at z - t/2."""
    g = box(w, h, t, m.bev(t, w) * 0.5).move(0, h / 2, 0)
    s = box(w - 2 * bezel, h - 2 * bezel, 0.002, 0).move(0, h / 2, t / 2)
    for q in (g, s):
        q.rot("x", -tilt).move(x, y0, z)
    m.add(BLACK, g)
    m.add(screen, s)


@model("tv55", "tv75")
def tv(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.3)
    display(m, w, h, 0.03, z=d / 2 - 0.015, screen=SCREEN)
    m.box(T, -w * 0.3, w * 0.3, h * 0.2, h * 0.8, -d / 2, d / 2 - 0.03)


@model("screenstand")
def screenstand(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    for sx in (-1, 1):
        x = sx * 0.3
        m.box(T, x - 0.03, x + 0.03, 0.05, h - 0.3, -0.05, 0.01)
        m.box(T, x - 0.04, x + 0.04, 0.05, 0.1, -d / 2 + 0.02, d / 2 - 0.02)
        for sz in (-1, 1):
            caster(m, x, sz * (d / 2 - 0.04), 0.035)
    m.box(T, -0.3, 0.3, 0.3, 0.33, -0.04, 0.0)
    display(m, w, 0.58, 0.06, y0=h - 0.6, z=0.04)


@model("videowall")
def videowall(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.3)
    cols, rows = 10, 6
    pw, ph = w / cols, (h - 0.2) / rows
    m.box(T, -w / 2, w / 2, 0.2, h, -0.04, 0.04, b=0)
    led = Mat("#101418", rough=0.3)
    led2 = Mat("#161b21", rough=0.3)
    for c in range(cols):
        for r in range(rows):
            x0 = -w / 2 + c * pw
            y0 = 0.2 + r * ph
            m.box(led if (c + r) % 2 == 0 else led2, x0 + 0.003, x0 + pw - 0.003, y0 + 0.003, y0 + ph - 0.003, 0.04, 0.05, b=0)
    for k in range(4):
        x = -w / 2 + w * (k + 0.5) / 4
        m.box(STEEL_DARK, x - 0.04, x + 0.04, 0, h - 0.1, -0.06, -0.04, b=0)
        m.rod(STEEL_DARK, (x, 0.02, -d / 2), (x, h * 0.5, -0.05), 0.025)
        m.box(STEEL_DARK, x - 0.05, x + 0.05, 0, 0.03, -d / 2, 0.05, b=0)
    m.box(BLACK, -w / 2, w / 2, 0, 0.2, -0.05, 0.05)


@model("touchdisplay", "infostele", "adstele")
def stele(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    if m.type == "touchdisplay":
        # Kiosk: a column with a tilted screen on top.
        m.box(T, -w / 2, w / 2, 0, 0.04, -d / 2, d / 2)
        m.box(T, -0.15, 0.15, 0.04, h - 0.45, -0.12, 0.08)
        g = box(w, 0.5, 0.06, m.bev(0.06)).rot("x", -25).move(0, h - 0.25, 0.02)
        m.add(T, g)
        s = box(w - 0.06, 0.44, 0.004, 0).move(0, 0, 0.031).rot("x", -25).move(0, h - 0.25, 0.02)
        m.add(SCREEN_ON, s)
        return
    # A slim tower with a portrait screen (info) or a printed front (advertising).
    m.box(T, -w / 2, w / 2, 0, 0.06, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.06, h, -d / 2 + 0.08, d / 2 - 0.08)
    if m.type == "infostele":
        m.box(SCREEN_ON, -w / 2 + 0.06, w / 2 - 0.06, h * 0.35, h - 0.08, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(BLACK, -w / 2 + 0.06, w / 2 - 0.06, h * 0.35 - 0.005, h - 0.075, d / 2 - 0.085, d / 2 - 0.08, b=0)
    else:
        m.box(Mat("#1976d2", rough=0.5), -w / 2 + 0.03, w / 2 - 0.03, h * 0.45, h - 0.05, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(Mat("#ffb300", rough=0.5), -w / 2 + 0.03, w / 2 - 0.03, h * 0.2, h * 0.42, d / 2 - 0.08, d / 2 - 0.075, b=0)
        m.box(LED_WARM, -w / 2 + 0.02, w / 2 - 0.02, h - 0.01, h + 0.0, -d / 2 + 0.08, d / 2 - 0.08, b=0) if False else None


@model("cameratripod")
def cameratripod(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    tripod(m, BLACK, w / 2 - 0.02, 1.0, h - 0.3)
    m.cyl(BLACK, 0, h - 0.32, 0, 0.05, 0.06)
    m.box(T, -0.07, 0.07, h - 0.26, h - 0.1, -0.22, 0.12)
    m.rod(BLACK, (0, h - 0.18, 0.12), (0, h - 0.18, 0.25), 0.05, r2=0.055, n=m.seg(10, 20))
    lens(m, 0, h - 0.18, 0.25, 0.045, mat=LENS_DARK)
    m.box(BLACK, 0.07, 0.09, h - 0.24, h - 0.14, -0.18, -0.06)
    m.box(BLACK, -0.03, 0.03, h - 0.1, h, -0.05, 0.1)
    m.rod(BLACK, (0.05, h - 0.3, -0.05), (0.1, h - 0.45, -0.4), 0.012)


@model("laptop")
def laptop(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.6)
    base_d = d * 0.98
    m.box(T, -w / 2, w / 2, 0, 0.018, -d / 2 + (d - base_d), d / 2)
    m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, 0.018, 0.02, -d / 2 + 0.03, d / 2 - 0.1, b=0)
    m.box(Mat("#8f949a", metal=0.6, rough=0.35), -0.05, 0.05, 0.018, 0.019, d / 2 - 0.08, d / 2 - 0.02, b=0)
    tilt = 15
    g = box(w, h - 0.02, 0.008, 0).move(0, (h - 0.02) / 2, 0).rot("x", -tilt).move(0, 0.014, -d / 2 + 0.01)
    m.add(T, g)
    s = box(w - 0.02, h - 0.045, 0.001, 0).move(0, (h - 0.02) / 2, 0.0045).rot("x", -tilt).move(0, 0.014, -d / 2 + 0.01)
    m.add(SCREEN_ON, s)


@model("tablet")
def tablet(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.4)
    m.box(T, -w / 2, w / 2, 0, h * 0.8, -d / 2, d / 2, b=min(0.004, m.bev(h)))
    m.box(SCREEN_ON, -w / 2 + 0.01, w / 2 - 0.01, h * 0.8, h, -d / 2 + 0.01, d / 2 - 0.01, b=0)
