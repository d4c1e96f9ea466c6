"""Models of pallets, containers, cases, carts, ramps and working vehicles."""

from ..mesh import Geo
from ..shapes import extrude, sphere
from ..materials import (
    ALU, BLACK, CHROME, DARK, GLASS_DARK, INOX, LIGHT_GREY, Mat, STEEL, STEEL_DARK, TYRE, WHITE,
    YELLOW)
from ..registry import model
from .common import caster, handrail, pallet, trailer_chassis, wheel


@model("europallet")
def europallet(m):
    pallet(m, m.T(rough=0.85), m.w, m.h, m.d)


@model("palletbox", "meshbox")
def palletbox(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6, metal=0.3 if m.type == "meshbox" else 0.0)
    if m.type == "palletbox":
        # Plastic box on integrated runners.
        for sz in (-1, 0, 1):
            m.box(T, -w / 2, w / 2, 0, 0.14, sz * (d / 2 - 0.06) - 0.06, sz * (d / 2 - 0.06) + 0.06)
        m.box(T, -w / 2, w / 2, 0.14, h, -d / 2, d / 2)
        for k in range(3):
            y = 0.25 + k * (h - 0.3) / 3
            m.box(T, -w / 2 - 0.008, w / 2 + 0.008, y, y + 0.03, -d / 2 - 0.008, d / 2 + 0.008)
        return
    # Mesh box: steel frame with wire mesh walls and feet.
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.04) - 0.04, sx * (w / 2 - 0.04) + 0.04, 0, 0.15, sz * (d / 2 - 0.04) - 0.04, sz * (d / 2 - 0.04) + 0.04)
            m.box(T, sx * (w / 2 - 0.02) - 0.02, sx * (w / 2 - 0.02) + 0.02, 0.15, h, sz * (d / 2 - 0.02) - 0.02, sz * (d / 2 - 0.02) + 0.02)
    m.box(T, -w / 2, w / 2, 0.12, 0.17, -d / 2, d / 2)
    m.box(Mat("#6f6f6f", metal=0.5, rough=0.5), -w / 2 + 0.02, w / 2 - 0.02, 0.17, 0.19, -d / 2 + 0.02, d / 2 - 0.02, b=0)
    mesh_walls(m, T, w, d, 0.17, h, spacing=0.1 if not m.studio else 0.05)


def mesh_walls(m, mat, w, d, y0, y1, spacing=0.1, r=0.003):
    """Wire mesh on the four sides of a box, with a top rim."""
    for sz in (-1, 1):
        z = sz * (d / 2 - 0.01)
        m.rod(mat, (-w / 2, y1 - 0.01, z), (w / 2, y1 - 0.01, z), 0.01, n=4)
        nx = int(w / spacing)
        for k in range(1, nx):
            x = -w / 2 + w * k / nx
            m.rod(mat, (x, y0, z), (x, y1, z), r, n=4, caps=False)
        ny = int((y1 - y0) / spacing)
        for k in range(1, ny):
            y = y0 + (y1 - y0) * k / ny
            m.rod(mat, (-w / 2, y, z), (w / 2, y, z), r, n=4, caps=False)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.01)
        m.rod(mat, (x, y1 - 0.01, -d / 2), (x, y1 - 0.01, d / 2), 0.01, n=4)
        nz = int(d / spacing)
        for k in range(1, nz):
            z = -d / 2 + d * k / nz
            m.rod(mat, (x, y0, z), (x, y1, z), r, n=4, caps=False)
        ny = int((y1 - y0) / spacing)
        for k in range(1, ny):
            y = y0 + (y1 - y0) * k / ny
            m.rod(mat, (x, y, -d / 2), (x, y, d / 2), r, n=4, caps=False)


