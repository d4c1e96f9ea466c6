"""Models of glasses, plates, cutlery and place settings."""

from ..shapes import ellipsoid
from ..materials import CHROME, Mat
from ..registry import model


@model("wineglass", "waterglass")
def glass(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.05, opacity=0.35)
    r = w / 2
    if m.type == "wineglass":
        prof = [(0, 0), (r * 0.8, 0), (r * 0.8, 0.003), (0.004, 0.01), (0.004, h * 0.45), (r * 0.6, h * 0.55), (r, h * 0.78), (r * 0.85, h),
                (r * 0.8, h), (r * 0.92, h * 0.78), (r * 0.55, h * 0.57), (0, h * 0.5)]
        m.lathe(T, prof, n=m.seg(10, 28), smooth=50)
        m.lathe(Mat("#8e1b2b", rough=0.1, opacity=0.85), [(0, h * 0.51), (r * 0.55, h * 0.58), (r * 0.85, h * 0.7), (0, h * 0.7)], n=m.seg(10, 28))
        return
    prof = [(0, 0), (r * 0.85, 0), (r, h), (r * 0.92, h), (r * 0.78, 0.01), (0, 0.01)]
    m.lathe(T, prof, n=m.seg(10, 28), smooth=50)
    m.lathe(Mat("#d6ecf5", rough=0.05, opacity=0.5), [(0, 0.012), (r * 0.79, 0.012), (r * 0.88, h * 0.7), (0, h * 0.7)], n=m.seg(10, 28))


def plate_lathe(r, h):
    return [(0, 0), (r * 0.55, 0), (r * 0.6, h * 0.4), (r * 0.62, h * 0.45), (r, h), (r * 0.98, h), (r * 0.6, h * 0.6), (0, h * 0.6)]


@model("dinnerplate")
def dinnerplate(m):
    T = m.T(rough=0.25)
    m.lathe(T, plate_lathe(m.w / 2, m.h), n=m.seg(16, 40))


@model("cutlery")
def cutlery(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(metal=0.9, rough=0.25)
    # Knife and fork side by side, handles toward +z.
    for x, kind in ((-w / 2 + 0.02, "fork"), (w / 2 - 0.02, "knife")):
        m.box(T, x - 0.008, x + 0.008, 0, h * 0.8, 0.0, d / 2, b=0)
        if kind == "knife":
            m.box(T, x - 0.01, x + 0.01, 0, h * 0.5, -d / 2, 0.0, b=0)
        else:
            m.box(T, x - 0.012, x + 0.012, 0, h * 0.5, -d / 2 + 0.05, 0.0, b=0)
            for k in range(4):
                xx = x - 0.01 + k * 0.0067
                m.box(T, xx - 0.0015, xx + 0.0015, 0, h * 0.5, -d / 2, -d / 2 + 0.05, b=0)
    m.box(T, -0.01, 0.01, 0, h, -d / 2 + 0.0, -d / 2 + 0.02, b=0) if False else None
    m.box(T, -0.008, 0.008, 0, h, 0.02, d / 2 - 0.02, b=0)
    m.add(T, ellipsoid(0.018, h * 0.5, 0.028, m.seg(8, 14)).move(0, h * 0.5, -d / 2 + 0.03))


@model("placesetting")
def placesetting(m):
    w, h, d = m.w, m.h, m.d
    T = m.T(rough=0.3)
    m.box(Mat("#e8e2d6", rough=0.9), -w / 2, w / 2, 0, 0.003, -d / 2, d / 2, b=0)
    m.lathe(T, plate_lathe(0.14, 0.025), 0, 0.003, 0.03, n=m.seg(16, 36))
    m.lathe(T, plate_lathe(0.1, 0.02), 0, 0.028, 0.03, n=m.seg(16, 36))
    for x in (-0.19, -0.17):
        m.box(CHROME, x - 0.006, x + 0.006, 0.003, 0.008, -0.07, 0.14)
    for x in (0.17, 0.19):
        m.box(CHROME, x - 0.006, x + 0.006, 0.003, 0.008, -0.07, 0.14)
    m.box(Mat("#b71c1c", rough=0.9), -0.04, 0.04, 0.048, 0.056, -0.04, 0.1)
    # Glasses behind, to the right.
    r = 0.035
    gl = Mat("#e3f2fd", rough=0.05, opacity=0.35)
    m.lathe(gl, [(0, 0), (r, 0), (r, 0.003), (0.004, 0.01), (0.004, 0.09), (r, 0.13), (r * 0.9, h), (0, h - 0.01)], 0.13, 0.003, -0.12, n=m.seg(8, 20))
    m.lathe(gl, [(0, 0), (0.03, 0), (0.034, 0.1), (0, 0.1)], 0.2, 0.003, -0.08, n=m.seg(8, 20))
