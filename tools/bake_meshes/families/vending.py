"""Models of vending stands, food trucks and carts."""

from ..shapes import box, extrude
from ..materials import (
    BLACK, CHROME, DARK, GLASS_DARK, INOX, Mat, STEEL, STEEL_DARK, WHITE, WOOD, WOOD_DARK)
from ..registry import model
from .common import trailer_chassis, wheel


@model("foodstand", "drinkstand", "coffeestand", "vendorhut")
def stand_booth(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    hut = m.type == "vendorhut"
    wood = Mat("#9c7a5b", rough=0.8) if hut else T
    counter_h = 1.05
    # Back and side walls, a counter along the front, posts, a roof.
    m.box(wood, -w / 2, w / 2, 0, h - 0.35, -d / 2, -d / 2 + 0.06)
    for sx in (-1, 1):
        m.box(wood, sx * (w / 2 - 0.03) - 0.03, sx * (w / 2 - 0.03) + 0.03, 0, h - 0.35, -d / 2, d / 2 - 0.15)
    m.box(T, -w / 2, w / 2, 0, counter_h - 0.05, d / 2 - 0.55, d / 2 - 0.45)
    m.box(Mat("#e0d7c6", rough=0.6) if not hut else WOOD_DARK, -w / 2, w / 2, counter_h - 0.05, counter_h, d / 2 - 0.6, d / 2 - 0.25)
    for sx in (-1, 1):
        m.box(wood, sx * (w / 2 - 0.05) - 0.05, sx * (w / 2 - 0.05) + 0.05, 0, h - 0.35, d / 2 - 0.5, d / 2 - 0.4)
    if hut:
        # Pitched roof over the hut, gable to the front.
        poly = [(-w / 2 - 0.0, h - 0.4), (w / 2, h - 0.4), (0, h)]
        poly = [(-w / 2, h - 0.45), (w / 2, h - 0.45), (w / 2, h - 0.4), (0, h), (-w / 2, h - 0.4)]
        m.ext(Mat("#5d4037", rough=0.8), poly, -d / 2, d / 2, "z")
        for k in range(int(w / 0.2)):
            x = -w / 2 + 0.1 + k * 0.2
            m.box(WOOD_DARK, x - 0.005, x + 0.005, 0.05, h - 0.5, -d / 2 - 0.004, -d / 2, b=0)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.2, h - 0.7, h - 0.5, d / 2 - 0.01, d / 2, b=0)
    else:
        m.box(T, -w / 2, w / 2, h - 0.35, h - 0.05, -d / 2, d / 2 - 0.1)
        m.box(WHITE, -w / 2 + 0.2, w / 2 - 0.2, h - 0.3, h - 0.1, d / 2 - 0.1, d / 2 - 0.09, b=0)
        m.box(T, -w / 2 - 0.02, w / 2 + 0.02, h - 0.05, h, -d / 2 - 0.02, d / 2 - 0.08)
        if m.type == "coffeestand":
            m.box(INOX, -0.4, 0.2, counter_h, counter_h + 0.4, d / 2 - 0.58, d / 2 - 0.35)
        elif m.type == "drinkstand":
            for k in range(3):
                m.cyl(CHROME, -0.6 + k * 0.6, counter_h, d / 2 - 0.45, 0.04, 0.35)
        else:
            m.box(INOX, -w / 2 + 0.3, w / 2 - 0.3, 0.9, 0.95, -d / 2 + 0.1, -d / 2 + 0.6)
            m.box(INOX, -w / 2 + 0.3, -w / 2 + 1.1, 0.95, 1.05, -d / 2 + 0.15, -d / 2 + 0.55)
    # Goods shelf at the back.
    m.box(WOOD_DARK, -w / 2 + 0.1, w / 2 - 0.1, 1.5, 1.53, -d / 2 + 0.06, -d / 2 + 0.35)


def van_shape(m, mat, length, height, width, nose=0.8, hood=0.45, cab_slope=0.35, y0=0.25, rear=0.05):
    """A van body seen from its side (+z), nose at +x: bumper line, hood, windscreen, roof."""
    x0, x1 = -length / 2, length / 2
    poly = [(x0, y0), (x1, y0), (x1, y0 + hood), (x1 - nose * 0.45, y0 + hood + 0.12), (x1 - nose, height - 0.05),
            (x1 - nose - 0.1, height), (x0 + 0.05, height), (x0, height - 0.05)]
    g = extrude(poly, -width / 2, width / 2, "z", smooth=20)
    m.add(mat, g)
    del cab_slope, rear


