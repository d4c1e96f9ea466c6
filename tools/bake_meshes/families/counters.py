"""Models of bars, desks, stations and DJ booths built on a counter body."""

import math

from ..outlines import arc_pts
from ..shapes import box, extrude
from ..materials import (
    BLACK, BLACK_MATT, CHROME, DARK, GLASS, INOX, LED_WARM, LIGHT_GREY, Mat, SCREEN_ON, STEEL_DARK,
    WHITE)
from ..registry import model
from .common import arcband, counter, legs4


@model("bar")
def bar(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    counter(m, T, w, h, d, top=Mat("#6b5340", rough=0.45), overhang=0.08, plinth=0.1)
    # Work shelf behind the front.
    m.box(LIGHT_GREY, -w / 2 + 0.05, w / 2 - 0.05, 0.86, 0.89, -d / 2 - 0.0, -d / 2 + 0.01)
    if m.studio:
        m.box(LED_WARM, -w / 2 + 0.03, w / 2 - 0.03, h - 0.05, h - 0.04, d / 2 - 0.085, d / 2 - 0.07, b=0)


@model("beertapbar")
def beertapbar(m):
    T = m.T(rough=0.7)
    w, h, d = m.w, m.h, m.d
    counter(m, T, w, h - 0.45, d, top=Mat("#4a3428", rough=0.5), overhang=0.08)
    # Wooden cladding strips on the front.
    for k in range(int(w / 0.25)):
        x = -w / 2 + 0.12 + k * 0.25
        m.box(Mat("#5a3d2e", rough=0.8), x - 0.01, x + 0.01, 0.12, h - 0.5, d / 2 - 0.08, d / 2 - 0.07, b=0)
    y0 = h - 0.45
    for x in (-w / 4, w / 4):
        m.cyl(CHROME, x, y0, -0.05, 0.04, 0.3, n=m.seg(8, 16))
        m.rod(CHROME, (x - 0.18, y0 + 0.3, -0.05), (x + 0.18, y0 + 0.3, -0.05), 0.035, n=m.seg(8, 16))
        for k in range(3):
            xx = x - 0.14 + k * 0.14
            m.rod(CHROME, (xx, y0 + 0.28, -0.03), (xx, y0 + 0.22, 0.05), 0.01)
            m.cyl(BLACK, xx, y0 + 0.3, -0.05, 0.012, 0.15 if k != 1 else 0.12, n=m.seg(6, 8))
        m.box(INOX, x - 0.2, x + 0.2, y0, y0 + 0.01, 0.0, 0.14, b=0)


@model("ticketcounter")
def ticketcounter(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    body = h - 0.12
    counter(m, T, w, body, d, top=LIGHT_GREY, rail=False)
    # Low glass guard along the front edge and a cash screen behind it.
    m.box(GLASS, -w / 2 + 0.05, w / 2 - 0.05, body, h, d / 2 - 0.12, d / 2 - 0.11, b=0)
    for x in (-w / 4, w / 4):
        m.box(DARK, x - 0.03, x + 0.03, body, body + 0.05, -0.1, -0.04)
        g = box(0.3, 0.2, 0.02).rot("x", -15).move(x, body + 0.1 if body + 0.2 <= h else body + 0.07, -0.07)
        m.add(DARK, g)
    m.box(Mat("#ffb300", rough=0.5), -w / 2 + 0.1, w / 2 - 0.1, body - 0.2, body - 0.1, d / 2 - 0.05, d / 2 - 0.045, b=0)


@model("registrationdesk")
def registrationdesk(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    # Raised front panel with a lower work desk behind it.
    m.box(T, -w / 2, w / 2, 0.05, h - 0.03, d / 2 - 0.08, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.03, h, d / 2 - 0.3, d / 2)
    for sx in (-1, 1):
        m.box(T, sx * w / 2 - (0.04 if sx > 0 else 0), sx * w / 2 + (0.04 if sx < 0 else 0), 0.05, 0.75, -d / 2, d / 2 - 0.08)
    m.box(LIGHT_GREY, -w / 2, w / 2, 0.72, 0.75, -d / 2, d / 2 - 0.08)
    m.box(BLACK_MATT, -w / 2 + 0.02, w / 2 - 0.02, 0, 0.05, d / 2 - 0.07, d / 2 - 0.01)
    m.box(Mat("#1976d2", rough=0.5), -w / 2 + 0.1, w / 2 - 0.1, h - 0.3, h - 0.12, d / 2, d / 2 + 0.004, b=0)
    # A laptop on the desk.
    m.box(DARK, -0.17, 0.17, 0.75, 0.765, -0.1, 0.12)
    g = box(0.34, 0.22, 0.01).rot("x", 15).move(0, 0.87, -0.12)
    m.add(DARK, g)


@model("receptiondesk")
def receptiondesk(m):
    T = m.T(rough=0.45)
    w, h, d = m.w, m.h, m.d
    n = m.seg(8, 24)
    # Curved front made as a ring sector whose chord is the desk width.
    half = math.radians(50)
    R = (w / 2) / math.sin(half)
    zc = d / 2 - R
    out = arcband(R, R - 0.06, 90 - 50, 90 + 50, n)
    out = [(x, -z) for x, z in out]
    g = extrude(out, 0.06, h - 0.04, "y", smooth=30).move(0, 0, zc)
    m.add(T, g)
    top = arcband(R + 0.03, R - 0.34, 90 - 52, 90 + 52, n)
    top = [(x, -z) for x, z in top]
    m.add(WHITE, extrude(top, h - 0.04, h, "y", smooth=30).move(0, 0, zc))
    inner = arcband(R - 0.06, R - 0.7, 90 - 48, 90 + 48, n)
    inner = [(x, -z) for x, z in inner]
    m.add(LIGHT_GREY, extrude(inner, 0.72, 0.75, "y", smooth=30).move(0, 0, zc))
    plinth = arcband(R - 0.04, R - 0.1, 90 - 49, 90 + 49, n)
    plinth = [(x, -z) for x, z in plinth]
    m.add(BLACK_MATT, extrude(plinth, 0.0, 0.06, "y", smooth=30).move(0, 0, zc))
    if m.studio:
        led = arcband(R + 0.005, R - 0.01, 90 - 49, 90 + 49, n)
        led = [(x, -z) for x, z in led]
        m.add(LED_WARM, extrude(led, 0.055, 0.065, "y", smooth=30).move(0, 0, zc))


@model("drinkstation")
def drinkstation(m):
    T = m.T(rough=0.55)
    w, h, d = m.w, m.h, m.d
    top_y = 0.72
    m.box(T, -w / 2, w / 2, 0.04, top_y - 0.03, -d / 2, d / 2 - 0.02)
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, 0.04, -d / 2 + 0.03, d / 2 - 0.05)
    m.box(INOX, -w / 2, w / 2, top_y - 0.03, top_y, -d / 2, d / 2)
    for sx in (-1, 1):
        m.box(DARK, sx * w / 4 - 0.25, sx * w / 4 + 0.25, 0.15, top_y - 0.1, d / 2 - 0.02, d / 2 - 0.01, b=0)
    # Two drink dispensers and a stack of cups.
    for x in (-0.3, 0.05):
        m.cyl(GLASS, x, top_y + 0.02, -0.05, 0.09, h - top_y - 0.02, n=m.seg(10, 24))
        m.cyl(Mat("#f4a261", rough=0.3, opacity=0.85), x, top_y + 0.03, -0.05, 0.08, (h - top_y) * 0.6, n=m.seg(10, 24))
        m.cyl(BLACK, x, top_y, -0.05, 0.1, 0.02, n=m.seg(10, 24))
        m.box(BLACK, x - 0.015, x + 0.015, top_y + 0.02, top_y + 0.05, 0.03, 0.08, b=0)
    for k in range(3):
        m.cyl(WHITE, 0.35 + (k % 2) * 0.1, top_y, 0.0 - (k // 2) * 0.12, 0.04, 0.12, r2=0.045, n=m.seg(8, 16))


@model("buffetstation")
def buffetstation(m):
    T = m.T(rough=0.6)
    w, h, d = m.w, m.h, m.d
    top_y = h - 0.14
    counter(m, T, w, top_y, d, top=INOX, rail=False, overhang=0.02)
    # Chafing dishes with domed lids along the counter.
    for k in range(3):
        x = -w / 2 + w * (k + 0.5) / 3
        m.box(INOX, x - 0.26, x + 0.26, top_y, top_y + 0.04, -0.17, 0.17)
        g = extrude(arc_pts(0, 0, 0.1, 0, 180, m.seg(5, 12)), -0.25, 0.25, "x", smooth=40)
        g.scale(1, 1.0, 1.6).move(x, top_y + 0.04, 0)
        m.add(CHROME, g)
        m.box(BLACK, x - 0.04, x + 0.04, top_y + 0.135, top_y + 0.14, -0.01, 0.01, b=0)


@model("stainlesstable")
def stainlesstable(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.85, rough=0.3)
    m.box(T, -w / 2, w / 2, h - 0.14, h - 0.1, -d / 2, d / 2)
    m.box(T, -w / 2, w / 2, h - 0.14, h, -d / 2, -d / 2 + 0.02)
    legs4(m, INOX, w / 2 - 0.05, d / 2 - 0.05, 0, h - 0.14, 0.02, square=True)
    m.box(T, -w / 2 + 0.04, w / 2 - 0.04, 0.18, 0.2, -d / 2 + 0.04, d / 2 - 0.04)


@model("djbooth", "djtable")
def djbooth(m):
    T = m.T(rough=0.5)
    w, h, d = m.w, m.h, m.d
    booth = m.type == "djbooth"
    top_y = h - (0.12 if booth else 0.0)
    if booth:
        m.box(T, -w / 2, w / 2, 0, h, d / 2 - 0.06, d / 2)
        for sx in (-1, 1):
            m.box(T, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, h, -d / 2, d / 2 - 0.06)
        m.box(BLACK, -w / 2 + 0.06, w / 2 - 0.06, top_y - 0.04, top_y, -d / 2, d / 2 - 0.06)
        m.box(Mat("#7b1fa2", rough=0.3), -w / 2 + 0.05, w / 2 - 0.05, 0.05, 0.07, d / 2, d / 2 + 0.005, b=0)
        m.box(Mat("#7b1fa2", rough=0.3), -w / 2 + 0.05, w / 2 - 0.05, h - 0.07, h - 0.05, d / 2, d / 2 + 0.005, b=0)
    else:
        m.box(BLACK, -w / 2, w / 2, top_y - 0.04, top_y, -d / 2, d / 2)
        legs4(m, STEEL_DARK, w / 2 - 0.05, d / 2 - 0.05, 0, top_y - 0.04, 0.022, square=True)
        m.box(T, -w / 2, w / 2, 0.1, top_y - 0.04, d / 2 - 0.02, d / 2)
        if m.studio:
            for k in range(6):
                x = -w / 2 + w * (k + 0.5) / 6
                m.box(BLACK_MATT, x - 0.01, x + 0.01, 0.12, top_y - 0.08, d / 2, d / 2 + 0.004, b=0)
    if not booth:
        top_y -= 0.0
    # Two players and a mixer on top.
    y = top_y
    for x in (-0.42, 0.42):
        djdeck(m, x, y, 0.0)
    m.box(DARK, -0.18, 0.18, y, y + 0.09, -0.22, 0.2)
    for k in range(4):
        m.box(LIGHT_GREY, -0.12 + k * 0.08 - 0.005, -0.12 + k * 0.08 + 0.005, y + 0.09, y + 0.1, 0.0, 0.1, b=0)


def djdeck(m, x, y, z, w=0.32, d=0.42, h=0.11):
    m.box(BLACK, x - w / 2, x + w / 2, y, y + h, z - d / 2, z + d / 2)
    m.cyl(Mat("#3a3d40", metal=0.6, rough=0.35), x, y + h, z + 0.03, w * 0.36, 0.012, n=m.seg(12, 32))
    m.box(SCREEN_ON, x - w * 0.3, x + w * 0.3, y + h - 0.002, y + h + 0.006, z - d / 2 + 0.03, z - d / 2 + 0.12, b=0)
