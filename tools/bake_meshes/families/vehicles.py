"""Models of cars, vans, buses, a helicopter and bicycles; noses toward +x, sides facing +z."""

import math

from ..outlines import rrect
from ..shapes import box, ellipsoid
from ..materials import BLACK, CHROME, DARK, GLASS_DARK, Mat, RIM, SCREEN_ON, STEEL_DARK, TYRE
from ..registry import model
from .common import wheel


def car(m, kind):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3, metal=0.6)
    L = w
    wr = {"taxicar": 0.33, "limousine": 0.34, "estatecar": 0.33, "taxivan": 0.36, "cargovan": 0.38}[kind]
    belt = h * (0.55 if kind not in ("cargovan", "taxivan") else 0.5)
    y0 = 0.18
    body_w = d - 0.04
    # Lower body side profile.
    nose = L / 2
    tail = -L / 2
    low = [(tail, y0 + 0.1), (tail + 0.1, y0), (nose - 0.15, y0), (nose, y0 + 0.15), (nose, belt - 0.1), (nose - 0.25, belt),
           (tail + 0.1, belt), (tail, belt - 0.1)]
    m.ext(T, low, -body_w / 2, body_w / 2, "z", smooth=20)
    # Wheel arches darkened, wheels.
    ax = {"taxicar": 1.45, "limousine": 1.75, "estatecar": 1.4, "taxivan": 1.5, "cargovan": 1.8}[kind]
    for x in (nose - 0.95, tail + 0.95 if kind != "cargovan" else tail + 1.1):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.12), wr, 0.22)
    del ax
    # Greenhouse: glass band with roof and pillars; a taxi keeps room for its roof sign.
    roof = h - (0.12 if kind in ("taxicar", "taxivan") else 0.0)
    if kind in ("taxicar", "limousine"):
        ws_x, rear_x = nose - 1.3, tail + 0.9
        rf0, rf1 = ws_x - 0.6, rear_x + 0.5
    elif kind == "estatecar":
        ws_x, rear_x = nose - 1.3, tail + 0.15
        rf0, rf1 = ws_x - 0.6, rear_x + 0.1
    else:
        ws_x, rear_x = nose - 0.7, tail + 0.05
        rf0, rf1 = ws_x - 0.5, rear_x
    cabin_w = body_w - 0.12
    gl = [(rear_x, belt), (ws_x, belt), (rf0, roof - 0.04), (rf1, roof - 0.04)]
    m.ext(GLASS_DARK, gl, -cabin_w / 2, cabin_w / 2, "z")
    m.ext(T, [(rf1 - 0.02, roof - 0.05), (rf0 + 0.02, roof - 0.05), (rf0 - 0.02, roof), (rf1 + 0.02, roof)], -cabin_w / 2 - 0.01,
          cabin_w / 2 + 0.01, "z") if False else m.box(T, rf1, rf0, roof - 0.05, roof, -cabin_w / 2 - 0.01, cabin_w / 2 + 0.01)
    # B-pillars and door lines.
    mid = (ws_x + rear_x) / 2 if kind not in ("cargovan",) else ws_x - 0.6
    for x in ([mid] if kind not in ("limousine",) else [mid + 0.5, mid - 0.5]):
        m.ext(T, [(x - 0.05, belt), (x + 0.05, belt), (x + 0.05, roof - 0.04), (x - 0.05, roof - 0.04)], -cabin_w / 2 - 0.005, cabin_w / 2 + 0.005, "z")
    if kind == "cargovan":
        # Closed cargo box behind the cab.
        m.box(T, tail, ws_x - 0.7, belt - 0.02, roof - 0.04, -body_w / 2, body_w / 2)
    # Lights and bumpers.
    for sz in (-1, 1):
        m.box(Mat("#fff6d8", rough=0.2), nose - 0.02, nose + 0.005, belt - 0.22, belt - 0.12, sz * (body_w / 2 - 0.2) - 0.12, sz * (body_w / 2 - 0.2) + 0.12, b=0)
        m.box(Mat("#b71c1c", rough=0.3), tail - 0.005, tail + 0.02, belt - 0.22, belt - 0.12, sz * (body_w / 2 - 0.15) - 0.12, sz * (body_w / 2 - 0.15) + 0.12, b=0)
    m.box(BLACK, nose - 0.06, nose + 0.02, y0 + 0.05, y0 + 0.2, -body_w / 2 + 0.05, body_w / 2 - 0.05)
    m.box(BLACK, tail - 0.02, tail + 0.06, y0 + 0.05, y0 + 0.2, -body_w / 2 + 0.05, body_w / 2 - 0.05)
    for sz in (-1, 1):
        m.box(BLACK, ws_x - 0.05, ws_x + 0.05, belt, belt + 0.1, sz * (body_w / 2 + 0.0) - 0.06, sz * (body_w / 2) + 0.06) if kind != "cargovan" else None
    if kind in ("taxicar", "taxivan"):
        xm = (rf0 + rf1) / 2
        m.box(Mat("#f2d649", rough=0.4), xm - 0.08, xm + 0.08, roof, h, -0.3, 0.3)
        for sx in (-1, 1):
            m.box(BLACK, xm + sx * 0.08 - 0.002, xm + sx * 0.08 + 0.002, roof + 0.03, h - 0.03, -0.22, 0.22, b=0)
    return roof


