#!/usr/bin/env python3
"""Writes the benchmark's reference DXF with ezdxf: N entities in model space (lines, polylines,
arcs, circles, texts, inserts of a small block) on a few layers, in millimetres."""
import math
import sys

import ezdxf


def main():
    out, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    doc = ezdxf.new("R2018")
    doc.header["$INSUNITS"] = 4
    for i, name in enumerate(["Wände", "Türen", "Möbel", "Text"]):
        doc.layers.add(name, color=i + 1)
    block = doc.blocks.new("Stuhl")
    block.add_lwpolyline([(0, 0), (450, 0), (450, 450), (0, 450)], close=True)
    block.add_line((0, 450), (450, 450))
    msp = doc.modelspace()
    side = int(math.sqrt(count)) + 1
    for i in range(count):
        x, y = (i % side) * 1000.0, (i // side) * 1000.0
        kind = i % 10
        if kind < 5:
            msp.add_line((x, y), (x + 800, y + 300), dxfattribs={"layer": "Wände"})
        elif kind == 5:
            msp.add_lwpolyline([(x, y), (x + 500, y), (x + 500, y + 500)], dxfattribs={"layer": "Wände"})
        elif kind == 6:
            msp.add_arc((x, y), 400, 0, 90, dxfattribs={"layer": "Türen"})
        elif kind == 7:
            msp.add_circle((x, y), 250, dxfattribs={"layer": "Möbel"})
        elif kind == 8:
            msp.add_blockref("Stuhl", (x, y), dxfattribs={"layer": "Möbel", "rotation": 30})
        else:
            msp.add_text("A", dxfattribs={"layer": "Text", "height": 200, "insert": (x, y)})
    doc.saveas(out)


if __name__ == "__main__":
    main()
