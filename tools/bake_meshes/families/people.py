"""Models of people, alone and in groups, and of animals."""

import math

from ..shapes import box, cylinder, ellipsoid, lathe, sphere
from ..materials import ALU, BLACK, CHROME, HAIR, Mat, SHOES, SKIN, STEEL_DARK, TYRE, WHITE
from ..model import Model
from ..registry import model
from .common import wheel


def sub_model(m):
    sub = Model({"type": m.type, "w": m.w, "h": m.h, "d": m.d, "color": m.color}, m.studio)
    sub.rng = m.rng
    return sub


def place(m, sub, x=0.0, y=0.0, z=0.0, yaw=0.0, s=1.0):
    for mat in sub.order:
        g = sub.parts[mat]
        g.scale(s).rot("y", yaw).move(x, y, z)
        m.add(mat, g)


SHIRTS = ["#5c6bc0", "#26a69a", "#ef6c00", "#8d6e63", "#546e7a", "#c2185b"]
PANTS_COLS = ["#2d3440", "#3e4a5b", "#4e3b2f", "#1f1f22", "#5b6770", "#2f4f6f"]
HAIRS = ["#3a2a1f", "#1d1a18", "#7a5230", "#b48a5a", "#5b5b5b", "#2b1d14"]


def person(m, pose="stand", k=0, lod=1.0, shirt=None, extra=None):
    """A standing figure 1.75 m tall at the origin facing +z; k picks colours; returns the sub-model."""
    p = sub_model(m)
    T = shirt or m.T(rough=0.85)
    pants = Mat(PANTS_COLS[k % len(PANTS_COLS)], rough=0.85)
    hair = Mat(HAIRS[k % len(HAIRS)], rough=0.85)
    n = max(4, int(round(p.seg(6, 10) * lod)))
    hip_y = 0.92
    # Legs.
    legs = {
        "stand": [((-0.1, 0.07, 0.02), (-0.1, 0.48, 0.01), (-0.1, hip_y, 0)), ((0.1, 0.07, 0.02), (0.1, 0.48, 0.01), (0.1, hip_y, 0))],
        "walk": [((-0.1, 0.07, 0.2), (-0.1, 0.48, 0.1), (-0.1, hip_y, 0)), ((0.1, 0.09, -0.18), (0.1, 0.46, -0.06), (0.1, hip_y, 0))],
        "kneel": [((-0.1, 0.07, 0.38), (-0.1, 0.48, 0.34), (-0.1, 0.52, 0)), ((0.1, 0.08, -0.36), (0.1, 0.07, 0.06), (0.1, 0.52, 0))],
        "sit": [((-0.1, 0.07, 0.42), (-0.1, 0.48, 0.42), (-0.1, 0.5, 0)), ((0.1, 0.07, 0.42), (0.1, 0.48, 0.42), (0.1, 0.5, 0))],
    }[pose if pose in ("walk", "kneel", "sit") else "stand"]
    if pose in ("kneel", "sit"):
        hip_y = 0.52 if pose == "kneel" else 0.5
    for ankle, knee, hip in legs:
        p.tube(pants, [ankle, knee, hip], [0.05, 0.055, 0.08], n=n)
        shoe = box(0.1, 0.07, 0.24, p.bev(0.07)).move(ankle[0], 0.035, ankle[2] + 0.06)
        if pose == "kneel" and ankle[2] < 0:
            shoe = box(0.1, 0.07, 0.22, 0).rot("x", -70).move(ankle[0], 0.09, ankle[2] - 0.02)
        p.add(SHOES, shoe)
    dy = hip_y - 0.92
    p.add(pants, ellipsoid(0.17, 0.1, 0.11, n).move(0, hip_y, 0))
    prof = [(0, 0.9), (0.16, 0.9), (0.15, 1.1), (0.19, 1.32), (0.17, 1.42), (0.07, 1.46), (0, 1.46)]
    if lod < 0.7:
        prof = [(0, 0.9), (0.16, 0.9), (0.15, 1.1), (0.19, 1.35), (0.07, 1.46), (0, 1.46)]
    torso = lathe(prof, max(n + 2, 7), smooth=60)
    torso.scale(1, 1, 0.62).move(0, dy, 0)
    p.add(T, torso)
    if extra == "apron":
        p.add(WHITE, box(0.3, 0.6, 0.01, 0).move(0, 0.95 + dy, 0.12))
    p.cyl(SKIN, 0, 1.44 + dy, 0, 0.045, 0.09, n=n)
    p.add(SKIN, ellipsoid(0.085, 0.11, 0.1, n + 2).move(0, 1.62 + dy, 0.01))
    hair_g = sphere(1.0, n + 2, -10, 90).scale(0.094, 0.105, 0.1).move(0, 1.64 + dy, -0.012)
    p.add(hair, hair_g)
    # Arms by pose.
    sh = 1.38 + dy
    if pose in ("carry", "push", "kneel", "sit"):
        reach = {"carry": (1.12, 0.3), "push": (1.0, 0.42), "kneel": (0.85, 0.35), "sit": (0.75, 0.3)}[pose]
        arms = [((s * 0.2, sh, 0), (s * 0.22, sh - 0.24, 0.12), (s * 0.17, reach[0] + dy * 0, reach[1])) for s in (-1, 1)]
    elif pose == "suitcase":
        arms = [((-0.2, sh, 0), (-0.24, sh - 0.26, 0.0), (-0.25, sh - 0.52, 0.06)), ((0.2, sh, 0), (0.27, sh - 0.26, -0.02), (0.3, sh - 0.52, -0.05))]
    elif pose == "talk":
        arms = [((-0.2, sh, 0), (-0.24, sh - 0.26, 0.0), (-0.22, sh - 0.5, 0.06)), ((0.2, sh, 0), (0.25, sh - 0.25, 0.05), (0.18, sh - 0.3, 0.28))]
    else:
        arms = [((s * 0.2, sh, 0), (s * 0.24, sh - 0.26, 0.0), (s * 0.24, sh - 0.52, 0.06)) for s in (-1, 1)]
    for a, e, wr in arms:
        p.tube(T, [a, e, wr], [0.05, 0.045, 0.04], n=n)
        if lod >= 0.7:
            p.sphere(SKIN, wr[0], wr[1] - 0.03, wr[2], 0.04, 0.05, 0.035, n=n)
    if extra == "backpack":
        p.box(Mat("#37474f", rough=0.8), -0.15, 0.15, 1.0 + dy, 1.4 + dy, -0.3, -0.1, b=p.bev(0.1) * 2)
        for s in (-1, 1):
            p.tube(BLACK, [(s * 0.12, 1.4 + dy, -0.12), (s * 0.13, 1.43 + dy, 0.0), (s * 0.12, 1.3 + dy, 0.1)], 0.015, n=4)
    return p


