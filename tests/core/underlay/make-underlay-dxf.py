#!/usr/bin/env python3
"""Writes the underlay test drawings with ezdxf, a real DXF writer, and what ezdxf itself says
of each file (entity count, layers, extents) into expected.json beside them."""
import json
import math
import os
import struct
import sys
import zlib

import ezdxf
from ezdxf import bbox, disassemble


def furniture(doc, units_per_m, modern):
    """A chair block inside a table block: nested, with layer-0 parts that inherit."""
    u = units_per_m
    chair = doc.blocks.new("Stuhl", base_point=(0.2 * u, 0.2 * u))
    seat = [(0, 0), (0.45 * u, 0), (0.45 * u, 0.45 * u), (0, 0.45 * u)]
    if modern:
        chair.add_lwpolyline(seat, close=True)
    else:
        chair.add_polyline2d(seat, close=True)
    chair.add_arc((0.225 * u, 0.45 * u), 0.2 * u, 0, 180)
    table = doc.blocks.new("Tisch")
    table.add_circle((0, 0), 0.9 * u, dxfattribs={"layer": "Möbel"})
    for i in range(6):
        a = i * 60
        table.add_blockref("Stuhl", (1.2 * u * math.cos(math.radians(a)), 1.2 * u * math.sin(math.radians(a))),
                           dxfattribs={"rotation": a + 90})
    table.add_text("T", dxfattribs={"height": 0.2 * u, "insert": (0, 0)})


def common(doc, u, modern):
    doc.layers.add("Wände", color=1)
    doc.layers.add("Türen", color=3)
    doc.layers.add("Möbel", color=5)
    doc.layers.add("Aus", color=2).off()
    furniture(doc, u, modern)
    msp = doc.modelspace()
    walls = [(0, 0), (30 * u, 0), (30 * u, 20 * u), (0, 20 * u)]
    if modern:
        msp.add_lwpolyline(walls, close=True, dxfattribs={"layer": "Wände"})
        # a bulged corner: 10 m wide arc segment between two points
        msp.add_lwpolyline([(5 * u, 5 * u, 0, 0, 1), (15 * u, 5 * u)], format="xyseb", dxfattribs={"layer": "Wände"})
    else:
        msp.add_polyline2d(walls, close=True, dxfattribs={"layer": "Wände"})
    msp.add_line((2 * u, 18 * u), (8 * u, 18 * u), dxfattribs={"layer": "Wände"})
    msp.add_arc((20 * u, 10 * u), 1 * u, 0, 90, dxfattribs={"layer": "Türen"})
    msp.add_circle((25 * u, 15 * u), 2 * u, dxfattribs={"layer": "Möbel"})
    msp.add_point((1 * u, 1 * u), dxfattribs={"layer": "Möbel"})
    msp.add_text("Bühne", dxfattribs={"layer": "Wände", "height": 0.5 * u, "insert": (10 * u, 15 * u)})
    msp.add_blockref("Tisch", (10 * u, 10 * u), dxfattribs={"layer": "Möbel", "rotation": 15, "xscale": 1.5,
                                                             "yscale": 1.5})
    msp.add_line((-1 * u, -1 * u), (1 * u, 1 * u), dxfattribs={"layer": "Aus"})
    if modern:
        msp.add_ellipse((22 * u, 5 * u), major_axis=(3 * u, 1 * u), ratio=0.5, dxfattribs={"layer": "Möbel"})
        msp.add_spline([(2 * u, 2 * u), (4 * u, 6 * u), (6 * u, 1 * u), (9 * u, 4 * u)], dxfattribs={"layer": "Wände"})
        msp.add_mtext("Eingang\\PNord", dxfattribs={"layer": "Wände", "char_height": 0.3 * u,
                                                   "insert": (12 * u, 2 * u)})
        hatch = msp.add_hatch(color=2, dxfattribs={"layer": "Türen"})
        hatch.paths.add_polyline_path([(26 * u, 1 * u), (28 * u, 1 * u), (28 * u, 3 * u)], is_closed=True)
        edges = hatch.paths.add_edge_path()
        edges.add_line((16 * u, 16 * u), (18 * u, 16 * u))
        edges.add_arc((17 * u, 16 * u), 1 * u, 0, 180)
        # an array insert: 3 columns × 2 rows of chairs
        array = msp.add_blockref("Stuhl", (3 * u, 8 * u), dxfattribs={"layer": "Möbel"})
        array.dxf.column_count = 3
        array.dxf.row_count = 2
        array.dxf.column_spacing = 0.6 * u
        array.dxf.row_spacing = 0.8 * u
        dim = msp.add_linear_dim(base=(0, -2 * u), p1=(0, 0), p2=(30 * u, 0), dimstyle="EZDXF",
                                 dxfattribs={"layer": "Wände"})
        dim.render()
        # paper space is not the venue
        doc.layouts.get("Layout1").add_line((500 * u, 500 * u), (600 * u, 600 * u))


CASES = [
    # name, version, $INSUNITS (None: unitless), units per metre
    ("r12-mm", "R12", None, 1000.0),
    ("r2000-cm", "R2000", 5, 100.0),
    ("r2018-m", "R2018", 6, 1.0),
    ("r2018-mm", "R2018", 4, 1000.0),
]


def extents_of(msp, tolerance):
    """Extents of the lines, with texts counted by their insertion point: the extent of a
    glyph depends on a font, which an underlay does not draw precisely."""
    texts = ("TEXT", "MTEXT", "ATTRIB")
    flat = list(disassemble.recursive_decompose(msp))
    box = bbox.extents([e for e in flat if e.dxftype() not in texts], flatten=tolerance)
    for e in flat:
        if e.dxftype() == "TEXT":
            aligned = e.dxf.halign != 0 or e.dxf.valign != 0
            box.extend([e.dxf.align_point if aligned else e.dxf.insert])
        elif e.dxftype() == "MTEXT":
            box.extend([e.dxf.insert])
    return [box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    expected = {}
    for name, version, insunits, u in CASES:
        doc = ezdxf.new(version)
        if insunits is not None:
            doc.header["$INSUNITS"] = insunits
        common(doc, u, version != "R12")
        path = os.path.join(out, name + ".dxf")
        doc.saveas(path)
        back = ezdxf.readfile(path)
        msp = back.modelspace()
        expected[name] = {
            "entities": len(msp),
            "layers": sorted(layer.dxf.name for layer in back.layers),
            "off": sorted(layer.dxf.name for layer in back.layers if layer.is_off()),
            "extents": extents_of(msp, 0.01 * u),
            "metresPerUnit": 1.0 / u,
            "tolerance": 0.01 * u,
        }

    # Hostile drawings.
    doc = ezdxf.new("R2000")
    block = doc.blocks.new("Schleife")
    block.add_line((0, 0), (1, 1))
    block.add_blockref("Schleife", (1, 0))
    doc.modelspace().add_blockref("Schleife", (0, 0))
    doc.saveas(os.path.join(out, "self-insert.dxf"))

    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (1e300, 1))
    doc.saveas(os.path.join(out, "huge.dxf"))

    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (4711.125, 1))
    path = os.path.join(out, "nan.dxf")
    doc.saveas(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("4711.125", "nan"))

    # A picture that claims 30,000 × 30,000 pixels: decoded whole it would take 3.6 GB.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\0" + b"\0" * 3 * 30000
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 30000, 30000, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(row * 64)) + chunk(b"IEND", b"")
    with open(os.path.join(out, "huge.png"), "wb") as f:
        f.write(png)

    with open(os.path.join(out, "expected.json"), "w", encoding="utf-8") as f:
        json.dump(expected, f, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