@model("foodtruck", "foodtrailer", "apecart", "beercart")
def foodtruck(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    if m.type == "foodtruck":
        wr = 0.4
        van_shape(m, T, w, h, d, nose=1.0, hood=0.75, y0=0.35)
        for x in (-w / 2 + 1.2, w / 2 - 1.0):
            for sz in (-1, 1):
                wheel(m, x, wr, sz * (d / 2 - 0.15), wr, 0.26)
        m.box(BLACK, -w / 2 - 0.0, w / 2, 0.25, 0.45, -d / 2 + 0.05, d / 2 - 0.05)
        # Windscreen and the serving hatch on the +z side with its flap up.
        m.add(GLASS_DARK, extrude([(w / 2 - 0.55, 1.25), (w / 2 - 1.0, h - 0.1), (w / 2 - 1.05, h - 0.1), (w / 2 - 0.6, 1.25)], -d / 2 + 0.1,
                                   d / 2 - 0.1, "z"))
        m.box(GLASS_DARK, w / 2 - 1.5, w / 2 - 1.05, 1.25, h - 0.3, d / 2, d / 2 + 0.005, b=0)
        hx0, hx1 = -w / 2 + 0.8, w / 2 - 1.9
        m.box(DARK, hx0, hx1, 1.2, h - 0.4, d / 2, d / 2 + 0.005, b=0)
        m.box(INOX, hx0, hx1, 1.15, 1.2, d / 2, d / 2 + 0.3)
        g = box(hx1 - hx0, 0.04, 0.9, 0).move(0, 0, 0.45).rot("x", -20).move((hx0 + hx1) / 2, h - 0.35, d / 2)
        m.add(T, g)
        return
    if m.type == "apecart":
        # Three-wheeler: small cab at +x, a box body with an open hatch.
        wr = 0.22
        wheel(m, w / 2 - 0.35, wr, 0, wr, 0.14)
        for sz in (-1, 1):
            wheel(m, -w / 2 + 0.6, wr, sz * (d / 2 - 0.12), wr, 0.14)
        m.box(STEEL_DARK, -w / 2, w / 2 - 0.3, 0.25, 0.35, -d / 2 + 0.1, d / 2 - 0.1)
        cab = [(w / 2 - 0.85, 0.35), (w / 2, 0.35), (w / 2, 0.9), (w / 2 - 0.25, h - 0.55), (w / 2 - 0.85, h - 0.5)]
        m.ext(T, cab, -d / 2 + 0.1, d / 2 - 0.1, "z", smooth=15)
        m.add(GLASS_DARK, extrude([(w / 2 - 0.03, 0.95), (w / 2 - 0.22, h - 0.6), (w / 2 - 0.26, h - 0.6), (w / 2 - 0.07, 0.95)], -d / 2 + 0.15,
                                   d / 2 - 0.15, "z"))
        m.box(T, -w / 2, w / 2 - 0.9, 0.35, h - 0.4, -d / 2, d / 2)
        m.box(DARK, -w / 2 + 0.15, w / 2 - 1.05, 1.0, h - 0.55, d / 2, d / 2 + 0.005, b=0)
        m.box(WOOD, -w / 2 + 0.1, w / 2 - 1.0, 0.95, 1.0, d / 2, d / 2 + 0.25)
        g = box(w - 1.1, 0.03, 0.6, 0).move(0, 0, 0.3).rot("x", -25).move(-0.45, h - 0.4, d / 2)
        m.add(Mat("#f5f5f5", rough=0.6), g)
        return
    # Trailers: a box body on a chassis, a drawbar at -x, a serving hatch on +z.
    beer = m.type == "beercart"
    body_y = 0.6
    trailer_chassis(m, w - 1.2, d * 0.9, body_y, axles=1 if not beer else 2)
    m.box(T, -w / 2 + 1.0, w / 2, body_y, h - 0.1, -d / 2, d / 2, b=0.04 if m.studio else 0.02)
    roof_mat = WHITE if not beer else Mat("#1b5e20", rough=0.5)
    m.box(roof_mat, -w / 2 + 0.95, w / 2 + 0.05, h - 0.1, h, -d / 2 - 0.03, d / 2 + 0.03)
    hx0, hx1 = -w / 2 + 1.3, w / 2 - 0.3
    m.box(DARK, hx0, hx1, body_y + 0.9, h - 0.4, d / 2, d / 2 + 0.005, b=0)
    m.box(INOX if not beer else WOOD_DARK, hx0, hx1, body_y + 0.85, body_y + 0.9, d / 2, d / 2 + 0.35)
    g = box(hx1 - hx0, 0.04, 0.8, 0).move(0, 0, 0.4).rot("x", -15).move((hx0 + hx1) / 2, h - 0.35, d / 2)
    m.add(T, g)
    if beer:
        for k in range(4):
            x = hx0 + 0.4 + k * (hx1 - hx0 - 0.8) / 3
            m.cyl(CHROME, x, body_y + 0.9, d / 2 + 0.15, 0.03, 0.3)
            m.rod(CHROME, (x, body_y + 1.18, d / 2 + 0.15), (x, body_y + 1.15, d / 2 + 0.25), 0.012)
    for sx in (-1, 1):
        m.rod(STEEL, (sx * (w / 2 - 0.3) + 0.3, body_y - 0.15, d / 2 - 0.2), (sx * (w / 2 - 0.3) + 0.3, 0, d / 2 - 0.2), 0.03)