def suitcase(m, x, z):
    m.box(Mat("#37474f", rough=0.5), x - 0.12, x + 0.12, 0.05, 0.65, z - 0.2, z + 0.2, b=m.bev(0.1) * 2)
    for sz in (-1, 1):
        m.rod(ALU, (x, 0.65, z + sz * 0.08), (x, 0.9, z + sz * 0.08), 0.008)
        wheel(m, x - 0.08, 0.03, z + sz * 0.15, 0.03, 0.02, axis="x")
    m.rod(BLACK, (x, 0.9, z - 0.08), (x, 0.9, z + 0.08), 0.012)


@model("person", "childperson", "counterstaff", "travelbackpack", "travelsuitcase", "techniciancarry", "techniciankneel")
def single_person(m):
    t = m.type
    if t == "travelsuitcase":
        p = person(m, "suitcase", k=1)
        place(m, p, x=-0.1)
        suitcase(m, 0.2, -0.12)
        return
    if t == "childperson":
        p = person(m, "stand", k=2)
        # A child: same figure, scaled, with a larger head ratio from a second, smaller scaling of the body.
        place(m, p, s=1.2 / 1.75)
        return
    if t == "techniciancarry":
        p = person(m, "carry", k=3)
        place(m, p)
        m.box(Mat("#b08a5a", rough=0.9), -0.2, 0.2, 1.0, 1.3, 0.2, 0.48, b=m.bev(0.2))
        return
    if t == "techniciankneel":
        p = person(m, "kneel", k=3)
        place(m, p)
        m.box(Mat("#c62828", rough=0.5), -0.2, 0.05, 0.0, 0.18, 0.15, 0.4, b=m.bev(0.1))
        return
    pose = "walk" if t == "travelbackpack" else "stand"
    p = person(m, pose, k=0 if t == "person" else 4, extra={"counterstaff": "apron", "travelbackpack": "backpack"}.get(t))
    place(m, p)


