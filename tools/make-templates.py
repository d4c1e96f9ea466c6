#!/usr/bin/env python3
"""Generate Kovela's project templates from the object catalogue.

Usage (from any directory):

    python3 tools/make-templates.py            # check, then write the three files
    python3 tools/make-templates.py --check    # check only, write nothing
    python3 tools/make-templates.py --out DIR  # write into DIR instead

Reads resources/KovelaResources/catalog.json and writes, into the same folder:

  native-templates.json  the start project "kaffeebar" and the trade-fair campus
                         "messe-komplett" (floors 0, 1 and 2, "initialView" building)
  templates.json         the event templates: bankett-120, hochzeit, konzert, empfang,
                         konferenz, festival
  version.json           {"build": 1, "version": "0.1.0"}

Every object is made from the catalogue entry of its type, with the entry's name,
size, colour and layer, the way the editor's placement makes it. The few exceptions
are parametric objects: planning areas (stand areas, escape paths) get their size and
a label, trusses their length, stage decks their leg height and stage steps the
matching height.

The output is deterministic: each template draws its UUIDs from its own generator,
seeded with SEED and the template key, and the layouts themselves are fixed, so running
the script twice gives identical bytes. JSON is written with sorted keys, two-space indentation,
ensure_ascii=False and a trailing newline.

Before writing, every template is checked; on any finding the script prints it and
exits with status 1 without writing. The check covers what the project validation
demands (room sizes, contours, unique identifiers, object sizes, support cycles) and
the editor's geometric planning audit (every footprint inside the room contour, no
object above the ceiling of an indoor room, nothing raised without a support unless it
is a fixture, truss or fixed part, no overlaps except an object with its support or
members of one group), plus stricter rules of our own: supported objects sit exactly
where their support and offset put them, members of a group (a round table and its
chairs, a tent and what stands under it) do not really collide (round tables count as
circles), doorways and escape paths stay clear, objects keep their catalogue values,
and rooms on one floor do not overlap on the site.

Standard library only.
"""

import argparse
import json
import math
import random
import sys
import uuid
import zlib
from pathlib import Path

SEED = 20240917
ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources" / "KovelaResources"
VERSION = {"build": 1, "version": "0.1.0"}

# Types of the editor's sets (surfaces carry objects, lights are fixtures).
LIGHTS = set(
    "standspot batteryled floorlamp arclamp streetlamp stringwarm stringcold stringedison ledstrip "
    "ledbar ledpar fresnel profile mhspot mhwash mhbeam blinder strobe laser mobilefloodmast".split())
AUDIT_SKIP_OVERLAP = {"person", "floorzone", "escapepath", "restrictedzone", "cablepath", "rug", "roundrug"}
AUDIT_RAISED_OK = {"truss", "molton", "cameratripod", "hangingbanner"}
DOORS = {"door", "doubledoor", "autoslidingdoor", "exhibitiondoor", "archeddoor", "slidingdoor", "rollgate"}
# Flat floor markings: people may stand and walk on them; they never block a path.
FLAT = {"floorzone", "escapepath", "restrictedzone", "cablepath", "rug", "roundrug", "loungerug",
        "loungeruground", "redcarpet", "groundmarking", "parkingbay", "loadingzone", "taxistand",
        "crosswalk", "grasspatch", "gravelpatch", "cablemat"}
PEOPLE = {"person", "wheelchairperson", "strollerperson", "childperson", "travelsuitcase",
          "travelbackpack", "talkpair", "talktrio", "queuefour", "queuesix", "counterstaff",
          "techniciankneel", "techniciancarry"}
# Open structures: what stands under them (in the same group) is no collision.
HOLLOW = {"gazebo", "parasol", "stretchtent", "awning"}
ROUND = {"tableround", "standinground", "roundrug", "loungeruground", "circletruss"}

# Members a template may set beyond the catalogue entry, and the types whose size
# (and, for planning areas, name) may differ from the entry.
FREE_KEYS = {"x", "y", "z", "rot", "groupId", "seatNumber", "lightLevel", "lightColor", "beamAngle",
             "headPan", "headTilt", "spotTilt", "poleHeight", "legHeight", "upright", "length",
             "system", "shape", "fixed", "wall", "showLabel", "supportId", "supportOffset"}
SIZED = {"floorzone": {"w", "d", "name"}, "escapepath": {"w", "d", "name"},
         "restrictedzone": {"w", "d", "name"}, "truss": {"w", "h", "d"}, "stage": {"h"},
         "stagesteps": {"h", "d"}}
# Light colour of a fixture when nothing else is asked for (warm white, laser green, cool white).
WARM = {"standspot", "floorlamp", "arclamp", "streetlamp", "stringwarm", "stringedison", "fresnel",
        "profile", "blinder"}


def default_light_color(type_):
    return "#ffd49a" if type_ in WARM else "#80ff9a" if type_ == "laser" else "#c5e4ff"


