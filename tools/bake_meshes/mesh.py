"""Triangle meshes with one normal per vertex, and the transforms the parts need."""

import math

from .vectors import add, cross, dot, mul, norm, sub


class Geo:
    """Triangles with one normal per vertex; faces are oriented by their vertex normals."""

    __slots__ = ("p", "n", "i")

    def __init__(self):
        self.p, self.n, self.i = [], [], []

    def vert(self, p, n):
        self.p.append((float(p[0]), float(p[1]), float(p[2])))
        self.n.append(norm(n))
        return len(self.p) - 1

    def tri(self, a, b, c):
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        cr = cross(sub(pb, pa), sub(pc, pa))
        if dot(cr, cr) < 1e-22:
            return
        # Counter-clockwise seen from the side the normals point to.
        if dot(cr, add(add(self.n[a], self.n[b]), self.n[c])) < 0:
            b, c = c, b
        self.i.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def poly(self, pts, center=None, normal=None):
        """A flat convex polygon; its normal points away from center (or is given)."""
        if normal is None:
            nx = ny = nz = 0.0
            for k in range(len(pts)):
                a, b = pts[k], pts[(k + 1) % len(pts)]
                nx += (a[1] - b[1]) * (a[2] + b[2])
                ny += (a[2] - b[2]) * (a[0] + b[0])
                nz += (a[0] - b[0]) * (a[1] + b[1])
            normal = norm((nx, ny, nz))
            if center is not None:
                c = mul(pts[0], 0.0)
                for q in pts:
                    c = add(c, q)
                c = mul(c, 1.0 / len(pts))
                if dot(normal, sub(c, center)) < 0:
                    normal = mul(normal, -1.0)
        ids = [self.vert(q, normal) for q in pts]
        for k in range(1, len(ids) - 1):
            self.tri(ids[0], ids[k], ids[k + 1])
        return self

    def extend(self, other):
        off = len(self.p)
        self.p.extend(other.p)
        self.n.extend(other.n)
        self.i.extend((a + off, b + off, c + off) for a, b, c in other.i)
        return self

    def copy(self):
        g = Geo()
        g.p, g.n, g.i = list(self.p), list(self.n), list(self.i)
        return g

    def move(self, x=0.0, y=0.0, z=0.0):
        self.p = [(a + x, b + y, c + z) for a, b, c in self.p]
        return self

    def scale(self, sx, sy=None, sz=None):
        if sy is None:
            sy = sz = sx
        self.p = [(a * sx, b * sy, c * sz) for a, b, c in self.p]
        self.n = [norm((a / sx, b / sy, c / sz)) for a, b, c in self.n]
        if sx * sy * sz < 0:
            self.i = [(a, c, b) for a, b, c in self.i]
        return self

    def rot(self, axis, deg):
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        if axis == "x":
            f = lambda v: (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)
        elif axis == "y":
            f = lambda v: (v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c)
        else:
            f = lambda v: (v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2])
        self.p = [f(v) for v in self.p]
        self.n = [f(v) for v in self.n]
        return self

    def orient(self, d):
        """Turn the +y axis onto direction d."""
        d = norm(d)
        if d[1] > 0.999999:
            return self
        if d[1] < -0.999999:
            return self.rot("x", 180)
        ax = norm(cross((0.0, 1.0, 0.0), d))
        ang = math.acos(max(-1.0, min(1.0, d[1])))
        c, s = math.cos(ang), math.sin(ang)

        def f(v):
            # Rodrigues' rotation about ax.
            return add(add(mul(v, c), mul(cross(ax, v), s)), mul(ax, dot(ax, v) * (1 - c)))
        self.p = [f(v) for v in self.p]
        self.n = [f(v) for v in self.n]
        return self

    def flipped(self):
        g = Geo()
        g.p = list(self.p)
        g.n = [mul(v, -1.0) for v in self.n]
        g.i = [(a, c, b) for a, b, c in self.i]
        return g

    def twosided(self):
        return self.extend(self.flipped())

    def bend(self, f):
        """Map positions by f; normals are recomputed from the mapped neighbourhood."""
        e = 1e-4
        newp, newn = [], []
        for p, n in zip(self.p, self.n):
            q = f(p)
            t1 = norm(cross(n, (1.0, 0.0, 0.0)) if abs(n[0]) < 0.9 else cross(n, (0.0, 1.0, 0.0)))
            t2 = cross(n, t1)
            a = sub(f(add(p, mul(t1, e))), q)
            b = sub(f(add(p, mul(t2, e))), q)
            nn = norm(cross(a, b))
            newp.append(q)
            newn.append(nn)
        self.p, self.n = newp, newn
        return self