@model("talkpair", "talktrio", "queuefour", "queuesix")
def group(m):
    t = m.type
    w, d = m.w, m.d
    lod = 1.0 if t == "talkpair" else (0.8 if t == "talktrio" else 0.6)
    if t == "talkpair":
        for k, (x, yaw) in enumerate(((-0.3, 70), (0.3, -110))):
            place(m, person(m, "talk" if k == 0 else "stand", k=k, lod=lod), x=x, yaw=yaw)
        return
    if t == "talktrio":
        for k in range(3):
            a = math.radians(90 + 120 * k)
            x, z = 0.4 * math.cos(a), 0.35 * math.sin(a)
            yaw = math.degrees(math.atan2(-x, -z))
            place(m, person(m, "talk" if k == 1 else "stand", k=k, lod=lod), x=x, z=z, yaw=yaw)
        return
    count = 4 if t == "queuefour" else 6
    for k in range(count):
        x = -w / 2 + 0.35 + (w - 0.7) * k / (count - 1)
        place(m, person(m, "stand" if k % 3 else "walk", k=k, lod=lod), x=x, yaw=90 + m.rng.uniform(-8, 8))


@model("strollerperson")
def strollerperson(m):
    w, h, d = m.w, m.h, m.d
    place(m, person(m, "push", k=5), z=-d / 2 + 0.2)
    # Stroller in front: chassis, wheels, bassinet and canopy.
    T = m.T(rough=0.85)
    z0, z1 = -d / 2 + 0.7, d / 2 - 0.1
    for sx in (-1, 1):
        for z in (z0 + 0.05, z1 - 0.05):
            wheel(m, sx * 0.24, 0.12, z, 0.12, 0.04, axis="x")
        m.tube(STEEL_DARK, [(sx * 0.24, 0.12, z0 + 0.05), (sx * 0.22, 0.45, (z0 + z1) / 2), (sx * 0.24, 0.12, z1 - 0.05)], 0.012)
        m.rod(STEEL_DARK, (sx * 0.2, 0.55, z0 + 0.1), (sx * 0.2, 1.0, -d / 2 + 0.6), 0.012)
    m.rod(BLACK, (-0.2, 1.0, -d / 2 + 0.6), (0.2, 1.0, -d / 2 + 0.6), 0.018)
    m.box(T, -0.22, 0.22, 0.45, 0.72, z0 + 0.05, z1 - 0.05, b=m.bev(0.2) * 2)
    m.sphere(T, 0, 0.72, z0 + 0.12, 0.22, 0.28, 0.22, n=m.seg(8, 16), y0=0)


@model("wheelchairperson")
def wheelchairperson(m):
    w, h, d = m.w, m.h, m.d
    p = person(m, "sit", k=1)
    place(m, p, z=-0.1)
    # Chair: seat, back, big rear wheels, small front casters, footrest.
    m.box(BLACK, -0.22, 0.22, 0.46, 0.5, -0.3, 0.15)
    m.box(BLACK, -0.22, 0.22, 0.5, 0.95, -0.32, -0.28)
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.03)
        m.torus(TYRE, x, 0.3, -0.15, 0.28, 0.02, axis="x", m=m.seg(4, 6))
        m.torus(CHROME, x - sx * 0.03, 0.3, -0.15, 0.25, 0.008, axis="x", m=4)
        m.rod(STEEL_DARK, (x - sx * 0.04, 0.3, -0.15), (sx * 0.22, 0.3, -0.15), 0.012)
        wheel(m, sx * 0.2, 0.06, d / 2 - 0.35, 0.06, 0.03, axis="x")
        m.rod(STEEL_DARK, (sx * 0.2, 0.1, d / 2 - 0.35), (sx * 0.22, 0.46, 0.1), 0.012)
        m.rod(STEEL_DARK, (sx * 0.22, 0.5, -0.3), (sx * 0.22, 0.98, -0.34), 0.012)
    m.box(STEEL_DARK, -0.18, 0.18, 0.1, 0.12, 0.22, 0.4)