def num(v):
    """Round to 0.1 mm / 0.0001 degree; integral values are written without a fraction."""
    r = round(float(v), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def load_catalog():
    entries = json.loads((RESOURCES / "catalog.json").read_text(encoding="utf-8"))
    return {e["type"]: e for e in entries}


CATALOG = load_catalog()


# --------------------------------------------------------------------------- model


class Plan:
    """One project document under construction."""

    def __init__(self, key, title):
        self.title = title
        self.rng = random.Random(SEED + zlib.crc32(key.encode("utf-8")))
        self.id = self.uuid()
        self.rooms = []
        self.extra = {}

    def uuid(self):
        return str(uuid.UUID(int=self.rng.getrandbits(128), version=4)).upper()

    def room(self, name, w, d, h, finish, color, x=0, z=0, rot=0, floor=None, shape=None,
             points=None, outdoor=False):
        r = Room(self, name, w, d, h, finish, color, x, z, rot, floor, shape, points, outdoor)
        self.rooms.append(r)
        return r

    def floor(self, index, rise=4.5):
        names = {0: "Erdgeschoss"}
        return {"id": self.uuid(), "index": index, "name": names.get(index, f"{index}. Obergeschoss"),
                "rise": rise}

    def state(self, active=None):
        active = active or self.rooms[0]
        rooms = [r.json() for r in self.rooms]
        doc = {
            "title": self.title,
            "schemaVersion": 1,
            "nativeProjectId": self.id,
            "activeRoomId": active.id,
            "rooms": rooms,
            "room": json.loads(json.dumps(active.json()["room"])),
            "items": json.loads(json.dumps(active.json()["items"])),
        }
        doc.update(self.extra)
        return doc


class Room:
    def __init__(self, plan, name, w, d, h, finish, color, x, z, rot, floor, shape, points, outdoor):
        self.plan = plan
        self.id = plan.uuid()
        self.name = name
        self.w, self.d, self.h = w, d, h
        self.data = {"w": num(w), "d": num(d), "h": num(h), "floorColor": color, "floorFinish": finish}
        if shape:
            self.data["shape"] = shape
        if points:
            self.data["points"] = [[num(px), num(pz)] for px, pz in points]
        if outdoor:
            self.data["outdoor"] = True
        self.position = {"x": num(x), "z": num(z), "rot": num(rot)}
        self.floor = floor
        self.items = []

    def group(self):
        return self.plan.uuid()

    def make(self, type_, **extra):
        e = CATALOG[type_]
        obj = {"id": self.plan.uuid(), "type": type_, "name": e["name"], "w": num(e["w"]), "h": num(e["h"]),
               "d": num(e["d"]), "color": e["color"], "x": 0, "y": 0, "z": 0, "rot": 0, "layer": e["layer"]}
        if type_ == "truss":
            obj.update({"system": "F34", "shape": "straight", "length": 2, "h": 0.29, "d": 0.29})
        if type_ == "stage":
            obj.update({"legHeight": 0.4, "h": 0.49})
        if type_ in LIGHTS:
            obj.update({"lightLevel": 0.8, "lightColor": default_light_color(type_)})
        allowed = SIZED.get(type_, set())
        for k, v in extra.items():
            if k in ("w", "h", "d", "name"):
                if k not in allowed:
                    raise ValueError(f"{type_}: {k} is the catalogue's")
            elif k not in FREE_KEYS:
                raise ValueError(f"{type_}: unexpected member {k}")
            obj[k] = num(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
        return obj

    def add(self, type_, x, z, rot=0, y=0, **extra):
        obj = self.make(type_, **extra)
        obj.update({"x": num(x), "y": num(y), "z": num(z), "rot": num(rot % 360)})
        self.items.append(obj)
        return obj

    def put(self, support, type_, ox=0.0, oz=0.0, orot=0.0, oy=0.0, **extra):
        """An object standing on `support`, offset in the support's own frame."""
        if support.get("groupId") and "groupId" not in extra:
            extra["groupId"] = support["groupId"]
        obj = self.make(type_, **extra)
        obj["supportId"] = support["id"]
        obj["supportOffset"] = {"x": num(ox), "y": num(oy), "z": num(oz), "rot": num(orot)}
        place_on_support(obj, support)
        self.items.append(obj)
        return obj

    def hang(self, truss, type_, ox=0.0, orot=0.0, **extra):
        """A fixture or speaker hanging under a truss (or under another hung object)."""
        e = CATALOG[type_]
        return self.put(truss, type_, ox, 0.0, orot, -(truss["h"] + e["h"]), **extra)

    def on_wall(self, type_, wall, along, y=0.0, **extra):
        """A door, window or gate snapped to a wall of the room's rectangle."""
        hw, hd = self.w / 2, self.d / 2
        x, z, rot = {"left": (-hw, along, 90), "right": (hw, along, 90),
                     "back": (along, -hd, 0), "front": (along, hd, 0)}[wall]
        return self.add(type_, x, z, rot, y, wall=wall, fixed=True, **extra)

    def door(self, type_, wall, along, sign=True):
        d = self.on_wall(type_, wall, along)
        if sign and type_ != "rollgate":
            self.exit_sign(wall, along, d["h"] + 0.15)
        return d

    def exit_sign(self, wall, along, y):
        hw, hd = self.w / 2, self.d / 2
        t = 0.011
        x, z, rot = {"left": (-hw + t, along, 90), "right": (hw - t, along, 270),
                     "back": (along, -hd + t, 0), "front": (along, hd - t, 180)}[wall]
        return self.add("exitsign", x, z, rot, y, fixed=True)

    def json(self):
        out = {"id": self.id, "name": self.name, "room": dict(self.data), "position": dict(self.position),
               "items": [dict(i) for i in self.items]}
        if self.floor is not None:
            out["floor"] = dict(self.floor)
        return out


def place_on_support(obj, s):
    """The editor's support placement: offset turned by the support, then moved to it."""
    off = obj.get("supportOffset", {})
    ox, oz = off.get("x", 0), off.get("z", 0)
    t = math.radians(s["rot"])
    obj["x"] = num(ox * math.cos(t) + oz * math.sin(t) + s["x"])
    obj["z"] = num(oz * math.cos(t) - ox * math.sin(t) + s["z"])
    obj["rot"] = num((s["rot"] + off.get("rot", 0)) % 360)
    obj["y"] = num(support_height(obj, s))


def support_height(obj, s):
    off = obj.get("supportOffset", {})
    if s["type"] == "subwoofer" and obj["type"] in ("speaker", "fullrange"):
        return s["y"] + s["h"] + obj.get("poleHeight", 1)
    return s["y"] + s["h"] + off.get("y", 0)


# --------------------------------------------------------------------------- layout helpers


def rotate(x, z, deg):
    t = math.radians(deg)
    return x * math.cos(t) + z * math.sin(t), z * math.cos(t) - x * math.sin(t)


def face_towards(dx, dz):
    """Rotation that turns an object's front (+z at rot 0) along (dx, dz)."""
    return math.degrees(math.atan2(dx, dz)) % 360


def light(room, type_, x, z, rot=0, y=0, level=0.8, color=None, **extra):
    if color:
        extra["lightColor"] = color
    return room.add(type_, x, z, rot, y, lightLevel=level, **extra)


def round_table(room, cx, cz, seats=10, chair="crossback", plates=True, centre="flowersmedium"):
    g = room.group()
    table = room.add("tableround", cx, cz, groupId=g)
    for i in range(seats):
        a = 2 * math.pi * i / seats
        dx, dz = math.sin(a), math.cos(a)
        rot = face_towards(-dx, -dz)
        room.add(chair, cx + 1.2 * dx, cz + 1.2 * dz, rot, groupId=g)
        if plates:
            room.put(table, "dinnerplate", 0.62 * dx, 0.62 * dz, rot)
    if centre:
        room.put(table, centre)
    return table


def long_table(room, x0, cz, tables, chair="crossback", centres=("flowerslow", "glasscandle")):
    """Banquet tables end to end along x from x0, two guests a side per table."""
    g = room.group()
    out = []
    for i in range(tables):
        tx = x0 + 0.9 + 1.8 * i
        t = room.add("banquet", tx, cz, groupId=g)
        out.append(t)
        for sx in (-0.45, 0.45):
            room.add(chair, tx + sx, cz - 0.67, 0, groupId=g)
            room.add(chair, tx + sx, cz + 0.67, 180, groupId=g)
            room.put(t, "placesetting", sx, -0.2, 0)
            room.put(t, "placesetting", sx, 0.2, 180)
        c = centres[i % len(centres)]
        room.put(t, c, 0, 0, 90 if c == "flowerslow" else 0)
    return out


def seat_block(room, rows, cols, cx, cz, gap=0.9, aisle=1.2, rot=180, type_="foldchair"):
    """Numbered rows as the seating tool makes them, centred on (cx, cz)."""
    g = room.group()
    for r in range(rows):
        for c in range(cols):
            side = -0.5 if c < cols // 2 else 0.5
            x = side * aisle + 0.58 * (c - (cols - 1) / 2)
            z = gap * (r - (rows - 1) / 2)
            if rot == 0:  # facing +z: row 1 is the one nearest the front (+z)
                z = -z
            room.add(type_, cx + x, cz + z, rot, groupId=g, seatNumber=f"{r + 1}-{c + 1}")
    return g


def deck_grid(room, x0, z0, cols, rows, leg=0.4):
    """Stage decks (2 m x 1 m) from the corner (x0, z0), cols along x, rows along z."""
    decks = {}
    for r in range(rows):
        for c in range(cols):
            extra = {} if leg == 0.4 else {"legHeight": leg, "h": leg + 0.09}
            decks[(c, r)] = room.add("stage", x0 + 1 + 2 * c, z0 + 0.5 + r, **extra)
    return decks


def truss_tower(room, x, z, height):
    plate = room.add("plate", x, z)
    return room.put(plate, "truss", w=0.29, h=height, d=0.29, length=height, upright=True)


def truss_span(room, x, z, length, y, rot=0):
    return room.add("truss", x, z, rot, y, w=length, length=length)


def escape(room, x, z, length, rot=0, width=1.2, name="Fluchtweg"):
    kw = {"w": length}
    if width != 1.2:
        kw["d"] = width
    if name != CATALOG["escapepath"]["name"]:
        kw["name"] = name
    return room.add("escapepath", x, z, rot, **kw)


def zone(room, x, z, w, d, name=None, rot=0):
    kw = {"w": w, "d": d}
    if name:
        kw["name"] = name
    return room.add("floorzone", x, z, rot, **kw)


def wall_run(room, axis, fixed, a, b, y=0):
    """Stand walls along x (axis 'x', at z = fixed) or z, from a to b, 2 m then 1 m modules."""
    out = []
    pos = a
    while b - pos > 1e-9:
        type_ = "exhibitionwall" if b - pos >= 2 - 1e-9 else "expowall"
        length = CATALOG[type_]["w"]
        c = pos + length / 2
        if axis == "x":
            out.append(room.add(type_, c, fixed, 0, y))
        else:
            out.append(room.add(type_, fixed, c, 90, y))
        pos += length
    return out


# --------------------------------------------------------------------------- templates


def kaffeebar():
    p = Plan("kaffeebar", "Kaffeebar Lindenhof")
    r = p.room("Kaffeebar", 14, 10, 3.4, "wood", "#a7825c")
    # back bar along the back wall, then the work aisle, then the counter
    x = -6.9
    for t in ("fridge", "sideboardwide", "dishwasher", "mobilesink", "glassfridge", "sideboard"):
        e = CATALOG[t]
        r.add(t, x + e["w"] / 2, -5 + e["d"] / 2 + 0.02)
        x += e["w"]
    bars = [r.add("bar", -5.8 + 2 * i, -3.1) for i in range(3)]
    r.put(bars[1], "espresso", 0.3, -0.02, 180)
    r.put(bars[1], "grinder", -0.35, 0.05, 180)
    r.put(bars[2], "tablet", 0.4, 0.1, 0)
    r.put(bars[0], "drinkdispenser", -0.6, 0)
    r.put(bars[0], "drinkdispenser", -0.25, 0)
    r.put(bars[0], "flowerwhite", 0.55, 0)
    r.add("counterstaff", -4.6, -3.95)
    r.add("counterstaff", -2.0, -3.95)
    for i in range(5):
        r.add("industrialhigh", -6.2 + 1.0 * i, -2.35, 180)
    # standing tables
    for i, (sx, sz) in enumerate([(-5.6, 0.0), (-3.8, 0.0), (-0.9, -0.6), (-5.4, 2.4)]):
        t = r.add("standinground", sx, sz)
        r.put(t, "glasscandle" if i % 2 == 0 else "flowerwild")
    # lounge in the back right corner
    r.add("rug", 4.2, -3.15)
    r.add("sofa3", 4.2, -4.5)
    ct = r.add("coffeetable", 4.2, -3.2)
    r.put(ct, "glasscandle", 0.25, 0)
    r.put(ct, "flowersmedium", -0.2, 0)
    r.add("armchair", 2.45, -3.2, 90)
    r.add("armchair", 5.95, -3.2, 270)
    r.add("sidetable", 6.55, -4.55)
    light(r, "floorlamp", 2.5, -4.55, level=0.7)
    # window tables along the front
    for tx in (1.3, 3.6, 5.9):
        t = r.add("tablesquare", tx, 3.4)
        r.put(t, "glasscandle")
        r.add("industriallow", tx - 0.7, 3.4, 90)
        r.add("industriallow", tx + 0.7, 3.4, 270)
    # communal high table in the middle
    ht = r.add("industrialbartable", 3.5, 0.2)
    r.put(ht, "flowerwild")
    for sx in (-0.3, 0.3):
        r.add("industrialhigh", 3.5 + sx, -0.35)
        r.add("industrialhigh", 3.5 + sx, 0.75, 180)
    # plants, service
    r.add("plantpalm", 6.2, 0.6)
    r.add("plantstrelitzia", -0.3, 4.45)
    r.add("plantsnake", -6.65, 1.2)
    r.add("coatrack", -6.6, 3.6, 90)
    r.add("trash", -4.1, 4.65)
    r.add("extinguisher", -6.8, -1.2)
    # doors, windows
    r.door("doubledoor", "front", -2.4)
    r.door("door", "right", -1.2)
    r.on_wall("panoramicwindow", "front", 3.9, 0.4)
    r.on_wall("panoramicwindow", "front", -5.5, 0.4)
    r.on_wall("window", "left", -1.2, 0.9)
    # light
    for lz in (-1.4, 1.4):
        light(r, "stringedison", 0, lz, y=2.9, level=0.7, color="#ffc878")
    for lx in (-5.2, -2.8):
        light(r, "ledstrip", lx, -2.79, y=0.12, level=0.5, color="#ffb347")
    escape(r, -2.4, 2.3, 3.4, rot=90, width=1.8)
    return p


# ---- trade-fair campus

EXHIBITORS = [
    "Nordlicht Akustik", "Bergmann Holzbau", "Sonnenfeld Solartechnik", "Kranich Logistik",
    "Weidenthal Möbelwerkstatt", "Hafenblick Reisen", "Grünwerk Gartenbau", "Lichtblick Optik",
    "Ostermann Stahlbau", "Falkenstein Küchen", "Blauquell Wassertechnik", "Auenland Käserei",
    "Tannhöfer Textil", "Mühlbach Druck", "Seewind Segelbedarf", "Rotbuche Spielwaren",
    "Feldmark Agrartechnik", "Silberdistel Kosmetik",
]


def booth(r, x0, x1, zf, zb, label, walls, variant):
    """A stand between x0 and x1, front line zf (aisle side) and back line zb.

    walls: which sides get walls: "back", "left" (at x0), "right" (at x1). Side walls
    are 2 m deep from the back wall."""
    w = x1 - x0
    depth = abs(zb - zf)
    s = 1 if zb < zf else -1           # +1: the stand opens towards +z
    rot = 0 if s == 1 else 180

    def at(u, v):                       # u along the front from x0, v depth from the front
        return x0 + u, zf - s * v

    cx, cz = at(w / 2, depth / 2)
    zone(r, cx, cz, w, depth, label)
    back = []
    if "back" in walls:
        back = wall_run(r, "x", zb, x0, x1)
    face = zb + s * 0.05
    for side, xs in (("left", x0), ("right", x1)):
        if side in walls:
            a, b = sorted((face, face + s * 2))
            wall_run(r, "z", xs, a, b)
    if back:
        r.put(back[len(back) // 2], "ledbar", orot=rot, lightLevel=0.9)
    # counter at the front, near the open corner
    desk = "receptiondesk" if w >= 5 else "registrationdesk"
    dw = CATALOG[desk]["w"]
    open_right = "right" not in walls
    ux = w - 0.4 - dw / 2 if open_right else 0.4 + dw / 2
    dx, dz = at(ux, 0.8)
    d = r.add(desk, dx, dz, rot)
    if variant % 2:
        r.put(d, "brochurerack", 0.5, 0)
    rx, rz = at(w - 0.6 if not open_right else 0.6, 0.35)
    r.add("rollup", rx, rz, rot)
    if variant % 3 == 0 and depth >= 3:
        tx, tz = at(w / 2 + (0.6 if not open_right else -0.6), depth - 1.25)
        t = r.add("tablesquare", tx, tz)
        r.put(t, "flowersmedium" if variant % 2 else "laptop")
        r.add("foldchair", tx - 0.65, tz, 90)
        r.add("foldchair", tx + 0.65, tz, 270)
    elif variant % 3 == 1:
        for k in range(3):
            px, pz = at(w / 2 - 1.0 + 1.0 * k, depth - 0.45)
            r.add("productplinth", px, pz, rot)
    else:
        sx, sz = at(w / 2, depth - 0.35)
        r.add("showcase", sx, sz, rot)
        qx, qz = at(w / 2 + 1.2, depth - 0.45)
        r.add("plantsnake", qx, qz)
    return d


def messe():
    p = Plan("messe-komplett", "Messe Auenfeld – Gesamtgelände")
    f0, f1, f2 = p.floor(0), p.floor(1), p.floor(2)
    f1b, f2b = dict(f1), dict(f2)

    # ---------------- Halle A: 40 x 30, stands in two bands, island and forum in the middle
    a = p.room("Halle A", 40, 30, 8, "concrete", "#cfcfc9", x=-20, z=0, floor=dict(f0))
    names = iter(EXHIBITORS)
    n = 0
    for zb, zf_n, zf_s in ((-9, -12, -6), (9, 6, 12)):
        # a band: two rows back to back along the back line zb
        for x0, x1, right_end in ((-17, -7, False), (-7, -1, True)):
            for zf in (zf_n, zf_s):
                n += 1
                walls = set() if right_end else {"right"}
                if zf == min(zf_n, zf_s):
                    walls.add("back")
                booth(a, x0, x1, zf, zb, f"Stand A{n:02d} · {next(names)}", walls, n)
    # east of the cross aisle: meeting cabins in the north band, a café in the south band
    zone(a, 8, -9, 10, 6, "Besprechungszone")
    for cx in (5.5, 10.5):
        a.add("meetingcabin", cx, -9.5)
    a.add("rollup", 8, -6.6)
    zone(a, 8, 9, 10, 6, "Café Halle A")
    a.add("coffeestand", 8, 11.0, 180)
    for tx in (5.2, 8.0, 10.8):
        t = a.add("standinground", tx, 7.6)
        a.put(t, "glasscandle")
    a.add("trash", 12.4, 11.4)
    # island stand
    zone(a, -9, 0, 12, 6, f"Inselstand A{n + 1:02d} · {next(names)}")
    a.add("storagecabin", -9, -1.9)
    a.add("videowall", -9, -1.25, 0)
    for sx in (-14.2, -3.8):
        d = a.add("receptiondesk", sx, 2.2, 0)
        a.put(d, "tablet", 0.6, 0)
    for k, px in enumerate((-13, -12, -6, -5)):
        pl = a.add("productplinth", px, -2.2)
        a.put(pl, "plantsmall" if k % 2 else "flowerwhite")
    for sx in (-11.2, -6.8):
        t = a.add("standingsquare", sx, 1.2)
        a.put(t, "glasscandle")
    a.add("plantpalm", -14.3, -2.2)
    a.add("plantpalm", -3.7, -2.2)
    for lx in (-12, -6):
        light(a, "ledbar", lx, -1.5, 0, y=3.2, level=0.9)
    # forum: small stage, lectern, rows, screen
    zone(a, 8, 0, 10, 6, "Forum Halle A")
    decks = deck_grid(a, 6, -3, 2, 2)
    a.put(decks[(1, 1)], "lectern", 0.4, 0)
    a.put(decks[(0, 1)], "micstand", -0.3, 0)
    a.add("screenstand", 4.8, -2.2)
    a.add("screenstand", 11.2, -2.2)
    seat_block(a, 2, 8, 8, 1.0, aisle=1.2)
    for sx in (4.6, 11.4):
        sub = a.add("subwoofer", sx, -0.6)
        a.put(sub, "fullrange", poleHeight=1.2)
    # entry zone by the doors to the foyer
    a.add("infostele", 15.5, -7.6, 270)
    a.add("infostele", 15.5, 7.6, 270)
    a.add("mapboard", 18.6, -9.5, 270)
    a.add("wayfinder", 15.5, 0)
    for tz in (-1.6, 1.6):
        a.add("trash", 19.6, tz)
    # building
    for wz in (-4.5, 4.5):
        a.door("autoslidingdoor", "right", wz)
    a.door("rollgate", "back", -9)
    a.door("doubledoor", "left", -4.5)
    a.door("doubledoor", "left", 4.5)
    a.door("doubledoor", "front", -10)
    a.door("doubledoor", "front", 8)
    for ex, ez in ((-19.8, -13.5), (-19.8, 13.5), (19.8, -13.5), (19.8, 13.5)):
        a.add("extinguisher", ex, ez)
    escape(a, 0, -4.5, 34, width=2.4, name="Rettungsweg Gang Nord")
    escape(a, 0, 4.5, 34, width=2.4, name="Rettungsweg Gang Süd")
    escape(a, 1, 0, 9, rot=90, width=2.4, name="Rettungsweg Quergang")
    escape(a, 0, 13.5, 34, width=2.4, name="Rettungsweg Außengang")

    # ---------------- Foyer: between the halls, under the congress floors
    fo = p.room("Foyer, Haupteingang", 20, 30, 4.2, "tiles", "#d6d2c8", x=10, z=0, floor=dict(f0))
    fo.door("autoslidingdoor", "front", -4)
    fo.door("autoslidingdoor", "front", 4)
    for wz in (-4.5, 4.5):
        fo.door("autoslidingdoor", "left", wz)
        fo.door("autoslidingdoor", "right", wz)
    fo.door("door", "back", -6)
    # ticketing at the front
    for tz in (12.0, 9.5):
        fo.add("ticketcounter", -8.5, tz, 90)
        fo.add("counterstaff", -9.5, tz, 90)
        fo.add("queue", -6.2, tz - 0.7, 0)
        fo.add("queue", -6.2, tz + 0.7, 0)
    # turnstile line with a wide lane in the middle for emergencies and wheelchairs
    for gx in (-4.6, -2.2, 2.2, 4.6):
        fo.add("entrygate", gx, 7.0)
    fo.add("ticketscanner", -3.4, 9.0)
    fo.add("ticketscanner", 3.4, 9.0)
    # information, cloakroom
    fo.add("infostand", 0, -0.5)
    fo.add("mapboard", -6.0, -1.0, 90)
    fo.add("mapboard", 6.0, -1.0, 270)
    fo.add("wayfinder", -7.5, -7.5)
    fo.add("wayfinder", 7.5, -7.5)
    for k in range(4):
        fo.add("coatrack", 3.5 + 1.6 * k, -13.9)
    cl = fo.add("receptiondesk", 5.9, -11.8)
    fo.put(cl, "tablet", 0.7, 0)
    fo.add("counterstaff", 5.9, -12.7, 0)
    for k in range(3):
        fo.add("lockers", 9.7, -10.3 + 0.95 * k, 270)
    # vertical access (same site position on every floor)
    fo.add("elevator", 8.6, 13.0)
    fo.add("stairs", 6.6, 12.4)
    # seating, plants, safety
    for bz in (-9.5, 0.5):
        fo.add("loungebench", -9.55, bz, 90)
    for px, pz in ((-9.2, 14.2), (9.2, 1.5), (-9.2, -14.2), (9.2, 10.5)):
        fo.add("plantpalm", px, pz)
    fo.add("aed", -9.9, -6.5, 90, 1.1, fixed=True)
    fo.add("firstaid", 9.925, -1.0, 270, 1.3, fixed=True)
    for ex, ez in ((-9.8, 12.8), (9.8, -1.5)):
        fo.add("extinguisher", ex, ez)
    for tx, tz in ((-6.5, 1.8), (6.5, 1.8), (-2.0, -13.8)):
        fo.add("trash", tx, tz)
    for bx in (-3.2, 3.2):
        fo.add("bannerstand", bx, -7.5)
    escape(fo, 0, 9.8, 10.4, rot=90, width=3.0, name="Rettungsweg Haupteingang")
    escape(fo, 0, 13.8, 10.4, width=2.4, name="Rettungsweg Ausgänge Vorplatz")
    escape(fo, 0, -4.5, 20, width=2.4, name="Rettungsweg Hallenverbindung Nord")

    # ---------------- Halle B: in build-up
    b = p.room("Halle B", 40, 30, 8, "concrete", "#cfcfc9", x=40, z=0, floor=dict(f0))
    for wz in (-4.5, 4.5):
        b.door("autoslidingdoor", "left", wz)
    b.door("rollgate", "back", 0)
    b.door("doubledoor", "front", -8)
    b.door("doubledoor", "front", 8)
    b.door("doubledoor", "right", 0)
    k = 0
    for zx in (-12, -3, 6):
        for zz in (-9, 9):
            k += 1
            zone(b, zx, zz, 6, 6, f"Stand B{k:02d} · Aufbau")
    b.add("meetingcabin", 16, -12.5)
    b.add("storagecabin", 12.8, -13.0)
    for k in range(3):
        pal = b.add("europallet", -6 + 1.4 * k, -2.2)
        b.put(pal, "meshbox")
    for k in range(2):
        pal = b.add("europallet", -6 + 1.4 * k, -0.8)
        b.put(pal, "palletbox")
    for k in range(4):
        b.add("flightcase", 4.0 + 0.9 * k, -2.0)
    b.add("rollcontainer", 8.2, -2.0)
    b.add("transportcart", 4.4, -0.8)
    b.add("forklift", -3.0, 2.0)
    b.add("palletjack", 1.5, 2.0)
    b.add("rack", 18.65, 6.0, 270)
    b.add("rack", 18.65, -6.0, 270)
    b.add("handtruck", 6.0, 1.8)
    b.add("powerdistributor", -19.6, -6, 90)
    b.add("cablepath", -17.0, -6.0, 0)
    b.add("techniciancarry", 2.5, -2.2, 90)
    b.add("techniciankneel", -12, -5.2, 180)
    for ex, ez in ((-19.8, -13.5), (-19.8, 13.5), (19.8, -13.5), (19.8, 13.5)):
        b.add("extinguisher", ex, ez)
    escape(b, 0, -4.5, 30, width=2.4, name="Rettungsweg Aufbaugasse")
    escape(b, 0, 4.5, 30, width=2.4, name="Rettungsweg Gang Süd")

    # ---------------- Straße, Anlieferung: outdoor strip behind the halls
    s = p.room("Straße, Anlieferung", 100, 16, 12, "asphalt", "#55585b", x=10, z=-23,
               floor=dict(f0), outdoor=True)
    for lx in (-39, 30):                    # in front of the roll gates of halls A and B
        s.add("loadingzone", lx, 6.2)
        s.add("cargovan", lx - 2.5, 6.2, 0, 0.01)
    s.add("forklift", -30.5, 3.0, 90)
    for k in range(3):
        pal = s.add("europallet", -45 + 1.4 * k, 3.0)
        s.put(pal, "meshbox" if k % 2 else "palletbox")
    s.add("storagecontainer", -20, -5.5)
    s.add("storagecontainer", 40, -5.5)
    s.add("coldtrailer", 6, 5.8)
    s.add("generator", 20, -5.8)
    s.add("powerdistributor", 22.4, -5.8)
    for k in range(8):
        s.add("groundmarking", -42 + 12 * k, 0.0)
    s.add("barrierarm", -47.5, -2.0, 90)
    s.add("barrierarm", 47.5, -2.0, 90)
    for lx in (-35, -10, 15, 45):
        light(s, "streetlamp", lx, -7.4, level=0.9)
    s.add("concretebarrier", -49.4, 4.5, 90)
    s.add("concretebarrier", 49.4, 4.5, 90)
    s.add("techniciancarry", -36, 3.2, 90)
    s.add("person", 7.5, 6.8, 0)
    s.add("trash", 9.8, 7.4)

    # ---------------- Vorplatz: outdoor square in front of the foyer
    v = p.room("Vorplatz", 40, 16, 12, "tiles", "#b8b1a5", x=10, z=23, floor=dict(f0), outdoor=True)
    for k in range(3):
        v.add("flag", -16 + 2.0 * k, -6.6)
        v.add("flag", 12 + 2.0 * k, -6.6)
    v.add("taxistand", -10, 6.55)
    v.add("taxicar", -14.5, 6.55, 180, 0.01)
    v.add("taxicar", -8.5, 6.55, 180, 0.01)
    v.add("coachbus", 10.5, 6.6, 180)
    v.add("busstop", 10.5, 3.9, 180)
    for k in range(3):
        v.add("bikerack", -19.1, -3.0 + 2.5 * k, 90)
    for bx in (-18, -16, -2, 0, 2, 18):
        v.add("bollard", bx, 4.6)
    for tx, tz in ((-12, 0.5), (16, -2.0)):
        v.add("deciduoustree", tx, tz)
    for bx, bz in ((-12, -3.6), (16, 1.7)):
        v.add("parkbench", bx, bz)
    v.add("meetingpoint", -5.5, -1.5)
    v.add("mapboard", 6.0, -1.5, 180)
    for bx in (-3.6, 3.6):
        v.add("beachflag", bx, -6.2)
    for lx in (-7, 7):
        light(v, "streetlamp", lx, 3.3, level=0.9)
    for tx in (-4.8, 4.8):
        v.add("trash", tx, 1.0)
    escape(v, 0, -2.0, 8, rot=90, width=6.0, name="Zugang Haupteingang")

    # ---------------- 1st floor: congress hall and catering gallery over the foyer
    k1 = p.room("Kongresssaal", 20, 14, 4.0, "carpet", "#4d5560", x=10, z=-8, floor=f1)
    decks = deck_grid(k1, -4, -7, 4, 3)
    k1.put(decks[(3, 2)], "lectern", 0.2, 0)
    k1.put(decks[(1, 0)], "screen", 1.0, -0.25)
    for sx in (-5.6, 5.6):
        sub = k1.add("subwoofer", sx, -5.5)
        k1.put(sub, "speaker", poleHeight=1.4)
    seat_block(k1, 5, 16, 0, 0.0, aisle=1.2)
    tech = k1.add("banquet", -1.6, 5.6)
    k1.put(tech, "soundmixer", -0.4, 0, 180)
    k1.put(tech, "laptop", 0.55, 0, 180)
    k1.add("officechair", -2.0, 6.45, 180)
    k1.add("officechair", -1.0, 6.45, 180)
    pj = k1.add("tablesquare", 1.0, 5.6)
    k1.put(pj, "projector", 0, 0, 180)
    k1.add("plantstrelitzia", -9.3, -6.3)
    k1.add("plantstrelitzia", 9.3, -6.3)
    k1.door("doubledoor", "front", -6)
    k1.door("doubledoor", "front", 6)
    k1.door("door", "left", -2)
    for ex, ez in ((-9.8, 6.6), (9.8, 6.6)):
        k1.add("extinguisher", ex, ez)
    escape(k1, 0, 0.1, 5.0, rot=90, width=1.2, name="Rettungsweg Mittelgang")
    escape(k1, 0, 3.3, 14, width=1.4, name="Rettungsweg Quergang")
    for ex in (-6, 6):
        escape(k1, ex, 5.5, 3.0, rot=90, width=2.0, name="Rettungsweg Ausgang")

    g1 = p.room("Catering-Galerie", 20, 16, 4.0, "tiles", "#d9d4ca", x=10, z=7, floor=f1b)
    g1.door("doubledoor", "back", -6)
    g1.door("doubledoor", "back", 6)
    for wx in (-6, -2, 2):
        g1.on_wall("panoramicwindow", "front", wx, 0.5)
    for k in range(3):
        bs = g1.add("buffetstation", -9.55, -4.6 + 2.2 * k, 90)
        g1.put(bs, "chafingdish", -0.45, 0)
        g1.put(bs, "chafingdish", 0.45, 0)
    g1.add("servingcart", -9.7, 2.6, 90)
    bars = [g1.add("bar", -1.0 + 2.0 * k, 6.3) for k in range(2)]
    g1.put(bars[0], "espresso", 0.3, 0)
    g1.put(bars[1], "drinkdispenser", 0.4, 0)
    g1.add("counterstaff", -0.5, 7.2, 180)
    for tx, tz in ((-5.6, -3.6), (-5.6, 0.0), (-2.4, -1.8), (1.0, -3.6), (1.0, 0.0), (-2.4, 2.4)):
        t = g1.add("standinground", tx, tz)
        g1.put(t, "glasscandle")
    # lounge corner
    g1.add("rug", 6.0, 0.6)
    g1.add("sofa3", 6.0, -0.75)
    ct = g1.add("coffeetable", 6.0, 0.6)
    g1.put(ct, "flowersmedium")
    g1.add("armchair", 4.3, 0.6, 90)
    g1.add("armchair", 7.7, 0.6, 270)
    light(g1, "floorlamp", 8.0, -0.9, level=0.6)
    g1.add("elevator", 8.6, 6.0)
    g1.add("plantpalm", 9.2, -3.5)
    g1.add("trash", -3.4, 7.6)
    g1.add("extinguisher", 9.8, 3.0)

    # ---------------- 2nd floor: roof terrace over the congress hall, press centre and VIP lounge
    t2 = p.room("Dachterrasse", 20, 14, 8, "wood", "#9a7a5c", x=10, z=-8, floor=dict(f2), outdoor=True)
    tb = t2.add("beertapbar", -6.0, -5.6)
    t2.put(tb, "tap", 0.6, 0.05, 180)
    t2.add("counterstaff", -6.0, -6.5)
    for k in range(6):
        t2.add("deckchair", -7.5 + 1.1 * k, 5.0, 180)
    for px, pz in ((-5, -1.0), (1, -1.0), (6, -4.5)):
        g = t2.group()
        t2.add("parasol", px, pz, groupId=g)
        bt = t2.add("beertable", px, pz, groupId=g)
        t2.add("beerbench", px, pz - 0.55, groupId=g)
        t2.add("beerbench", px, pz + 0.55, groupId=g)
        t2.put(bt, "glasscandle", 0.6, 0)
    for k in range(4):
        t2.add("plantbush", -9.4, -4 + 2.6 * k)
    t2.add("palletsofa", 6.0, 3.0, 270)
    t2.add("patioheater", 3.4, 2.6)
    t2.add("patioheater", -1.2, 2.8)
    for lz in (-2.8, 1.8):
        light(t2, "stringwarm", -0.5, lz, y=3.0, level=0.8)

    pr = p.room("Pressezentrum", 10, 16, 4.0, "carpet", "#59616b", x=5, z=7, floor=f2)
    pr.door("door", "back", 0)
    pr.door("door", "right", 0)
    for tz in (-4.6, -1.8, 1.0):
        for tx in (-2.6, 1.4):
            t = pr.add("banquet", tx, tz)
            pr.put(t, "laptop", -0.45, 0, 180)
            pr.put(t, "laptop", 0.45, 0, 180)
            pr.add("officechair", tx - 0.45, tz + 0.75, 180)
            pr.add("officechair", tx + 0.45, tz + 0.75, 180)
    sb = pr.add("sideboard", 3.2, -7.75)
    pr.put(sb, "tv55")
    # interview corner
    pr.add("armchair", -3.2, 5.6, 90)
    pr.add("armchair", -1.4, 5.6, 270)
    pr.add("rollup", -2.3, 7.45)
    pr.add("cameratripod", 1.4, 5.6, 270)
    light(pr, "standspot", 1.2, 7.0, 225, level=0.7)
    pr.add("drinkstation", 4.7, 3.6, 270)
    pr.add("plantsnake", 4.6, 7.6)
    pr.add("trash", 4.6, 2.4)

    vip = p.room("VIP-Lounge", 10, 16, 4.0, "wood", "#8e6c4f", x=15, z=7, floor=f2b)
    vip.door("door", "back", 3.2)
    vip.door("door", "left", 0)
    vip.add("elevator", 3.6, 6.0)
    bars = [vip.add("bar", -3.0 + 2.0 * k, -5.4) for k in range(2)]
    vip.put(bars[0], "espresso", 0.2, 0, 180)
    vip.put(bars[1], "flowersmedium", 0.3, 0)
    vip.add("sideboardwide", -2.0, -7.75)
    vip.add("glassfridge", 0.4, -7.65)
    vip.add("counterstaff", -1.5, -6.4)
    for k in range(3):
        vip.add("industrialhigh", -3.5 + 1.0 * k, -4.75, 180)
    vip.add("rug", -2.0, 2.2)
    vip.add("sofa3", -2.0, 3.55, 180)
    ct = vip.add("coffeetable", -2.0, 2.3)
    vip.put(ct, "glasscandle")
    vip.add("armchair", -3.9, 2.2, 90)
    vip.add("armchair", -0.1, 2.2, 270)
    light(vip, "arclamp", -4.0, 4.9, 0, level=0.6)
    vip.add("plantpalm", 4.2, -3.6)
    t = vip.add("standinground", 2.0, -1.0)
    vip.put(t, "flowerwild")
    vip.add("extinguisher", 4.85, 1.0)

    p.extra["initialView"] = "building"
    return p, fo


# ---- banquet

def bankett():
    p = Plan("bankett-120", "Bankett für 120 Gäste – Festsaal Seeblick")
    r = p.room("Festsaal", 28, 24, 5.5, "wood", "#9b7653")
    decks = deck_grid(r, -3, -12, 3, 3)
    r.put(decks[(2, 2)], "lectern", 0.3, 0)
    r.put(decks[(0, 2)], "micstand", 0.2, 0)
    for sx in (-4.4, 4.4):
        sub = r.add("subwoofer", sx, -10.6)
        r.put(sub, "fullrange", poleHeight=1.2)
    zone(r, 0, -7.0, 10, 3.6, "Tanzfläche")
    # twelve round tables for ten, 4.4 m apart: 1.4 m between the chair backs
    for tz in (-1.5, 2.9, 7.3):
        for tx in (-6.6, -2.2, 2.2, 6.6):
            round_table(r, tx, tz)
    # buffet along the left wall, bar on the right
    for k in range(4):
        bs = r.add("buffetstation", -13.55, -6.0 + 2.1 * k, 90)
        r.put(bs, "chafingdish", -0.45, 0)
        r.put(bs, "chafingdish", 0.45, 0)
    r.add("servingcart", -13.7, 3.2, 90)
    for k in range(2):
        bar = r.add("bar", 12.5, -3.0 + 2.0 * k, 270)
        if k == 0:
            r.put(bar, "tap", 0.4, 0, 0)
    r.add("sideboardwide", 13.75, 2.6, 270)
    r.add("glassfridge", 13.65, -5.0, 270)
    r.add("counterstaff", 13.3, -2.0, 270)
    # plants, uplights, doors
    for px, pz in ((-13.3, -11.3), (13.3, -11.3), (-13.3, 11.3), (13.3, 11.3)):
        r.add("plantpalm", px, pz)
    for lx, lz, rot in ((-13.7, -9.0, 90), (13.7, -9.0, 270), (-13.7, 6.0, 90), (13.7, 6.0, 270),
                        (-6.0, -11.7, 0), (6.0, -11.7, 0)):
        light(r, "ledpar", lx, lz, rot, level=0.6, color="#ffb36b")
    r.door("doubledoor", "front", -4)
    r.door("doubledoor", "front", 4)
    r.door("door", "right", 8)
    r.door("door", "left", 9.6)
    r.add("extinguisher", -6.0, 11.8)
    r.add("extinguisher", 6.0, 11.8)
    r.add("coatrack", -10.5, 11.5)
    escape(r, -4, 10.6, 2.4, rot=90, width=2.0, name="Rettungsweg Ausgang links")
    escape(r, 4, 10.6, 2.4, rot=90, width=2.0, name="Rettungsweg Ausgang rechts")
    return p


# ---- wedding

def hochzeit():
    p = Plan("hochzeit", "Hochzeit im Gutshof Weidenbach")
    r = p.room("Scheune, Festsaal", 26, 16, 6, "wood", "#8d6a48")
    # bridal table at the back wall, three long tables facing each other
    g = r.group()
    bt = r.add("banquet", -3.6, -6.0, groupId=g)
    for sx in (-0.45, 0.45):
        r.add("crossback", -3.6 + sx, -6.67, 0, groupId=g)
        r.put(bt, "placesetting", sx, -0.2, 0)
    r.put(bt, "flowerslow", 0, 0.2, 0)
    r.add("plantstrelitzia", -6.0, -7.1)
    r.add("plantstrelitzia", -1.2, -7.1)
    for tz in (-2.9, 0.55, 4.0):
        long_table(r, -9.0, tz, 6)
    # dance floor, DJ, speakers
    zone(r, 8.0, 0, 6, 6, "Tanzfläche")
    dj = r.add("djbooth", 12.4, 0, 270)
    r.put(dj, "djcontroller", 0, 0.1, 0)
    for sz in (-2.6, 2.6):
        sub = r.add("subwoofer", 12.5, sz, 270)
        r.put(sub, "fullrange", poleHeight=1.2)
    for lx, lz, rot in ((5.2, -3.2, 45), (10.8, -3.2, 315), (5.2, 3.2, 135), (10.8, 3.2, 225)):
        light(r, "ledpar", lx, lz, rot, level=0.7, color="#ff8fc8")
    # cake, gifts, bar, lounge, photo corner
    ck = r.add("tablesquare", 5.6, -6.6)
    r.put(ck, "flowerwhite")
    gift = r.add("sideboard", 8.4, -7.55)
    r.put(gift, "flowerpink", 0.5, 0)
    bars = [r.add("bar", 8.8 + 2.0 * k, 6.9 - 0.3, 180) for k in range(2)]
    r.put(bars[0], "tap", 0.5, 0, 180)
    r.add("photomirror", 4.6, 6.9, 180)
    r.add("sofa2", -11.9, -5.6, 90)
    for lz in (-4.4, 2.2):
        light(r, "stringedison", -1.5, lz, y=4.8, level=0.7)
    r.door("doubledoor", "front", 0)
    r.door("door", "left", 2.5)
    r.door("door", "right", -5.5)
    r.add("extinguisher", -2.0, 7.8)
    r.add("trash", 2.0, 7.7)

    r2 = p.room("Garten, Trauung", 26, 22, 10, "grass", "#6f9a4a", x=0, z=19, outdoor=True)
    # altar at the far end under a hedge, guests facing it across a red carpet aisle
    for hx in (-3.0, -1.0, 1.0, 3.0):
        r2.add("hedge", hx, 10.3)
    alt = r2.add("tablesquare", 0, 8.3)
    r2.put(alt, "flowerwhite")
    r2.add("lectern", 0, 9.25, 180)
    r2.add("flowerslarge", -2.2, 8.6)
    r2.add("flowerslarge", 2.2, 8.6)
    r2.add("redcarpet", 0, 0.6, 90)
    seat_block(r2, 7, 10, 0, 1.8, gap=1.0, aisle=1.6, rot=0, type_="crossback")
    for tx in (-10.0, 10.0):
        r2.add("deciduoustree", tx, 6.5)
    for tx in (-9.0, -7.2, -5.4):
        t = r2.add("standinground", tx, -7.6)
        r2.put(t, "glasscandle")
    gz = r2.group()
    r2.add("gazebo", 8.0, -7.5, groupId=gz)
    r2.add("drinkstation", 8.0, -7.9, groupId=gz)
    r2.add("flowerbed", -10.0, 1.0, 90)
    r2.add("flowerbed", 10.0, 1.0, 90)
    return p


# ---- concert

def konzert():
    p = Plan("konzert", "Konzert in der Stadthalle Am Mühlbach")
    r = p.room("Großer Saal", 30, 32, 14, "wood", "#6e5a48")
    # stage 12 x 8 at 1.0 m on the back wall, drum and keyboard riser, steps at the sides
    decks = deck_grid(r, -6, -16, 6, 8, leg=1.0)
    riser = [r.put(decks[cr], "stage") for cr in ((2, 2), (2, 3), (3, 2), (3, 3))]
    r.put(riser[0], "drums", 0, 0.5)
    r.put(decks[(0, 3)], "bassamp", 0.3, -0.2)
    r.put(decks[(5, 3)], "amp", 0.0, -0.2)
    r.put(decks[(4, 3)], "amp", -0.4, -0.2)
    r.put(decks[(1, 5)], "bass", 0.6, 0)
    r.put(decks[(4, 5)], "guitar", -0.6, 0)
    r.put(decks[(5, 5)], "acoustic", 0.2, 0)
    r.put(decks[(0, 2)], "keyboard", 0.2, 0)
    for c, dx in ((1, 0.0), (2, 0.6), (3, 0.4), (4, 0.0)):
        r.put(decks[(c, 6)], "micstand", dx, 0)
    for c, dx in ((1, 0.0), (2, 0.5), (3, 0.5), (4, 0.0)):
        r.put(decks[(c, 7)], "monitor", dx, 0, 180)
    for c in (1, 2, 3, 4):
        r.put(decks[(c, 0)], "ledbar", 0, 0, 0, lightLevel=0.7, lightColor="#ff5a36")
    r.put(decks[(5, 0)], "hazer", 0.4, 0)
    r.put(decks[(0, 0)], "flightcase", -0.4, 0)
    r.add("stagesteps", -6.8, -10.5, 90, h=1.09, d=1.6)
    r.add("stagesteps", 6.8, -10.5, 270, h=1.09, d=1.6)
    # ground-supported truss: front and back spans on four towers
    spans = {}
    for tz in (-8.0, -14.0):
        for tx in (-7.4, 7.4):
            truss_tower(r, tx, tz, 8.0)
        spans[tz] = truss_span(r, 0, tz, 15.09, 8.02)
    for k in range(6):
        r.hang(spans[-8.0], "mhspot", -5.0 + 2.0 * k, 180, lightLevel=0.9, headTilt=30)
    for k in range(2):
        r.hang(spans[-8.0], "blinder", -6.4 + 12.8 * k, 0, lightLevel=0.6)
    for k in range(6):
        r.hang(spans[-14.0], "mhwash", -5.0 + 2.0 * k, 0, lightLevel=0.85, lightColor="#5a7dff")
    for k in range(3):
        r.hang(spans[-14.0], "mhbeam", -4.0 + 4.0 * k, 0, lightLevel=0.8, headTilt=20)
    # flown PA left and right, two line-array hangs each, subwoofers on the floor
    for sx in (-9.2, 9.2):
        pa = truss_span(r, sx, -7.2, 2.0, 10.5)
        r.put(pa, "chainmotor", -0.6, 0)
        r.put(pa, "chainmotor", 0.6, 0)
        la = r.hang(pa, "linearray", 0, 0)
        r.put(la, "linearray", 0, 0, 0, -(la["h"] + CATALOG["linearray"]["h"]))
    for k in range(6):
        r.add("subwoofer", -5.0 + 2.0 * k, -6.55)
    # standing area behind the front-of-stage barrier, then the numbered rows
    for k in range(6):
        r.add("crowdbarrier", -6.25 + 2.5 * k, -5.4)
    zone(r, 0, -2.0, 16, 6, "Stehplatzbereich")
    seat_block(r, 9, 18, 0, 5.1, aisle=1.3)
    # FOH behind the seats
    zone(r, 0, 12.6, 5.0, 3.2, "FOH")
    for tx, desk in ((-0.95, "soundmixer"), (0.95, "lightmixer")):
        t = r.add("banquet", tx, 12.5)
        r.put(t, desk, 0, 0, 180)
        r.add("officechair", tx, 13.35, 180)
    for bx in (-1.25, 1.25):
        r.add("crowdbarrier", bx, 11.4)
    # building
    r.door("doubledoor", "front", -8)
    r.door("doubledoor", "front", 8)
    r.door("doubledoor", "left", 4)
    r.door("doubledoor", "right", 4)
    r.door("door", "left", -6)
    r.door("door", "right", -6)
    for ex, ez in ((-14.8, 9.5), (14.8, 9.5), (-14.8, -9.0), (14.8, -9.0)):
        r.add("extinguisher", ex, ez)
    escape(r, 0, 5.1, 8.1, rot=90, width=1.4, name="Rettungsweg Mittelgang")
    escape(r, -10.5, 2.5, 17, rot=90, width=2.4, name="Rettungsweg links")
    escape(r, 10.5, 2.5, 17, rot=90, width=2.4, name="Rettungsweg rechts")
    escape(r, 0, 15.0, 26, width=1.6, name="Rettungsweg Querung hinten")
    return p


# ---- standing reception

def empfang():
    p = Plan("empfang", "Stehempfang im Rathaussaal")
    r = p.room("Rathaussaal", 24, 18, 4.5, "wood", "#a08062", shape="l")
    # contour: x in [-12, 12], z in [-9, 9] without the quarter x > 0, z > 0
    r.door("doubledoor", "front", -6)
    r.door("door", "right", -4.5)
    r.door("door", "left", -3.5)
    for wx in (-9.0, -3.0, 3.0, 9.0):
        r.on_wall("window", "back", wx, 1.0)
    # arrival: reception desk and cloakroom
    rd = r.add("receptiondesk", -6.0, 5.6)
    r.put(rd, "tablet", -0.6, 0)
    r.put(rd, "flowerwhite", 0.7, 0)
    for k in range(3):
        r.add("coatrack", -11.6, 3.2 + 1.6 * k, 90)
    # speech corner: small stage with lectern, speakers
    decks = deck_grid(r, -10, -9, 2, 2)
    r.put(decks[(1, 1)], "lectern", 0.2, 0)
    r.put(decks[(0, 1)], "micstand", 0.0, 0)
    for sx in (-10.6, -5.4):
        sub = r.add("subwoofer", sx, -6.4)
        r.put(sub, "fullrange", poleHeight=1.1)
    r.add("plantpalm", -11.3, -4.9)
    # bar along the back right
    bars = [r.add("bar", 4.0 + 2.0 * k, -6.6) for k in range(3)]
    r.put(bars[0], "drinkdispenser", -0.5, 0)
    r.put(bars[0], "drinkdispenser", -0.1, 0)
    r.put(bars[2], "flowerpink", 0.6, 0)
    r.add("sideboardwide", 4.6, -8.75)
    r.add("sideboardwide", 6.8, -8.75)
    r.add("glassfridge", 8.4, -8.65)
    r.add("icemaker", 9.0, -8.65)
    r.add("counterstaff", 5.0, -7.6)
    r.add("counterstaff", 7.5, -7.6)
    # buffet
    for k in range(2):
        bs = r.add("buffetstation", -2.0 + 2.0 * k, -8.55)
        r.put(bs, "chafingdish", -0.45, 0)
        r.put(bs, "chafingdish", 0.45, 0)
    r.add("servingcart", 11.5, -2.8, 90)
    # standing tables
    spots = [(-8.0, -1.8), (-4.8, -3.6), (-1.6, -1.8), (1.6, -3.6), (4.8, -1.8), (8.0, -3.6),
             (-8.0, 1.8), (-4.8, 0.2), (-1.6, 1.8), (-2.0, 5.6), (1.6, -0.6)]
    for i, (tx, tz) in enumerate(spots):
        t = r.add("standinground", tx, tz)
        r.put(t, "glasscandle" if i % 3 else "flowerwild")
    # guests
    for px, pz, rot, t in ((-6.4, -0.2, 30, "talkpair"), (3.2, -2.0, 300, "talktrio"),
                           (-3.3, 3.2, 0, "talkpair"), (6.8, -4.6, 180, "talkpair"),
                           (-9.6, 0.0, 90, "talktrio"), (0.0, -5.3, 0, "talkpair")):
        r.add(t, px, pz, rot)
    r.add("counterstaff", -6.0, 4.75)
    # light and plants
    for lx, lz, rot in ((-11.6, -1.0, 90), (-11.6, 1.2, 90), (11.6, -2.0, 270), (-2.0, 8.6, 180),
                        (-0.4, 3.0, 270), (3.0, -0.4, 180)):
        light(r, "ledpar", lx, lz, rot, level=0.55, color="#ffc27a")
    for px, pz in ((-0.7, 8.3), (11.3, -0.7)):
        r.add("plantpalm", px, pz)
    r.add("flowerslarge", -8.6, 8.4)
    r.add("extinguisher", -3.2, 8.8)
    r.add("extinguisher", 11.8, -6.6)
    r.add("trash", -0.3, 6.0)
    escape(r, -6.0, 7.6, 2.8, rot=90, width=2.0, name="Rettungsweg Haupteingang")
    return p


# ---- conference

def konferenz():
    p = Plan("konferenz", "Fachkonferenz im Tagungszentrum Am Stadtpark")
    r = p.room("Tagungssaal", 24, 20, 5.0, "carpet", "#4f5b66")
    decks = deck_grid(r, -4, -10, 4, 3)
    r.put(decks[(3, 2)], "lectern", 0.3, 0)
    r.put(decks[(1, 0)], "screen", 1.0, -0.3)
    pt = r.put(decks[(0, 1)], "banquet", 0.6, 0.05)
    for dx in (-0.3, 0.3):
        r.put(pt, "microphone", dx, 0.2)
    r.put(pt, "waterglass", 0.75, 0.25)
    for cx in (-3.15, -2.4, -1.65):
        dk = decks[(0, 0)] if cx < -2 else decks[(1, 0)]
        r.put(dk, "executivechair", cx - dk["x"], -9.3 - dk["z"])
    r.add("plantstrelitzia", -5.2, -9.2)
    r.add("plantstrelitzia", 5.2, -9.2)
    for sx in (-5.6, 5.6):
        sub = r.add("subwoofer", sx, -7.6)
        r.put(sub, "speaker", poleHeight=1.4)
    seat_block(r, 10, 20, 0, 0.2, aisle=1.3)
    # technique at the back
    tech = r.add("banquet", 0, 7.3)
    r.put(tech, "soundmixer", -0.4, 0, 180)
    r.put(tech, "laptop", 0.55, 0, 180)
    r.add("officechair", -0.4, 8.15, 180)
    r.add("officechair", 0.6, 8.15, 180)
    pj = r.add("tablesquare", 2.3, 7.3)
    r.put(pj, "projector", 0, 0, 180)
    r.add("cameratripod", -2.5, 7.3, 180)
    r.add("meetingcabin", -10.4, 8.9)
    r.door("doubledoor", "front", -5)
    r.door("doubledoor", "front", 5)
    r.door("door", "left", -6)
    r.door("door", "right", -6)
    r.add("extinguisher", 11.8, 9.6)
    r.add("extinguisher", -11.8, 2.0)
    escape(r, 0, 0.2, 8.6, rot=90, width=1.4, name="Rettungsweg Mittelgang")
    escape(r, -8.4, 0.5, 14, rot=90, width=1.8, name="Rettungsweg links")
    escape(r, 8.4, 0.5, 14, rot=90, width=1.8, name="Rettungsweg rechts")

    f = p.room("Tagungsfoyer", 24, 10, 3.6, "tiles", "#cfcac0", x=0, z=15)
    f.door("doubledoor", "back", -5, sign=False)
    f.door("doubledoor", "back", 5, sign=False)
    f.door("autoslidingdoor", "front", 0)
    for k in range(2):
        d = f.add("registrationdesk", -8.0 + 2.0 * k, 2.0)
        f.put(d, "laptop", 0.3, 0)
        f.add("counterstaff", -8.0 + 2.0 * k, 1.1)
    f.add("rollup", -10.4, 2.2)
    for k in range(3):
        f.add("coatrack", 10.9, -2.6 + 1.6 * k, 270)
    f.add("drinkstation", 8.0, -4.35)
    f.add("buffetstation", 1.5, -4.4)
    for tx, tz in ((-2.6, -1.0), (0.8, -1.6), (4.4, -0.6), (-6.4, -1.6)):
        t = f.add("standinground", tx, tz)
        f.put(t, "glasscandle")
    f.add("plantpalm", -11.2, -4.2)
    f.add("plantpalm", 11.2, 4.2)
    f.add("infostele", 3.0, 3.4)
    return p


# ---- outdoor festival

def festival():
    p = Plan("festival", "Open-Air-Festival am Weidensee")
    pts = [(-45, -28), (-15, -33), (35, -33), (46, -15), (42, 30), (-44, 32)]
    r = p.room("Festivalgelände", 91, 65, 20, "grass", "#6d9443", points=pts, outdoor=True)
    # main stage: mobile stage, ground-stacked PA, front-of-stage barrier with a photo pit
    r.add("stagetrailer", 0, -27)
    for side in (-1, 1):
        for k in range(2):
            sub = r.add("subwoofer", side * (6.0 + 0.7 * k), -22.4)
            if k == 0:
                r.put(sub, "fullrange", poleHeight=1.6)
    for k in range(4):
        r.add("subwoofer", -3.0 + 2.0 * k, -22.4)
    for k in range(8):
        r.add("crowdbarrier", -8.75 + 2.5 * k, -19.6)
    for sx in (-10.6, 10.6):
        r.add("crowdbarrier", sx, -20.9, 90)
    zone(r, 0, -11, 30, 14, "Publikumsbereich vor der Bühne")
    # FOH tent in the middle of the audience
    g = r.group()
    r.add("gazebo", 0, 4.0, groupId=g)
    t1 = r.add("djtable", 0, 3.5, groupId=g)
    r.put(t1, "soundmixer", -0.4, 0, 180)
    t2 = r.add("banquet", 0, 4.5, groupId=g)
    r.put(t2, "lightmixer", 0.2, 0, 180)
    for bx in (-1.25, 1.25):
        r.add("crowdbarrier", bx, 2.0)
    # backstage compound west of the stage, fenced, with a gate
    x = -21.975
    for t in ("constructionfence", "swinggate", "constructionfence"):
        length = CATALOG[t]["w"]
        r.add(t, x + length / 2, -18.0)
        x += length
    r.add("constructionfence", x - 0.025, -18.025 - 1.725, 90)
    for k in range(4):
        r.add("constructionfence", -22.0, -18.025 - 1.725 - 3.45 * k, 90)
    r.add("meetingcabin", -19.5, -20.0)
    r.add("toilettrailer", -19.5, -25.5, 90)
    r.add("storagecontainer", -15.5, -30.0)
    r.add("cargovan", -13.5, -23.5, 90)
    r.add("generator", -7.5, -30.5)
    r.add("powerdistributor", -9.0, -28.4)
    # food court east
    for k in range(3):
        r.add("foodtruck", 38.0, -12.0 + 9.0 * k, 270)
    r.add("foodtrailer", 38.5, 14.0, 270)
    r.add("beercart", 24.0, -18.0)
    r.add("coffeestand", 31.0, -18.4)
    for k in range(8):
        gx, gz = 19.0 + 5.0 * (k % 4), -6.0 + 7.0 * (k // 4)
        gg = r.group()
        if k % 2 == 0:
            r.add("parasol", gx, gz, groupId=gg)
        r.add("beertable", gx, gz, groupId=gg)
        r.add("beerbench", gx, gz - 0.55, groupId=gg)
        r.add("beerbench", gx, gz + 0.55, groupId=gg)
    for tx, tz in ((35.0, -8.0), (35.0, 4.0), (17.0, -2.5), (27.5, -13.0)):
        r.add("trash", tx, tz)
    r.add("extinguisher", 36.4, -7.0)
    r.add("extinguisher", 36.4, 2.0)
    # toilets west
    for k in range(3):
        r.add("toilettrailer", -36.0, -8.0 + 6.5 * k, 90)
    r.add("mobilesink", -32.5, -4.75)
    r.add("mobilesink", -32.5, 1.75)
    r.add("freshwatertank", -40.0, 7.0)
    r.add("wastewatertank", -40.0, -13.0)
    # chill-out with string lights
    for k in range(5):
        r.add("deckchair", -30.0 + 1.2 * k, 16.5, 180)
    for k in range(4):
        r.add("beanbag", -29.0 + 1.6 * k, 20.5, 180)
    for k in range(2):
        r.add("palletsofa", -20.0, 16.0 + 2.0 * k, 270)
    gg = r.group()
    r.add("parasol", -33.5, 20.5, groupId=gg)
    r.add("coffeetable", -33.5, 20.5, groupId=gg)
    for lz in (15.0, 19.0):
        light(r, "stringwarm", -26.0, lz, y=3.2, level=0.8)
    # merchandise, info, first aid and meeting point near the entrance
    gg = r.group()
    r.add("gazebo", -12.0, 22.0, groupId=gg)
    r.add("banquet", -12.0, 21.3, groupId=gg)
    r.add("rollup", -13.0, 22.9, groupId=gg)
    gg = r.group()
    r.add("gazebo", 12.0, 22.0, groupId=gg)
    r.add("registrationdesk", 12.0, 21.4, groupId=gg)
    r.add("firstaidstation", 22.0, 22.0)
    r.add("meetingpoint", 6.0, 17.0)
    for bx, bz in ((-3.6, 12.0), (3.6, 12.0), (-3.6, 18.0), (3.6, 18.0)):
        r.add("beachflag", bx, bz)
    # entrance: portal, gates with a wide emergency lane in the middle, barriers
    r.add("entryportal", 0, 28.5)
    for gx in (-6.0, -3.5, 3.5, 6.0):
        r.add("entrygate", gx, 24.5)
    for bx in (-8.0, 8.0):
        r.add("crowdbarrier", bx, 24.5, 90)
    # light masts, paths, trees
    for mx, mz in ((-30.0, -16.0), (30.0, -26.0), (-32.0, 26.0), (32.0, 24.0)):
        light(r, "mobilefloodmast", mx, mz, face_towards(-mx, -mz), level=0.9)
    escape(r, 0, 17.0, 21, rot=90, width=5.0, name="Rettungsweg Hauptachse")
    escape(r, -19.0, 10.0, 26, width=5.0, name="Rettungsweg West")
    escape(r, 20.0, 10.0, 28, width=5.0, name="Rettungsweg Ost")
    for tx, tz in ((-38.0, 24.0), (38.0, 26.0)):
        r.add("deciduoustree", tx, tz)

    pk = p.room("Parkplatz, Shuttle", 60, 24, 10, "asphalt", "#56595c", x=0, z=46, outdoor=True)
    for k in range(10):
        pk.add("parkingbay", -26.25 + 2.5 * k, -8.5)
        if k % 3 != 1:
            pk.add("estatecar" if k % 2 else "taxicar", -26.25 + 2.5 * k, -8.5, 90, 0.01)
    for k in range(6):
        pk.add("parkingbay", 8.75 + 2.5 * k, -8.5)
    for k in (0, 2, 3, 5):
        pk.add("taxicar" if k == 0 else "estatecar", 8.75 + 2.5 * k, -8.5, 90, 0.01)
    pk.add("coachbus", -12.0, 7.5, 180)
    pk.add("citybus", 10.0, 7.5, 180)
    pk.add("busstop", -12.0, 10.5)
    pk.add("evcharger", 25.5, -11.6)
    pk.add("evcharger", 27.5, -11.6)
    for k in range(2):
        pk.add("bikerack", -28.7, 1.0 + 2.5 * k, 90)
    for lx in (-20.0, 0.0, 20.0):
        light(pk, "streetlamp", lx, 0.0, level=0.9)
    pk.add("barrierarm", 28.0, 2.0, 90)
    pk.add("parkingmeter", 24.0, 3.5)
    return p


# --------------------------------------------------------------------------- checks


def room_points(data):
    pts = data.get("points")
    if isinstance(pts, list) and len(pts) > 2:
        return [(p[0], p[-1]) for p in pts]
    w, d = data.get("w", 16), data.get("d", 12)
    shape = data.get("shape")
    if shape == "l":
        return [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, 0), (0, 0), (0, d / 2), (-w / 2, d / 2)]
    if shape == "u":
        return [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (w / 6, d / 2), (w / 6, 0),
                (-w / 6, 0), (-w / 6, d / 2), (-w / 2, d / 2)]
    return [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)]


def area(pts):
    return abs(sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                   for i in range(len(pts)))) / 2


def seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    s = dx * dx + dz * dz
    t = 0.0 if s == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / s))
    return math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dz))