@model("taxicar", "limousine", "estatecar", "taxivan", "cargovan")
def car_model(m):
    roof = car(m, m.type)
    if m.type in ("taxicar", "taxivan"):
        # The roof sign sits inside the height budget: shave it off the roof line.
        pass
    del roof


@model("citybus", "coachbus")
def bus(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.4)
    coach = m.type == "coachbus"
    wr = 0.5
    y0 = 0.3 if not coach else 0.45
    r = 0.25
    side = rrect(w, h - y0, r, m.seg(2, 5), 0, y0 + (h - y0) / 2)
    m.ext(T, side, -d / 2, d / 2, "z", smooth=30)
    # Window band, windscreen, doors.
    wy0, wy1 = (1.1, h - 0.35) if not coach else (1.8, h - 0.3)
    m.box(GLASS_DARK, -w / 2 + 0.6, w / 2 - 0.2, wy0, wy1, -d / 2 - 0.005, d / 2 + 0.005, b=0)
    m.box(GLASS_DARK, w / 2 - 0.02, w / 2 + 0.005, (0.9 if not coach else 1.3), h - 0.3, -d / 2 + 0.1, d / 2 - 0.1, b=0)
    pillars = 6 if not coach else 8
    for k in range(pillars):
        x = -w / 2 + 0.6 + (w - 0.8) * k / (pillars - 1)
        m.box(T, x - 0.05, x + 0.05, wy0, wy1, -d / 2 - 0.008, d / 2 + 0.008, b=0)
    doors = [w / 2 - 0.8, 0.0] if not coach else [w / 2 - 0.8, -0.5]
    if not coach:
        doors.append(-w / 2 + 2.8)
    for x in doors:
        m.box(GLASS_DARK, x - 0.55, x + 0.55, y0 + 0.05, h - 0.4, d / 2, d / 2 + 0.012, b=0)
        m.box(BLACK, x - 0.01, x + 0.01, y0 + 0.05, h - 0.4, d / 2 + 0.012, d / 2 + 0.016, b=0)
    for x in (w / 2 - 2.6, -w / 2 + 3.0) if not coach else (w / 2 - 2.8, -w / 2 + 3.2, -w / 2 + 4.6):
        for sz in (-1, 1):
            wheel(m, x, wr, sz * (d / 2 - 0.2), wr, 0.3)
    for sz in (-1, 1):
        m.box(Mat("#fff6d8", rough=0.2), w / 2, w / 2 + 0.005, 0.6, 0.8, sz * (d / 2 - 0.25) - 0.15, sz * (d / 2 - 0.25) + 0.15, b=0)
        m.box(Mat("#b71c1c", rough=0.3), -w / 2 - 0.005, -w / 2, 0.8, 1.2, sz * (d / 2 - 0.2) - 0.1, sz * (d / 2 - 0.2) + 0.1, b=0)
    m.box(SCREEN_ON if not coach else BLACK, w / 2 - 0.01, w / 2 + 0.004, h - 0.28, h - 0.1, -d / 2 + 0.3, d / 2 - 0.3, b=0)
    if coach:
        for k in range(4):
            x = -w / 2 + 1.5 + k * 1.6
            m.box(T, x - 0.7, x + 0.7, y0 + 0.1, 1.3, d / 2, d / 2 + 0.01, b=0)