def quadruped(m, T, length, height, width, head_up=True, dog=False):
    """A four-legged animal along x, head at +x."""
    body_y = height * (0.6 if not dog else 0.55)
    bl = length * (0.33 if not dog else 0.38)
    bx = -length * (0.08 if not dog else 0.02)
    m.add(T, ellipsoid(bl, height * (0.17 if not dog else 0.18), width * 0.42, m.seg(10, 20)).move(bx, body_y, 0))
    leg_r = width * (0.11 if not dog else 0.12)
    for x in (bx + bl * 0.7, bx - bl * 0.75):
        for sz in (-1, 1):
            m.tube(T, [(x, body_y, sz * width * 0.22), (x + 0.02, body_y * 0.5, sz * width * 0.22), (x, 0.04, sz * width * 0.22)], [leg_r * 1.3, leg_r, leg_r * 0.8],
                   n=m.seg(5, 8))
            m.cyl(BLACK if not dog else T, x, 0, sz * width * 0.22, leg_r * 0.9, 0.05, n=m.seg(5, 8))
    # Neck rising forward, a long head angled down (horse) or a short snout (dog), ears, tail.
    nx = bx + bl * (0.65 if not dog else 0.8)
    if not dog:
        poll = (length / 2 - length * 0.16, height * 0.95, 0)
        muzzle = (length / 2 - 0.02, height * 0.68, 0)
        neck_r = [width * 0.34, width * 0.26, width * 0.2]
    else:
        poll = (length / 2 - length * 0.2, height * 0.9, 0)
        muzzle = (length / 2 - 0.005, height * 0.76, 0)
        neck_r = [width * 0.34, width * 0.3, width * 0.26]
    m.tube(T, [(nx, body_y + height * 0.04, 0), ((nx + poll[0]) / 2 + length * 0.02, (body_y + poll[1]) / 2 + height * 0.04, 0), poll], neck_r,
           n=m.seg(6, 10))
    head_r = [width * 0.24, width * 0.2, width * 0.13] if not dog else [width * 0.34, width * 0.22, width * 0.13]
    mid = ((poll[0] + muzzle[0]) / 2, (poll[1] + muzzle[1]) / 2, 0)
    m.tube(T, [poll, mid, muzzle], head_r, n=m.seg(6, 10))
    for sz in (-1, 1):
        ear = cylinder(width * (0.06 if not dog else 0.1), height * (0.08 if not dog else 0.09), m.seg(4, 6), r2=0.0)
        ear.rot("x", sz * 15).rot("z", 15 if not dog else 30).move(poll[0] - length * 0.01, poll[1] + head_r[0] * 0.6, sz * width * 0.12)
        m.add(T, ear)
        m.sphere(BLACK, mid[0], mid[1] + head_r[1] * 0.4, sz * head_r[1] * 0.85, width * 0.03, n=m.seg(4, 6))
    # Tail.
    tail = [(bx - bl, body_y + height * 0.05, 0), (bx - bl - length * 0.05, body_y - height * (0.15 if not dog else -0.1), 0),
            (-length / 2 + 0.01, body_y - height * (0.35 if not dog else -0.15), 0)]
    m.tube(HAIR if not dog else T, tail, [width * 0.08, width * 0.06, width * 0.03], n=m.seg(4, 6))
    if not dog:
        # Mane along the neck.
        m.tube(HAIR, [(nx, body_y + height * 0.2, 0), (poll[0] - length * 0.02, poll[1] + height * 0.04, 0)], width * 0.05, n=4)


@model("horse", "dog")
def animal(m):
    T = m.T(rough=0.8)
    quadruped(m, T, m.w, m.h, m.d, dog=m.type == "dog")