def contains(p, poly):
    if len(poly) < 3:
        return False
    inside = False
    n = len(poly)
    for i in range(n):
        xi, zi = poly[i]
        xj, zj = poly[i - 1]
        if seg_dist(p, poly[i], poly[i - 1]) < 0.00001:
            return True
        if (p[1] < zj) != (p[1] < zi) and p[0] < xi + (p[1] - zi) * (xj - xi) / (zj - zi):
            inside = not inside
    return inside


def cross(u, v):
    return u[0] * v[1] - u[1] * v[0]


def valid_polygon(pts):
    if not 3 <= len(pts) <= 200 or area(pts) <= 0.01:
        return False
    n = len(pts)
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]
    if any(math.hypot(b[0] - a[0], b[1] - a[1]) < 0.001 for a, b in edges):
        return False
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            (a, b), (c, d) = edges[i], edges[j]
            ba, dc = (b[0] - a[0], b[1] - a[1]), (d[0] - c[0], d[1] - c[1])
            if (cross(ba, (c[0] - a[0], c[1] - a[1])) * cross(ba, (d[0] - a[0], d[1] - a[1])) < 0 and
                    cross(dc, (a[0] - c[0], a[1] - c[1])) * cross(dc, (b[0] - c[0], b[1] - c[1])) < 0):
                return False
    return True