@model("rollcontainer")
def rollcontainer(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.6, rough=0.4)
    m.box(T, -w / 2, w / 2, 0.1, 0.15, -d / 2, d / 2)
    for sx in (-1, 1):
        for sz in (-1, 1):
            caster(m, sx * (w / 2 - 0.06), sz * (d / 2 - 0.06), 0.05)
    # Mesh on the back and the two sides, open front; one shelf.
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.01)
        for sz in (-1, 1):
            m.rod(T, (x, 0.15, sz * (d / 2 - 0.01)), (x, h, sz * (d / 2 - 0.01)), 0.012)
        m.rod(T, (x, h - 0.01, -d / 2), (x, h - 0.01, d / 2), 0.01)
        for k in range(1, 8):
            z = -d / 2 + d * k / 8
            m.rod(T, (x, 0.15, z), (x, h, z), 0.004, n=4, caps=False)
        for k in range(1, 10):
            y = 0.15 + (h - 0.15) * k / 10
            m.rod(T, (x, y, -d / 2), (x, y, d / 2), 0.004, n=4, caps=False)
    for k in range(1, 8):
        x = -w / 2 + w * k / 8
        m.rod(T, (x, 0.15, -d / 2 + 0.01), (x, h, -d / 2 + 0.01), 0.004, n=4, caps=False)
    m.box(T, -w / 2, w / 2, h * 0.55, h * 0.55 + 0.02, -d / 2, d / 2)


