"""Models of generators, cable protectors and power distribution."""

from ..materials import BLACK, BLACK_MATT, GLASS, GLASS_DARK, LIGHT_GREY, Mat, STEEL_DARK, YELLOW
from ..registry import model


@model("generator")
def generator(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5, metal=0.2)
    m.box(STEEL_DARK, -w / 2, w / 2, 0, 0.15, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.02, w / 2 - 0.02, 0.15, h - 0.05, -d / 2 + 0.02, d / 2 - 0.02)
    m.box(T, -w / 2 + 0.05, w / 2 - 0.05, h - 0.05, h, -d / 2 + 0.05, d / 2 - 0.05)
    # Doors, louvres, the control panel, the exhaust and lifting eye.
    for k in range(3):
        x0 = -w / 2 + 0.1 + k * (w - 0.2) / 3
        m.box(T, x0 + 0.02, x0 + (w - 0.2) / 3 - 0.02, 0.25, h - 0.2, d / 2 - 0.02, d / 2, b=0.005 if m.studio else 0)
        m.box(BLACK, x0 + (w - 0.2) / 3 - 0.1, x0 + (w - 0.2) / 3 - 0.06, 1.0, 1.06, d / 2, d / 2 + 0.02, b=0)
    for k in range(6):
        y = 0.35 + k * 0.18
        m.box(BLACK_MATT, -w / 2 + 0.02, -w / 2 + 0.021 - 0.0, y, y + 0.1, -d / 2 + 0.15, d / 2 - 0.15, b=0) if False else \
            m.box(BLACK_MATT, -w / 2 + 0.01, -w / 2 + 0.02, y, y + 0.1, -d / 2 + 0.15, d / 2 - 0.15, b=0)
    m.box(GLASS_DARK, w / 2 - 0.7, w / 2 - 0.3, 1.1, 1.4, d / 2, d / 2 + 0.01, b=0)
    m.cyl(STEEL_DARK, w / 2 - 0.5, h - 0.05, -0.2, 0.06, 0.05)
    m.box(YELLOW, -0.4, 0.4, h - 0.2, h - 0.1, d / 2, d / 2 + 0.005, b=0) if False else None


@model("cablemat", "cablebridge")
def cable_protector(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.8)
    if m.type == "cablemat":
        # A flat rubber mat with a raised middle strip over the cables.
        poly = [(-d / 2, 0), (d / 2, 0), (d / 2, h * 0.4), (0.1, h * 0.4), (0.06, h), (-0.06, h), (-0.1, h * 0.4), (-d / 2, h * 0.4)]
        m.ext(T, poly, -w / 2, w / 2, "x")
        return
    # Cable bridge: a ramp profile across z with five channels, yellow lid, black ramps.
    poly_ramp = [(-d / 2, 0), (-d / 2 + 0.2, h), (d / 2 - 0.2, h), (d / 2, 0)]
    m.ext(BLACK_MATT, poly_ramp, -w / 2, w / 2, "x")
    m.box(T, -w / 2, w / 2, h - 0.003, h, -d / 2 + 0.2, d / 2 - 0.2, b=0)
    if m.studio:
        for k in range(8):
            z = -d / 2 + 0.03 + k * 0.02
            for s in (-1, 1):
                zz = s * z
                y = h * (d / 2 - abs(zz)) / 0.2
                m.box(BLACK, -w / 2 + 0.02, w / 2 - 0.02, y - 0.004, y, zz - 0.004, zz + 0.004, b=0) if False else None


@model("powerdistributor")
def powerdistributor(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.5)
    m.box(BLACK_MATT, -w / 2, w / 2, 0, 0.08, -d / 2, d / 2)
    m.box(T, -w / 2 + 0.01, w / 2 - 0.01, 0.08, h, -d / 2 + 0.01, d / 2 - 0.01)
    # CEE sockets in a row and a lid.
    for k in range(3):
        x = -w / 2 + 0.1 + k * (w - 0.2) / 2
        m.rod(Mat("#c62828" if k == 0 else "#1e88e5", rough=0.5), (x, 0.3, d / 2 - 0.01), (x, 0.3, d / 2 + 0.04), 0.035, n=m.seg(8, 14))
    m.box(GLASS, -w / 2 + 0.04, w / 2 - 0.04, 0.45, h - 0.05, d / 2 - 0.01, d / 2 + 0.01, b=0)
    m.box(LIGHT_GREY, -w / 2 + 0.06, w / 2 - 0.06, 0.5, h - 0.1, d / 2 - 0.012, d / 2 - 0.01, b=0)
    for k in range(6):
        m.box(BLACK, -w / 2 + 0.08 + k * 0.055, -w / 2 + 0.11 + k * 0.055, 0.6, 0.7, d / 2 - 0.01, d / 2, b=0)
    for sx in (-1, 1):
        m.box(BLACK, sx * (w / 2 - 0.02) - 0.015, sx * (w / 2 - 0.02) + 0.015, h - 0.08, h - 0.02, -0.1, 0.1)