def footprint(o):
    t = math.radians(o.get("rot", 0))
    c, s = math.cos(t), math.sin(t)
    w, d = o.get("w", 1), o.get("d", 1)
    return [(o["x"] + lx * c + lz * s, o["z"] + lz * c - lx * s)
            for lx, lz in ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2))]


def overlaps(a, b, gap=0.0):
    for poly in (a, b):
        for i in range(len(poly)):
            ex, ez = poly[(i + 1) % len(poly)][0] - poly[i][0], poly[(i + 1) % len(poly)][1] - poly[i][1]
            ln = math.hypot(ex, ez)
            sa = [ex * v[1] - ez * v[0] for v in a]
            sb = [ex * v[1] - ez * v[0] for v in b]
            g = gap * ln
            if min(sb) - g + 0.00001 >= max(sa) or max(sb) <= min(sa) - g + 0.00001:
                return False
    return True


def circle_hits(o, rect_obj):
    """Whether the round object o (a circle of diameter w) really meets the rectangle."""
    r = o["w"] / 2
    dx, dz = o["x"] - rect_obj["x"], o["z"] - rect_obj["z"]
    lx, lz = rotate(dx, dz, -rect_obj.get("rot", 0))
    hw, hd = rect_obj["w"] / 2, rect_obj["d"] / 2
    qx, qz = max(-hw, min(hw, lx)), max(-hd, min(hd, lz))
    return math.hypot(lx - qx, lz - qz) < r - 0.005


