#!/usr/bin/env python3
"""Write a large, valid Kovela project for the benchmark programs in bench/.

Usage (from any directory):

    python3 tools/make-reference-project.py ROOMS ITEMS_PER_ROOM OUT.json [--seed N]

ROOMS halls of ITEMS_PER_ROOM objects each (1 to 100 rooms, 0 to 20,000 objects, the
limits the program opens). The benchmarks use 19 x 20000 (about 195 MB) and 1 x 20000
(about 18 MB); bench/reference.h runs this script and keeps its output in the temporary
folder.

Every room is a 60 x 40 x 8 m hall on the ground floor, the halls placed 70 m apart on
the site. Its objects are round banquet tables on a 3.2 m grid, each with eight crossback
chairs around it that form one group and carry rental data (members the program does not
read and has to keep). A wine glass stands on every second table through supportId and a
zero supportOffset, and every twentieth object is an LED PAR with lightColor and
lightLevel in the gap between four tables. Once the grid of 216 tables is full it starts
again at its first table, so a room of 20,000 objects stacks its settings about ten deep.

The document is what the program writes itself: sorted keys, two-space indentation, UTF-8,
a trailing newline, the active room mirrored in the top-level "room" and "items".
Identifiers are upper-case UUIDs drawn from one generator seeded with SEED (default 7),
so one seed always gives the same bytes. OUT.json is replaced only once it is complete.
"""
import argparse
import itertools
import json
import math
import os
import random
import sys
import uuid

MAX_ROOMS = 100
MAX_ITEMS_PER_ROOM = 20000
MAX_DOCUMENT_BYTES = 200_000_000  # what the program refuses to open

HALL = {"w": 60, "d": 40, "h": 8, "floorColor": "#d8d9d3", "floorFinish": "concrete"}
HALL_SPACING = 70
# Table centres run over [-28, 28] x [-18, 18], so chairs and lights stay inside the hall.
GRID_HALF_WIDTH, GRID_HALF_DEPTH, GRID_PITCH = 28.0, 18.0, 3.2
CHAIRS_PER_TABLE = 8
CHAIR_RADIUS = 1.25
# Every second table carries a glass: the mix the benchmark figures were first measured on.
GLASS_EVERY_NTH_TABLE = 2
LIGHT_EVERY_NTH_ITEM = 20

TABLE = {"type": "tableround", "name": "Banketttisch rund", "w": 1.8, "h": 0.75, "d": 1.8,
         "color": "#e8e0d0", "layer": "furniture"}
CHAIR = {"type": "crossback", "name": "Crossback-Stuhl", "w": 0.45, "h": 0.9, "d": 0.5,
         "color": "#8b5a2b", "layer": "furniture"}
GLASS = {"type": "wineglass", "name": "Weinglas", "w": 0.08, "h": 0.2, "d": 0.08,
         "color": "#e0f2f1", "layer": "gastro"}
LIGHT = {"type": "ledpar", "name": "LED-PAR", "w": 0.3, "h": 0.4, "d": 0.3,
         "color": "#1f1f1f", "layer": "light", "lightColor": "#ffd49a", "lightLevel": 0.8}


class Identifiers:
    """Upper-case version 4 UUIDs from a seeded generator."""

    def __init__(self, seed):
        self._random = random.Random(seed)

    def __call__(self):
        return str(uuid.UUID(int=self._random.getrandbits(128), version=4)).upper()


def placed(kind, new_id, x, y, z, rot=0):
    item = dict(kind)
    item.update({"id": new_id(), "x": round(x, 3), "y": y, "z": round(z, 3), "rot": rot})
    return item


def table_grid():
    """Table centres row by row, starting again at the first once the grid is full."""
    columns = int(2 * GRID_HALF_WIDTH / GRID_PITCH) + 1
    rows = int(2 * GRID_HALF_DEPTH / GRID_PITCH) + 1
    centres = [(-GRID_HALF_WIDTH + c * GRID_PITCH, -GRID_HALF_DEPTH + r * GRID_PITCH)
               for r in range(rows) for c in range(columns)]
    return itertools.cycle(centres)


