"""One type's model under construction: parts placed in metres, grouped by material."""

import math
import random

from .vectors import dot, sub
from .mesh import Geo
from .shapes import box, cylinder, extrude, fillet, lathe, sphere, torus, tube
from .materials import Mat


class Model:
    """One type's model under construction, in metres at the catalogue size."""

    def __init__(self, entry, studio):
        self.type = entry["type"]
        self.w, self.h, self.d = float(entry["w"]), float(entry["h"]), float(entry["d"])
        self.color = entry["color"]
        self.studio = studio
        self.parts = {}
        self.order = []
        self.rng = random.Random("kovela-mesh:" + self.type)

    # quality helpers
    def seg(self, work, studio=None):
        if self.studio:
            return studio if studio is not None else work * 2
        return work

    def bev(self, *sizes):
        """Default chamfer: none at work quality, a small one at studio quality."""
        if not self.studio:
            return 0.0
        return min(0.012, 0.12 * min(sizes))

    def T(self, rough=0.6, metal=0.0, opacity=1.0):
        """A material taking the object's own colour."""
        return Mat(self.color, opacity=opacity, metal=metal, rough=rough, tint=True)

    def add(self, mat, g):
        if not g.i:
            return g
        if mat not in self.parts:
            self.parts[mat] = Geo()
            self.order.append(mat)
        self.parts[mat].extend(g)
        return g

    # placed parts
    def box(self, mat, x0, x1, y0, y1, z0, z1, b=None):
        sx, sy, sz = abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)
        if b is None:
            b = self.bev(sx, sy, sz)
        return self.add(mat, box(sx, sy, sz, b).move((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2))

    def cbox(self, mat, cx, cy, cz, sx, sy, sz, b=None):
        return self.box(mat, cx - sx / 2, cx + sx / 2, cy - sy / 2, cy + sy / 2, cz - sz / 2, cz + sz / 2, b)

    def cyl(self, mat, x, y0, z, r, h, n=None, r2=None, caps=True, bevel=None):
        n = n or self.seg(10, 24)
        if bevel is None:
            bevel = self.bev(r, h) if self.studio else 0.0
        return self.add(mat, cylinder(r, h, n, r2, caps, bevel).move(x, y0, z))

    def rod(self, mat, a, b, r, n=None, r2=None, caps=None):
        """Cylinder from point a to point b; thin rods drop their end caps at work quality."""
        n = n or self.seg(6, 12)
        d = sub(b, a)
        ln = math.sqrt(dot(d, d))
        if caps is None:
            # Ends of long thin rods are a few pixels; stubs (knobs, plugs) keep theirs.
            caps = self.studio or r >= 0.01 or ln < 10 * r
        if ln < 1e-9:
            return Geo()
        g = cylinder(r, ln, n, r2, caps)
        if n == 4:
            g.rot("y", 45)  # square tubes with faces along the axes
        g.orient(d).move(*a)
        return self.add(mat, g)

    def sphere(self, mat, cx, cy, cz, rx, ry=None, rz=None, n=None, y0=-90.0, y1=90.0):
        n = n or self.seg(10, 20)
        ry = rx if ry is None else ry
        rz = rx if rz is None else rz
        return self.add(mat, sphere(1.0, n, y0, y1).scale(rx, ry, rz).move(cx, cy, cz))

    def lathe(self, mat, prof, x=0.0, y=0.0, z=0.0, n=None, smooth=35.0):
        n = n or self.seg(12, 28)
        return self.add(mat, lathe(prof, n, smooth).move(x, y, z))

    def ext(self, mat, poly, t0, t1, axis="z", smooth=0.0):
        return self.add(mat, extrude(poly, t0, t1, axis, smooth))

    def tube(self, mat, pts, r, n=None, caps=None, closed=False, round_=None):
        n = n or self.seg(6, 12)
        if caps is None:
            caps = self.studio or (r if isinstance(r, (int, float)) else max(r)) >= 0.01
        if round_:
            pts = fillet(pts, round_, self.seg(2, 5))
        return self.add(mat, tube(pts, r, n, caps, closed))

    def torus(self, mat, cx, cy, cz, R, r, n=None, m=None, axis="y"):
        n = n or self.seg(14, 32)
        m = m or self.seg(6, 10)
        g = torus(R, r, n, m)
        if axis == "x":
            g.rot("z", 90)
        elif axis == "z":
            g.rot("x", 90)
        return self.add(mat, g.move(cx, cy, cz))

    def triangles(self):
        return sum(len(g.i) for g in self.parts.values())