def vertical_overlap(a, b):
    return min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"])


def audit(room):
    """The editor's planning audit of one room: a list of (title, names)."""
    data = room.get("room", {})
    pts = room_points(data)
    items = room["items"]
    ids = {o["id"] for o in items}
    out = []
    H = data.get("h", 4)
    for o in items:
        if o.get("supportId") and o["supportId"] not in ids:
            out.append(("Träger fehlt", o["name"]))
        if any(not contains(c, pts) for c in footprint(o)) and "wall" not in o:
            out.append(("Außerhalb des Raums", o["name"]))
        if H + 0.01 < o["y"] + o["h"] and not data.get("outdoor"):
            out.append(("Raumhöhe überschritten", o["name"]))
        if (o["y"] > 0.05 and not o.get("supportId") and not o.get("fixed")
                and o["type"] not in AUDIT_RAISED_OK and o["type"] not in LIGHTS):
            out.append(("Montagehöhe prüfen", o["name"]))
    cands = [o for o in items if not o.get("fixed") and not o.get("hidden") and o["type"] not in AUDIT_SKIP_OVERLAP]
    fps = {o["id"]: footprint(o) for o in cands}
    ext = {k: (min(p[0] for p in v), max(p[0] for p in v)) for k, v in fps.items()}
    cands.sort(key=lambda o: ext[o["id"]][0])
    for i, a in enumerate(cands):
        for b in cands[i + 1:]:
            if ext[b["id"]][0] > ext[a["id"]][1]:
                break
            if a.get("supportId") == b["id"] or b.get("supportId") == a["id"]:
                continue
            if a.get("groupId") and a.get("groupId") == b.get("groupId"):
                continue
            if vertical_overlap(a, b) <= 0.005:
                continue
            if overlaps(fps[a["id"]], fps[b["id"]]):
                out.append(("Überschneidung", f"{a['name']} ({a['x']}, {a['z']}) / {b['name']} ({b['x']}, {b['z']})"))
    return out