@model("flightcase")
def flightcase(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.6)
    m.box(T, -w / 2 + 0.01, w / 2 - 0.01, 0.08, h - 0.01, -d / 2 + 0.01, d / 2 - 0.01)
    # Aluminium edge profiles and ball corners.
    e = 0.02
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(ALU, sx * (w / 2 - e / 2) - e / 2, sx * (w / 2 - e / 2) + e / 2, 0.08, h, sz * (d / 2 - e / 2) - e / 2, sz * (d / 2 - e / 2) + e / 2, b=0)
    for y in (0.08, h - e, h * 0.75):
        for sz in (-1, 1):
            m.box(ALU, -w / 2, w / 2, y, y + e, sz * (d / 2 - e / 2) - e / 2, sz * (d / 2 - e / 2) + e / 2, b=0)
        for sx in (-1, 1):
            m.box(ALU, sx * (w / 2 - e / 2) - e / 2, sx * (w / 2 - e / 2) + e / 2, y, y + e, -d / 2, d / 2, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.sphere(CHROME, sx * (w / 2 - 0.01), h - 0.01, sz * (d / 2 - 0.01), 0.025, n=m.seg(6, 10))
            caster(m, sx * (w / 2 - 0.08), sz * (d / 2 - 0.08), 0.04)
    for sx in (-1, 1):
        m.box(CHROME, sx * w / 2 - 0.01 * sx - 0.005, sx * w / 2 - 0.01 * sx + 0.005, h * 0.55, h * 0.65, -0.08, 0.08, b=0)
        m.box(CHROME, -0.2 + sx * 0.15, -0.16 + sx * 0.15, h * 0.72, h * 0.78, d / 2, d / 2 + 0.01, b=0)


@model("transportcart", "servingcart")
def cart(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.5 if m.type == "servingcart" else 0.2, rough=0.45)
    if m.type == "transportcart":
        m.box(T, -w / 2 + 0.02, w / 2 - 0.1, 0.15, 0.2, -d / 2, d / 2)
        for sx in (-1, 1):
            for sz in (-1, 1):
                caster(m, sx * (w / 2 - 0.15), sz * (d / 2 - 0.08), 0.06)
        m.tube(BLACK, [(w / 2 - 0.06, 0.2, -d / 2 + 0.03), (w / 2 - 0.03, h, -d / 2 + 0.03), (w / 2 - 0.03, h, d / 2 - 0.03),
                       (w / 2 - 0.06, 0.2, d / 2 - 0.03)], 0.015, round_=0.05)
        m.box(Mat("#2f2f2f", rough=0.9), -w / 2 + 0.03, w / 2 - 0.11, 0.2, 0.21, -d / 2 + 0.01, d / 2 - 0.01, b=0)
        return
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(INOX, (sx * (w / 2 - 0.05), 0.08, sz * (d / 2 - 0.03)), (sx * (w / 2 - 0.05), h - 0.05, sz * (d / 2 - 0.03)), 0.012)
            caster(m, sx * (w / 2 - 0.05), sz * (d / 2 - 0.03), 0.04)
    for y in (0.12, 0.45, h - 0.08):
        m.box(T, -w / 2 + 0.03, w / 2 - 0.03, y, y + 0.03, -d / 2 + 0.01, d / 2 - 0.01)
    for sx in (-1, 1):
        m.tube(INOX, [(sx * (w / 2 - 0.05), h - 0.05, -d / 2 + 0.03), (sx * (w / 2), h, -d / 2 + 0.06), (sx * (w / 2), h, d / 2 - 0.06),
                      (sx * (w / 2 - 0.05), h - 0.05, d / 2 - 0.03)], 0.01) if False else None
    m.tube(INOX, [(w / 2 - 0.05, h - 0.05, -d / 2 + 0.05), (w / 2, h, -d / 2 + 0.08), (w / 2, h, d / 2 - 0.08), (w / 2 - 0.05, h - 0.05, d / 2 - 0.05)],
           0.012, round_=0.03)
    for k in range(3):
        m.cyl(WHITE, -0.2 + k * 0.2, 0.48, 0, 0.11, 0.02, n=m.seg(10, 20))


@model("palletjack")
def palletjack(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    fork_l = w - 0.35
    for sz in (-1, 1):
        z = sz * 0.17
        m.box(T, -w / 2, -w / 2 + fork_l, 0.05, 0.085, z - 0.08, z + 0.08)
        m.rod(TYRE, (-w / 2 + 0.08, 0.035, z - 0.05), (-w / 2 + 0.08, 0.035, z + 0.05), 0.035, n=m.seg(8, 14))
    x0 = -w / 2 + fork_l
    m.box(T, x0 - 0.04, x0 + 0.1, 0.05, 0.35, -d / 2 + 0.05, d / 2 - 0.05)
    m.cyl(CHROME, x0 + 0.08, 0.1, 0, 0.04, 0.3)
    m.rod(TYRE, (x0 + 0.1, 0.08, -0.06), (x0 + 0.1, 0.08, 0.06), 0.08, n=m.seg(10, 18))
    # Tiller handle leaning back toward +x.
    top = (w / 2 - 0.08, h - 0.08, 0)
    m.rod(T, (x0 + 0.08, 0.4, 0), top, 0.02)
    m.tube(BLACK, [(top[0], top[1], -0.15), (top[0] + 0.06, top[1] + 0.08, -0.12), (top[0] + 0.06, top[1] + 0.08, 0.12),
                   (top[0], top[1], 0.15)], 0.015, round_=0.04)
    m.rod(T, (top[0], top[1], -0.15), (top[0], top[1], 0.15), 0.015)


@model("handtruck")
def handtruck(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.45)
    # Upright frame leaning back, toe plate at the front (+z), wheels at the back.
    for sx in (-1, 1):
        x = sx * 0.18
        m.tube(T, [(x, 0.02, d / 2 - 0.12), (x, h - 0.15, -d / 2 + 0.15), (x * 0.9, h, -d / 2 + 0.05)], 0.015)
        wheel(m, sx * (w / 2 - 0.05), 0.12, -d / 2 + 0.12, 0.12, 0.06, axis="x")
    for k in range(4):
        t = 0.2 + k * 0.2
        y = 0.02 + (h - 0.15 - 0.02) * t
        z = d / 2 - 0.12 - (d - 0.27) * t
        m.rod(T, (-0.18, y, z), (0.18, y, z), 0.01)
    m.box(STEEL, -0.2, 0.2, 0, 0.01, d / 2 - 0.2, d / 2)
    m.rod(STEEL_DARK, (-w / 2 + 0.05, 0.12, -d / 2 + 0.12), (w / 2 - 0.05, 0.12, -d / 2 + 0.12), 0.012)
    m.rod(BLACK, (-0.16, h - 0.005, -d / 2 + 0.05), (0.16, h - 0.005, -d / 2 + 0.05), 0.016)


@model("loadingramp")
def loadingramp(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8, metal=0.3)
    # Platform at the back, a ramp down toward +z.
    plat = d * 0.4
    m.box(T, -w / 2, w / 2, h - 0.1, h, -d / 2, -d / 2 + plat)
    poly = [(-d / 2 + plat, h), (d / 2, 0.0), (d / 2, 0.03), (-d / 2 + plat, h)]
    poly = [(-d / 2 + plat, h - 0.1), (-d / 2 + plat, h), (d / 2, 0.03), (d / 2, 0.0)]
    m.ext(T, poly, -w / 2 + 0.3, w / 2 - 0.3, "x")
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(STEEL_DARK, sx * (w / 2 - 0.1) - 0.06, sx * (w / 2 - 0.1) + 0.06, 0, h - 0.1, -d / 2 + 0.05 + (0 if sz < 0 else plat - 0.15),
                  -d / 2 + 0.17 + (0 if sz < 0 else plat - 0.15))
        handrail(m, YELLOW, [(sx * (w / 2 - 0.05), h, -d / 2 + 0.05), (sx * (w / 2 - 0.05), h, -d / 2 + plat)], post_h=1.0 - 0.0, every=0.8) if False else None
    m.box(YELLOW, -w / 2, w / 2, h - 0.1, h, -d / 2 + plat - 0.02, -d / 2 + plat, b=0)


@model("storagecontainer", "coldtrailer")
def container(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.55, metal=0.4)
    if m.type == "coldtrailer":
        body_y = 0.6
        trailer_chassis(m, w - 1.2, d, body_y, axles=1, wheel_r=0.3)
        m.box(T, -w / 2 + 1.0, w / 2, body_y, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
        m.box(LIGHT_GREY, -w / 2 + 1.0, w / 2, h - 0.05, h, -d / 2, d / 2)
        m.box(LIGHT_GREY, w / 2 - 0.9, w / 2 - 0.1, body_y + 0.1, h - 0.2, d / 2 - 0.02, d / 2, b=0)
        for y in (body_y + 0.5, h - 0.6):
            m.box(CHROME, w / 2 - 0.3, w / 2 - 0.15, y, y + 0.04, d / 2, d / 2 + 0.04, b=0)
        m.box(Mat("#37474f", rough=0.5), -w / 2 + 1.0, -w / 2 + 1.4, h - 0.7, h - 0.15, -0.4, 0.4) if False else None
        m.box(DARK, -w / 2 + 0.6, -w / 2 + 1.0, h - 0.75, h - 0.15, -0.5, 0.5)
        return
    # ISO container: corrugated walls, corner posts, doors at +x.
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, 0.05, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
    n = int(w / (0.3 if m.studio else 0.6))
    for sz in (-1, 1):
        for k in range(n):
            x = -w / 2 + 0.15 + (w - 0.3) * (k + 0.5) / n
            m.box(T, x - 0.07, x + 0.07, 0.12, h - 0.12, sz * (d / 2 - 0.01) - 0.01, sz * (d / 2 - 0.01) + 0.01, b=0)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(T, sx * (w / 2 - 0.08) - 0.08, sx * (w / 2 - 0.08) + 0.08, 0, h, sz * (d / 2 - 0.08) - 0.08, sz * (d / 2 - 0.08) + 0.08)
        for y in (0, h - 0.12):
            m.box(T, -w / 2, w / 2, y, y + 0.12, sx * (d / 2 - 0.06) - 0.06, sx * (d / 2 - 0.06) + 0.06)
    for sz in (-1, 1):
        for k in range(4):
            z = sz * (0.15 + k * 0.25)
            m.rod(STEEL, (w / 2 + 0.005, 0.15, z), (w / 2 + 0.005, h - 0.15, z), 0.015)
    m.box(Mat("#f2f2f2", rough=0.6), -w / 2 + 0.5, -w / 2 + 1.6, h - 0.6, h - 0.35, d / 2, d / 2 + 0.003, b=0)


def vehicle_body(m, mat, length, width, sections, y_shift=0.0, smooth=25):
    """A body from side-profile points (x, y) extruded across the width, edges chamfered in studio."""
    poly = sections
    g = extrude(poly, -width / 2, width / 2, "z", smooth=smooth)
    m.add(mat, g.move(0, y_shift, 0))
    del length


def car_glass(m, pts, z0, z1, mat=GLASS_DARK):
    m.ext(mat, pts, z0, z1, "z")


@model("forklift")
def forklift(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    # Forks toward +x, counterweight at -x.
    bx0, bx1 = -w / 2 + 0.1, w / 2 - 1.3
    m.box(T, bx0, bx1, 0.25, 1.0, -d / 2 + 0.1, d / 2 - 0.1)
    m.box(T, bx0 - 0.1, bx0 + 0.5, 0.2, 1.1, -d / 2 + 0.05, d / 2 - 0.05)
    m.box(BLACK, bx0 + 0.7, bx0 + 1.1, 1.0, 1.15, -0.25, 0.25)
    wheel(m, bx1 - 0.1, 0.3, -d / 2 + 0.15, 0.3, 0.22)
    wheel(m, bx1 - 0.1, 0.3, d / 2 - 0.15, 0.3, 0.22)
    wheel(m, bx0 + 0.35, 0.25, -d / 2 + 0.15, 0.25, 0.2)
    wheel(m, bx0 + 0.35, 0.25, d / 2 - 0.15, 0.25, 0.2)
    # Overhead guard.
    for x in (bx0 + 0.3, bx1 - 0.05):
        for sz in (-1, 1):
            m.rod(BLACK, (x, 1.0, sz * (d / 2 - 0.2)), (x + (0.1 if x > 0 else 0), h - 0.05, sz * (d / 2 - 0.2)), 0.03, n=4)
    m.box(BLACK, bx0 + 0.25, bx1 + 0.1, h - 0.08, h, -d / 2 + 0.15, d / 2 - 0.15)
    # Mast and forks.
    for sz in (-1, 1):
        m.box(STEEL_DARK, bx1 + 0.05, bx1 + 0.15, 0.1, h - 0.1, sz * 0.3 - 0.04, sz * 0.3 + 0.04)
        m.box(STEEL_DARK, bx1 + 0.15, bx1 + 0.22, 0.05, 0.6, sz * 0.25 - 0.05, sz * 0.25 + 0.05)
        m.box(STEEL_DARK, bx1 + 0.22, w / 2, 0.05, 0.1, sz * 0.25 - 0.05, sz * 0.25 + 0.05)
    m.box(STEEL_DARK, bx1 + 0.05, bx1 + 0.15, 0.9, 1.0, -0.34, 0.34)
    m.rod(BLACK, (bx0 + 0.9, 1.0, 0), (bx0 + 1.0, 1.25, 0), 0.015)
    m.torus(BLACK, bx0 + 1.0, 1.27, 0, 0.12, 0.012, axis="y", m=4)


@model("wheelloader")
def wheelloader(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    wr = 0.75
    for x in (-w / 2 + 1.5, 0.7):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.3), wr, 0.55, rim=Mat("#f2c230", rough=0.5))
    m.box(T, -w / 2 + 0.3, -0.2, 0.6, 1.7, -0.7, 0.7)
    m.box(T, -0.3, 1.3, 0.55, 1.3, -0.55, 0.55)
    # Cab.
    m.box(T, -1.4, -0.3, 1.7, h - 0.1, -0.6, 0.6)
    m.box(GLASS_DARK, -1.35, -0.35, 2.0, h - 0.2, -0.61, 0.61, b=0)
    m.box(T, -1.45, -0.25, h - 0.1, h, -0.65, 0.65)
    m.box(BLACK, -w / 2 + 0.3, -w / 2 + 0.6, 1.7, 2.2, -0.3, -0.1) if False else None
    m.cyl(BLACK, -w / 2 + 0.8, 1.7, -0.4, 0.07, 0.6)
    # Lift arms and bucket at +x.
    for sz in (-1, 1):
        m.rod(T, (0.6, 1.4, sz * 0.45), (w / 2 - 0.8, 0.9, sz * 0.45), 0.1, n=4)
    poly = [(w / 2 - 0.9, 0.3), (w / 2, 0.05), (w / 2, 0.15), (w / 2 - 0.3, 0.9), (w / 2 - 0.8, 1.3), (w / 2 - 0.95, 1.1)]
    m.ext(STEEL_DARK, poly, -d / 2, d / 2, "z")


@model("importedmodel")
def importedmodel(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    # A neutral stand-in: a faceted gem on a low plinth, clearly "some model".
    m.box(DARK, -w / 2, w / 2, 0, 0.08, -d / 2, d / 2)
    g = sphere(1.0, m.seg(6, 8))
    g.scale(w * 0.42, (h - 0.08) / 2, d * 0.42).move(0, 0.08 + (h - 0.08) / 2, 0)
    # Hard facets: recompute flat normals per triangle.
    flat = Geo()
    for a, b, c in g.i:
        flat.poly([g.p[a], g.p[b], g.p[c]], center=(0, 0.08 + (h - 0.08) / 2, 0))
    m.add(T, flat)