def table_setting(new_id, x, z, with_glass):
    """A table, the glass standing on it if any, and its grouped chairs facing it."""
    table = placed(TABLE, new_id, x, 0, z)
    setting = [table]
    if with_glass:
        glass = placed(GLASS, new_id, x, TABLE["h"], z)
        glass["supportId"] = table["id"]
        glass["supportOffset"] = {"x": 0, "y": 0, "z": 0, "rot": 0}
        setting.append(glass)
    group = new_id()
    for k in range(CHAIRS_PER_TABLE):
        angle = 2 * math.pi * k / CHAIRS_PER_TABLE
        chair = placed(CHAIR, new_id, x + CHAIR_RADIUS * math.cos(angle), 0,
                       z + CHAIR_RADIUS * math.sin(angle), round(90 - math.degrees(angle), 3))
        chair["groupId"] = group
        chair["rental"] = {"supplier": "Lager Nord", "article": 4711 + k}
        setting.append(chair)
    return setting


def light_beside(new_id, x, z):
    # The corner between four tables is clear of their chairs.
    return placed(LIGHT, new_id, x + GRID_PITCH / 2, 0, z + GRID_PITCH / 2)


def room_stream(new_id):
    """The objects of a room, without end: table settings, every twentieth object a light."""
    position = 0
    for number, (x, z) in enumerate(table_grid()):
        for item in table_setting(new_id, x, z, number % GLASS_EVERY_NTH_TABLE == 0):
            if position % LIGHT_EVERY_NTH_ITEM == LIGHT_EVERY_NTH_ITEM - 1:
                yield light_beside(new_id, x, z)
                position += 1
            yield item
            position += 1


def room_items(new_id, count):
    return list(itertools.islice(room_stream(new_id), count))


def hall(new_id, index, item_count):
    return {"id": new_id(), "name": f"Halle {index + 1}", "room": dict(HALL),
            "position": {"x": HALL_SPACING * index, "z": 0, "rot": 0},
            "items": room_items(new_id, item_count)}


def project(room_count, item_count, seed):
    new_id = Identifiers(seed)
    rooms = [hall(new_id, r, item_count) for r in range(room_count)]
    active = rooms[0]
    # The program writes the active room at the top level as well; so do we, for the same size.
    return {"title": f"Benchmark {room_count} x {item_count}", "schemaVersion": 1,
            "nativeProjectId": new_id(), "activeRoomId": active["id"], "rooms": rooms,
            "room": active["room"], "items": active["items"]}


def write_document(document, path):
    """Write next to `path` and rename, so that a reader never sees half a document."""
    part = f"{path}.{os.getpid()}.part"
    with open(part, "x", encoding="utf-8") as out:  # "x": never write through someone else's file
        try:
            json.dump(document, out, ensure_ascii=False, indent=2, sort_keys=True)
            out.write("\n")
        except BaseException:
            os.unlink(part)
            raise
    size = os.path.getsize(part)
    if size > MAX_DOCUMENT_BYTES:
        os.unlink(part)
        sys.exit(f"{path}: {size} bytes, more than the program opens")
    os.replace(part, path)


def bounded(low, high):
    def parse(text):
        value = int(text)
        if not low <= value <= high:
            raise argparse.ArgumentTypeError(f"{value} is not between {low} and {high}")
        return value
    return parse


def arguments():
    parser = argparse.ArgumentParser(description="Write a large Kovela project for the benchmarks.")
    parser.add_argument("rooms", type=bounded(1, MAX_ROOMS))
    parser.add_argument("items_per_room", type=bounded(0, MAX_ITEMS_PER_ROOM))
    parser.add_argument("out", help="the project file to write")
    parser.add_argument("--seed", type=int, default=7)
    return parser.parse_args()


def main():
    args = arguments()
    write_document(project(args.rooms, args.items_per_room, args.seed), args.out)


if __name__ == "__main__":
    main()