def world_poly(room):
    pos = room.get("position", {})
    t = math.radians(pos.get("rot", 0))
    px, pz = pos.get("x", 0), pos.get("z", 0)
    return [(px + x * math.cos(t) + z * math.sin(t), pz + z * math.cos(t) - x * math.sin(t))
            for x, z in room_points(room["room"])]


def polys_overlap(a, b):
    """Whether two simple polygons share interior (touching edges do not count)."""
    def proper_cross(p1, p2, p3, p4):
        d1 = cross((p2[0] - p1[0], p2[1] - p1[1]), (p3[0] - p1[0], p3[1] - p1[1]))
        d2 = cross((p2[0] - p1[0], p2[1] - p1[1]), (p4[0] - p1[0], p4[1] - p1[1]))
        d3 = cross((p4[0] - p3[0], p4[1] - p3[1]), (p1[0] - p3[0], p1[1] - p3[1]))
        d4 = cross((p4[0] - p3[0], p4[1] - p3[1]), (p2[0] - p3[0], p2[1] - p3[1]))
        return d1 * d2 < -1e-9 and d3 * d4 < -1e-9

    for i in range(len(a)):
        for j in range(len(b)):
            if proper_cross(a[i], a[(i + 1) % len(a)], b[j], b[(j + 1) % len(b)]):
                return True

    def strictly_inside(p, poly):
        return contains(p, poly) and all(seg_dist(p, poly[i], poly[i - 1]) > 1e-6 for i in range(len(poly)))

    def probes(poly):
        cx = sum(p[0] for p in poly) / len(poly)
        cz = sum(p[1] for p in poly) / len(poly)
        return list(poly) + [((p[0] + cx) / 2, (p[1] + cz) / 2) for p in poly]

    return any(strictly_inside(p, b) for p in probes(a) if contains(p, a)) or \
        any(strictly_inside(p, a) for p in probes(b) if contains(p, b))