@model("helicopter")
def helicopter(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.4, metal=0.4)
    # Fuselage toward +x, tail boom to -x, skids, a four-blade rotor.
    m.sphere(T, 1.8, 1.5, 0, 2.6, 1.1, 1.0, n=m.seg(12, 24))
    m.add(GLASS_DARK, ellipsoid(1.2, 0.8, 0.85, m.seg(10, 20)).move(3.4, 1.7, 0))
    m.rod(T, (-0.5, 1.8, 0), (-w / 2 + 0.6, 2.1, 0), 0.35, r2=0.15, n=m.seg(8, 16))
    m.ext(T, [(-w / 2 + 0.2, 2.0), (-w / 2 + 0.9, 2.0), (-w / 2 + 0.5, 3.0), (-w / 2, 3.0)], -0.05, 0.05, "z")
    m.ext(T, [(-w / 2 + 1.0, 2.05), (-w / 2 + 1.6, 2.05), (-w / 2 + 1.5, 2.15), (-w / 2 + 1.0, 2.15)], -0.8, 0.8, "z")
    g = box(0.12, 1.1, 0.02, 0).move(-w / 2 + 0.35, 2.4, 0.15)
    m.add(BLACK, g)
    m.add(BLACK, box(0.12, 1.1, 0.02, 0).rot("z", 90).move(-w / 2 + 0.35, 2.4, 0.15))
    for sz in (-1, 1):
        m.tube(STEEL_DARK, [(-0.2, 0.06, sz * 1.1), (3.6, 0.06, sz * 1.1), (3.9, 0.25, sz * 1.1)], 0.06)
        for x in (0.7, 2.8):
            m.rod(STEEL_DARK, (x, 0.06, sz * 1.1), (x, 0.8, sz * 0.6), 0.05)
    m.cyl(DARK, 1.6, 2.55, 0, 0.35, 0.4)
    m.cyl(BLACK, 1.6, 2.95, 0, 0.1, h - 3.0)
    for k in range(4):
        a = 90 * k + 45
        g = box(5.4, 0.05, 0.3, 0).move(2.7, 0, 0).rot("y", a).move(1.6, h - 0.05, 0)
        m.add(BLACK, g)


@model("bicycle", "ebike", "escooter")
def bike(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.35, metal=0.5)
    if m.type == "escooter":
        r = 0.1
        for x in (-w / 2 + r, w / 2 - r):
            wheel(m, x, r, 0, r, 0.05)
        m.box(T, -w / 2 + 0.2, w / 2 - 0.25, 0.08, 0.14, -0.08, 0.08)
        m.rod(T, (w / 2 - r, r, 0), (w / 2 - 0.2, h - 0.03, 0), 0.022)
        m.rod(BLACK, (w / 2 - 0.2, h - 0.03, -d / 2 + 0.02), (w / 2 - 0.2, h - 0.03, d / 2 - 0.02), 0.016)
        m.rod(T, (w / 2 - 0.3, 0.14, 0), (w / 2 - r, r, 0), 0.02)
        return
    r = 0.35
    rear, front = -w / 2 + r, w / 2 - r
    for x in (rear, front):
        m.torus(TYRE, x, r, 0, r - 0.02, 0.02, axis="z", m=m.seg(4, 6))
        m.torus(RIM, x, r, 0, r - 0.05, 0.008, axis="z", m=4)
        for k in range(m.seg(6, 12)):
            a = math.pi * k / m.seg(6, 12)
            m.rod(CHROME, (x - (r - 0.05) * math.cos(a), r - (r - 0.05) * math.sin(a), 0),
                  (x + (r - 0.05) * math.cos(a), r + (r - 0.05) * math.sin(a), 0), 0.0015, n=4)
    bb = (rear + 0.45, 0.3, 0)
    seat = (rear + 0.32, 0.78, 0)
    head = (front - 0.2, 0.85, 0)
    tr = 0.018
    m.rod(T, (rear, r, 0), bb, tr)
    m.rod(T, (rear, r, 0), seat, tr)
    m.rod(T, bb, seat, tr * 1.3)
    m.rod(T, bb, head, tr * 1.4)
    m.rod(T, seat, head, tr * 1.2)
    m.rod(T, head, (front, r, 0), tr * 1.1)
    m.rod(T, seat, (seat[0] - 0.03, h - 0.05, 0), 0.012)
    m.add(BLACK, ellipsoid(0.14, 0.03, 0.08, m.seg(6, 12)).move(seat[0] - 0.03, h - 0.03, 0))
    m.rod(T, head, (head[0] - 0.05, h - 0.08, 0), 0.015)
    m.rod(BLACK, (head[0] - 0.05, h - 0.08, -d / 2 + 0.02), (head[0] - 0.05, h - 0.08, d / 2 - 0.02), 0.012)
    m.cyl(BLACK, bb[0], 0.3 - 0.01, 0.02, 0.09, 0.01) if False else m.rod(BLACK, (bb[0], 0.3, -0.01), (bb[0], 0.3, 0.04), 0.09, n=m.seg(8, 16))
    if m.type == "ebike":
        m.box(Mat("#263238", rough=0.5), bb[0] + 0.05, bb[0] + 0.45, 0.38, 0.5, -0.04, 0.04) if False else \
            m.add(Mat("#263238", rough=0.5), box(0.4, 0.09, 0.08, m.bev(0.08)).rot("z", math.degrees(math.atan2(head[1] - bb[1], head[0] - bb[0]))).move(
                (bb[0] + head[0]) / 2, (bb[1] + head[1]) / 2 + 0.06, 0))
        m.cyl(BLACK, rear, r - 0.06, 0, 0.07, 0.12) if False else m.rod(BLACK, (rear, r, -0.04), (rear, r, 0.04), 0.07, n=m.seg(8, 14))
        m.box(BLACK, rear - 0.05, rear + 0.25, 0.72, 0.74, -0.08, 0.08)
