"""Building blocks several families share: legs, cushions, wheels, lenses, counters, pallets."""

import math

from ..vectors import lerp
from ..outlines import rrect
from ..shapes import extrude, lathe
from ..materials import BLACK, BLACK_MATT, CHROME, LENS, Mat, RIM, STEEL_DARK, TYRE, WOOD_DARK


def arcband(r_out, r_in, a0, a1, n):
    """Outline of a ring sector in (x, z) around the origin, angles in degrees from +x toward -z."""
    outer = [(r_out * math.cos(math.radians(a0 + (a1 - a0) * k / n)), -r_out * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
             for k in range(n + 1)]
    inner = [(r_in * math.cos(math.radians(a0 + (a1 - a0) * k / n)), -r_in * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
             for k in range(n + 1)]
    return outer + inner[::-1]


def legs4(m, mat, x, z, y0, y1, r, square=False, splay=0.0):
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.rod(mat, (sx * (x + splay), y0, sz * (z + splay)), (sx * x, y1, sz * z), r, n=4 if square else None)


def cushion(m, mat, x0, x1, y0, y1, z0, z1, r=None):
    """An upholstered block: strongly rounded edges in studio, chamfered at work."""
    sx, sy, sz = x1 - x0, y1 - y0, z1 - z0
    if r is None:
        r = min(sx, sy, sz) * 0.22
    if m.studio:
        g = extrude(rrect(sx, sy, r, 4), -sz / 2, sz / 2, "z", smooth=50)
        g.move((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        return m.add(mat, g)
    return m.box(mat, x0, x1, y0, y1, z0, z1, b=min(r, 0.03))


def caster(m, x, z, r=0.025):
    m.sphere(BLACK, x, r, z, r, n=m.seg(6, 10))


def pallet(m, mat, w, h, d, y0=0.0):
    """Euro pallet: deck boards on blocks and stringers, long side along x."""
    b = h * 0.15
    top_t = 0.022
    n = 5
    for k in range(n):
        z = -d / 2 + 0.05 + (d - 0.1) * k / (n - 1)
        m.box(mat, -w / 2, w / 2, y0 + h - top_t, y0 + h, z - 0.05, z + 0.05, b=0)
    for sz in (-1, 0, 1):
        z = sz * (d / 2 - 0.05)
        m.box(mat, -w / 2, w / 2, y0 + h - top_t - 0.022, y0 + h - top_t, z - 0.05, z + 0.05, b=0)
        for sx in (-1, 0, 1):
            x = sx * (w / 2 - 0.07)
            m.box(mat, x - 0.07, x + 0.07, y0 + 0.022, y0 + h - top_t - 0.022, z - 0.05, z + 0.05, b=0)
        m.box(mat, -w / 2, w / 2, y0, y0 + 0.022, z - 0.05, z + 0.05, b=0)
    del b


def counter(m, T, w, h, d, top=None, overhang=0.05, plinth=0.08, rail=True, front_mat=None):
    """A counter body seen from the guest side (+z): front panel, top with overhang, recessed plinth."""
    top = top or WOOD_DARK
    front_mat = front_mat or T
    t = 0.04
    m.box(BLACK_MATT, -w / 2 + 0.03, w / 2 - 0.03, 0, plinth, -d / 2 + 0.03, d / 2 - overhang - 0.03)
    m.box(front_mat, -w / 2 + 0.01, w / 2 - 0.01, plinth, h - t, -d / 2 + 0.02, d / 2 - overhang)
    m.box(top, -w / 2, w / 2, h - t, h, -d / 2, d / 2)
    if rail:
        y = 0.2
        m.rod(CHROME, (-w / 2 + 0.08, y, d / 2 - overhang + 0.1), (w / 2 - 0.08, y, d / 2 - overhang + 0.1), 0.018, n=m.seg(8, 16))
        for sx in (-1, 1):
            m.rod(CHROME, (sx * (w / 2 - 0.12), y, d / 2 - overhang), (sx * (w / 2 - 0.12), y, d / 2 - overhang + 0.1), 0.012)


def handrail(m, mat, pts, r=0.022, post_r=0.02, every=1.2, post_h=0.9):
    """A handrail along a polyline of points at walking height, with posts down to the treads."""
    top = [(x, y + post_h, z) for x, y, z in pts]
    m.tube(mat, top, r)
    total = 0.0
    for a, b in zip(pts, pts[1:]):
        seglen = math.dist(a, b)
        k = max(1, int(round(seglen / every)))
        for i in range(k + (1 if b is pts[-1] else 0)):
            p = lerp(a, b, i / k)
            m.rod(mat, p, (p[0], p[1] + post_h, p[2]), post_r)
        total += seglen


def wheel(m, x, y, z, r, width, axis="z", rim=RIM, hub=True):
    """A tyre with a rim; the axle runs along axis."""
    n = m.seg(12, 28)
    rr = r * 0.62
    if m.studio:
        prof = [(rr, -width / 2), (r * 0.92, -width / 2), (r, -width / 2 + width * 0.2), (r, width / 2 - width * 0.2),
                (r * 0.92, width / 2), (rr, width / 2), (rr, -width / 2)]
        g = lathe(prof, n, smooth=50)
    else:
        g = lathe([(rr, -width / 2), (r, -width / 2), (r, width / 2), (rr, width / 2), (rr, -width / 2)], n)
    # The profile runs along y (the axle); turn it onto the given axis.
    g.rot("x", 90) if axis == "z" else g.rot("z", 90)
    m.add(TYRE, g.move(x, y, z))
    rim_g = lathe([(0, -width * 0.4), (rr, -width * 0.4), (rr, width * 0.4), (0, width * 0.4)], n)
    rim_g.rot("x", 90) if axis == "z" else rim_g.rot("z", 90)
    m.add(rim, rim_g.move(x, y, z))
    del hub


def trailer_chassis(m, length, width, deck, axles=1, drawbar=True, wheel_r=0.33):
    """Trailer running gear along x: frame, wheels under the middle, drawbar at -x."""
    for sz in (-1, 1):
        m.box(STEEL_DARK, -length / 2, length / 2, deck - 0.15, deck - 0.02, sz * (width / 2 - 0.2) - 0.04, sz * (width / 2 - 0.2) + 0.04)
    for k in range(axles):
        x = (k - (axles - 1) / 2) * 0.9
        for sz in (-1, 1):
            wheel(m, x, wheel_r, sz * (width / 2 - 0.12), wheel_r, 0.2)
            m.box(Mat("#5f6368", metal=0.5, rough=0.4), x - wheel_r - 0.05, x + wheel_r + 0.05, wheel_r * 2 + 0.02,
                  wheel_r * 2 + 0.05, sz * (width / 2 - 0.12) - 0.14, sz * (width / 2 - 0.12) + 0.14)
    if drawbar:
        x0 = -length / 2
        m.rod(STEEL_DARK, (x0, deck - 0.1, -width / 2 + 0.25), (x0 - 0.9, deck - 0.15, 0), 0.05, n=4)
        m.rod(STEEL_DARK, (x0, deck - 0.1, width / 2 - 0.25), (x0 - 0.9, deck - 0.15, 0), 0.05, n=4)
        m.rod(STEEL_DARK, (x0 - 0.9, deck - 0.15, 0), (x0 - 0.9, 0, 0), 0.03)
        m.cyl(BLACK, x0 - 0.9, 0, 0, 0.06, 0.05)


def lens(m, x, y, z, r, depth=0.01, mat=LENS, ring=BLACK):
    """A round front lens facing +z with a bezel ring."""
    m.rod(ring, (x, y, z - depth), (x, y, z + depth * 0.6), r * 1.12, n=m.seg(12, 28))
    m.rod(mat, (x, y, z), (x, y, z + depth), r, n=m.seg(12, 28))


def tripod(m, mat, r, spread_h, top, leg_r=0.012):
    """A tripod: three legs from the floor circle of radius r to a collar, a column to top."""
    for k in range(3):
        a = math.radians(90 + 120 * k)
        m.rod(mat, (r * math.cos(a), 0, r * math.sin(a)), (0, spread_h, 0), leg_r)
        m.rod(mat, (r * 0.5 * math.cos(a), spread_h * 0.45, r * 0.5 * math.sin(a)), (0, spread_h * 0.35, 0), leg_r * 0.7)
    m.cyl(mat, 0, spread_h - 0.1, 0, 0.025, 0.15)
    m.cyl(mat, 0, spread_h, 0, 0.016, top - spread_h)


def awning_stripes(m, x0, x1, y_top, y_bot, z_back, z_front, stripes, mat_a, mat_b):
    """A sloped striped awning from (y_top, z_back) down to (y_bot, z_front)."""
    n = stripes
    for k in range(n):
        a, b = x0 + (x1 - x0) * k / n, x0 + (x1 - x0) * (k + 1) / n
        poly = [(z_back, y_top), (z_front, y_bot), (z_front, y_bot - 0.02), (z_back, y_top - 0.02)]
        m.ext(mat_a if k % 2 == 0 else mat_b, poly, a, b, "x")
        # Scalloped valance.
        m.box(mat_a if k % 2 == 0 else mat_b, a, b, y_bot - 0.18, y_bot, z_front - 0.01, z_front, b=0)