def check_state(key, state):
    """All findings for one template state, as strings."""
    bad = []
    rooms = state["rooms"]
    if not 1 <= len(rooms) <= 100 or len({r["id"] for r in rooms}) != len(rooms):
        bad.append("rooms missing or repeated")
    seen = set()
    for room in rooms:
        rn = room["name"]
        data = room["room"]
        if not all(0 < data[k] <= 500 for k in ("w", "d", "h")) or len(room["items"]) > 20000:
            bad.append(f"{rn}: room size")
        fl = room.get("floor", {})
        if abs(fl.get("index", 0)) > 100 or abs(fl.get("rise", 4)) > 500:
            bad.append(f"{rn}: floor")
        if any(abs(room["position"][k]) > 10000 for k in ("x", "z")):
            bad.append(f"{rn}: position")
        pts = room_points(data)
        if not valid_polygon(pts):
            bad.append(f"{rn}: contour")
        items = room["items"]
        byid = {o["id"]: o for o in items}
        for o in items:
            nm = f"{rn}: {o['name']} ({o['x']}, {o['z']})"
            if not o["id"] or o["id"] in seen:
                bad.append(f"{nm}: id")
            seen.add(o["id"])
            if not all(0 < o[k] <= 500 for k in ("w", "h", "d")) or abs(o["x"]) > 10000 or abs(o["z"]) > 10000:
                bad.append(f"{nm}: size or position")
            e = CATALOG.get(o["type"])
            if e is None:
                bad.append(f"{nm}: unknown type")
                continue
            free = SIZED.get(o["type"], set())
            for k in ("name", "w", "h", "d", "color", "layer"):
                want = e[k]
                if o["type"] == "truss" and k in ("h", "d"):
                    want = 0.29
                if o["type"] == "stage" and k == "h":
                    want = 0.49
                if k not in free and o[k] != want:
                    bad.append(f"{nm}: {k} {o[k]!r} is not the catalogue's {want!r}")
            if o["type"] in LIGHTS and not (0 <= o.get("lightLevel", -1) <= 1 and "lightColor" in o):
                bad.append(f"{nm}: fixture without lightLevel and lightColor")
            # supports: existing, placed as the editor would place them, centre on the support
            sid = o.get("supportId")
            if sid:
                s = byid.get(sid)
                if s is None:
                    bad.append(f"{nm}: support missing")
                    continue
                want = dict(o)
                place_on_support(want, s)
                for k in ("x", "z", "rot", "y"):
                    dv = abs(want[k] - o[k])
                    if k == "rot":
                        dv = min(dv, 360 - dv)
                    if dv > 2e-4:
                        bad.append(f"{nm}: {k} {o[k]} differs from its support placement {want[k]}")
                if not contains((o["x"], o["z"]), footprint(s)):
                    bad.append(f"{nm}: centre not on its support {s['name']}")
            if "wall" in o:
                hw, hd = data["w"] / 2, data["d"] / 2
                ok = {"left": abs(o["x"] + hw) < 1e-9, "right": abs(o["x"] - hw) < 1e-9,
                      "back": abs(o["z"] + hd) < 1e-9, "front": abs(o["z"] - hd) < 1e-9}[o["wall"]]
                ends = footprint(o)
                if not ok or not o.get("fixed"):
                    bad.append(f"{nm}: not on its wall")
                # both ends of the opening must lie on an edge of the contour
                for q in ((ends[0][0] + ends[3][0]) / 2, (ends[0][1] + ends[3][1]) / 2), \
                         ((ends[1][0] + ends[2][0]) / 2, (ends[1][1] + ends[2][1]) / 2):
                    if not any(seg_dist(q, pts[i], pts[i - 1]) < 1e-6 for i in range(len(pts))):
                        bad.append(f"{nm}: opening not on a wall of the contour")
        # support cycles
        for o in items:
            chain, cur = set(), o["id"]
            while cur in byid:
                if cur in chain:
                    bad.append(f"{rn}: support cycle at {o['name']}")
                    break
                chain.add(cur)
                cur = byid[cur].get("supportId")
        bad += [f"{rn}: {t}: {n}" for t, n in audit(room)]
        # members of a group: real shapes
        groups = {}
        for o in items:
            if o.get("groupId"):
                groups.setdefault(o["groupId"], []).append(o)
        for members in groups.values():
            for i, a in enumerate(members):
                for b in members[i + 1:]:
                    if vertical_overlap(a, b) <= 0.005:
                        continue
                    if a["type"] in HOLLOW or b["type"] in HOLLOW:
                        shell, inner = (a, b) if a["type"] in HOLLOW else (b, a)
                        if all(contains(c, footprint(shell)) for c in footprint(inner)):
                            continue
                    if a["type"] in ROUND and a["w"] == a["d"]:
                        hit = circle_hits(a, b)
                    elif b["type"] in ROUND and b["w"] == b["d"]:
                        hit = circle_hits(b, a)
                    else:
                        hit = overlaps(footprint(a), footprint(b))
                    if hit:
                        bad.append(f"{rn}: group members collide: {a['name']} ({a['x']}, {a['z']}) / "
                                   f"{b['name']} ({b['x']}, {b['z']})")
        # fixed parts that the audit skips must not stand in anything
        solid = [o for o in items if o["type"] not in FLAT and o["type"] not in PEOPLE]
        for f in items:
            if not f.get("fixed") or "wall" in f:
                continue
            for o in solid:
                if o is f or o.get("supportId") == f["id"]:
                    continue
                if vertical_overlap(f, o) > 0.005 and overlaps(footprint(f), footprint(o)):
                    bad.append(f"{rn}: fixed {f['name']} collides with {o['name']}")
        # clear floor: doorways (1.2 m deep) and escape paths
        keep_clear = []
        for o in items:
            if o["type"] in DOORS and "wall" in o:
                hw, hd = data["w"] / 2, data["d"] / 2
                inward = {"left": (1, 0), "right": (-1, 0), "back": (0, 1), "front": (0, -1)}[o["wall"]]
                cx, cz = o["x"] + inward[0] * 0.6, o["z"] + inward[1] * 0.6
                if inward[0]:
                    box = {"x": cx, "z": cz, "w": 1.2, "d": o["w"], "rot": 0}
                else:
                    box = {"x": cx, "z": cz, "w": o["w"], "d": 1.2, "rot": 0}
                keep_clear.append((f"doorway of {o['name']} ({o['x']}, {o['z']})", box))
            if o["type"] == "escapepath":
                keep_clear.append((f"{o['name']}", o))
        for label, box in keep_clear:
            fp = footprint(box)
            for o in solid:
                if o.get("fixed") or o["y"] >= 2.1:
                    continue
                if overlaps(fp, footprint(o)):
                    bad.append(f"{rn}: {o['name']} ({o['x']}, {o['z']}) blocks the {label}")
    # rooms of one floor must not overlap on the site
    for i, a in enumerate(rooms):
        for b in rooms[i + 1:]:
            if a.get("floor", {}).get("index", 0) != b.get("floor", {}).get("index", 0):
                continue
            if polys_overlap(world_poly(a), world_poly(b)):
                bad.append(f"rooms {a['name']} and {b['name']} overlap on the site")
    active = next((r for r in rooms if r["id"] == state["activeRoomId"]), None)
    if active is None or state["room"] != active["room"] or state["items"] != active["items"]:
        bad.append("root room/items do not mirror the active room")
    return [f"{key}: {b}" for b in bad]


# --------------------------------------------------------------------------- output


def template(key, name, description, state):
    return {"id": key, "name": name, "description": description, "state": state}


def build():
    campus, foyer = messe()
    native = [
        template("kaffeebar", "Kaffeebar",
                 "Kleine Kaffeebar mit Theke, Siebträgermaschine, Stehtischen, Lounge und Fensterplätzen.",
                 kaffeebar().state()),
        template("messe-komplett", "Messe komplett",
                 "Messegelände über drei Geschosse mit zwei Hallen, Ständen, Foyer, Kongressebene, "
                 "Dachterrasse, Vorplatz und Anlieferstraße.",
                 campus.state(active=foyer)),
    ]
    events = [
        template("bankett-120", "Bankett für 120 Gäste",
                 "Festsaal mit zwölf runden Tischen zu je zehn Plätzen, Bühne, Tanzfläche, Buffet und Bar.",
                 bankett().state()),
        template("hochzeit", "Hochzeit",
                 "Freie Trauung im Garten und Feier in der Scheune mit langen Tafeln, Tanzfläche, DJ und Bar.",
                 hochzeit().state()),
        template("konzert", "Konzert",
                 "Konzertsaal mit Bühne, Traversen, Moving Heads, Line-Arrays und nummerierten Sitzreihen.",
                 konzert().state()),
        template("empfang", "Stehempfang",
                 "L-förmiger Saal mit Stehtischen, Bar, Buffet, Garderobe und kleiner Rednerbühne.",
                 empfang().state()),
        template("konferenz", "Konferenz",
                 "Tagungssaal mit 200 nummerierten Plätzen, Bühne, Podium, Rednerpult, Leinwand und Beamer, "
                 "dazu ein Foyer mit Registrierung.",
                 konferenz().state()),
        template("festival", "Open-Air-Festival",
                 "Festivalgelände mit Bühnenwagen, Foodtrucks, Absperrgittern, Pavillons, Toilettenwagen "
                 "und Shuttle-Parkplatz.",
                 festival().state()),
    ]
    return native, events


def dump(value):
    return json.dumps(value, ensure_ascii=False, indent=2, sort_keys=True) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate Kovela's project templates.")
    ap.add_argument("--check", action="store_true", help="check the templates, write nothing")
    ap.add_argument("--out", type=Path, default=RESOURCES, help="output folder (default: the resource folder)")
    args = ap.parse_args(argv)
    native, events = build()
    problems = []
    for t in native + events:
        problems += check_state(t["id"], t["state"])
    for line in problems:
        print(line, file=sys.stderr)
    for t in native + events:
        s = t["state"]
        print(f"{t['id']}: {len(s['rooms'])} Räume, {sum(len(r['items']) for r in s['rooms'])} Objekte")
    if problems:
        print(f"{len(problems)} findings; nothing written", file=sys.stderr)
        return 1
    if args.check:
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    for name, value in (("native-templates.json", native), ("templates.json", events), ("version.json", VERSION)):
        (args.out / name).write_text(dump(value), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
