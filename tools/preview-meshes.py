#!/usr/bin/env python3
"""Render baked models into a PNG contact sheet (z-buffer, Lambert, back faces in magenta): preview-meshes.py [--set studio] [--types a,b] [--out sheet.png]."""

import argparse
import base64
import json
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources" / "KovelaResources"

# 3x5 glyphs, rows top to bottom, three bits each.
FONT = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011", "d": "110101101101110",
    "e": "111100110100111", "f": "111100110100100", "g": "011100101101011", "h": "101101111101101",
    "i": "111010010010111", "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010", "p": "110101110100100",
    "q": "010101101111011", "r": "110101110101101", "s": "011100010001110", "t": "111010010010010",
    "u": "101101101101111", "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100110101010", "7": "111001010010010", "8": "010101010101010", "9": "010101011001110",
    " ": "000000000000000", "-": "000000111000000", ":": "000010000010000",
}


def hexcol(s):
    return (int(s[1:3], 16) / 255.0, int(s[3:5], 16) / 255.0, int(s[5:7], 16) / 255.0)


def load(folder, t):
    doc = json.loads((RESOURCES / folder / (t + ".json")).read_text(encoding="utf-8"))
    parts = []
    for p in doc["parts"]:
        pb, nb, ib = (base64.b64decode(p[k]) for k in "pni")
        nv = len(pb) // 12
        pos = struct.unpack("<%df" % (nv * 3), pb)
        nrm = struct.unpack("<%df" % (nv * 3), nb)
        idx = struct.unpack("<%dI" % (len(ib) // 4), ib)
        parts.append((p, pos, nrm, idx))
    return parts


def render(parts, size, tint, cell, yaw, pitch):
    w, h, d = size
    cy, sy, cp, sp = math.cos(yaw), math.sin(yaw), math.cos(pitch), math.sin(pitch)
    cam = (sy * cp, sp, cy * cp)
    right = (cy, 0.0, -sy)
    up = (-sy * sp, cp, -cy * sp)
    light = (0.45, 0.8, 0.55)
    ll = math.sqrt(sum(c * c for c in light))
    light = tuple(c / ll for c in light)
    tri_sets = []
    xs, ys = [], []
    for part, pos, nrm, idx in parts:
        P, N = [], []
        for v in range(len(pos) // 3):
            x, y, z = pos[3 * v] * w, pos[3 * v + 1] * h, pos[3 * v + 2] * d
            P.append((x * right[0] + z * right[2], x * up[0] + y * up[1] + z * up[2],
                      x * cam[0] + y * cam[1] + z * cam[2]))
            nx, ny, nz = nrm[3 * v] / w, nrm[3 * v + 1] / h, nrm[3 * v + 2] / d
            ln = math.sqrt(nx * nx + ny * ny + nz * nz) or 1.0
            N.append((nx / ln, ny / ln, nz / ln))
            xs.append(P[-1][0])
            ys.append(P[-1][1])
        tri_sets.append((part, P, N, idx))
    span = max(max(xs) - min(xs), max(ys) - min(ys)) or 1.0
    sc = (cell - 8) / span
    ox = cell / 2 - (max(xs) + min(xs)) / 2 * sc
    oy = cell / 2 + (max(ys) + min(ys)) / 2 * sc
    img = [[(0.93, 0.94, 0.95)] * cell for _ in range(cell)]
    zb = [[-1e30] * cell for _ in range(cell)]
    order = sorted(tri_sets, key=lambda t: t[0]["opacity"] < 1)
    for part, P, N, idx in order:
        base = hexcol(tint if part["tint"] else part["color"])
        alpha = part["opacity"]
        S = [(ox + p[0] * sc, oy - p[1] * sc, p[2]) for p in P]
        tris = []
        for k in range(0, len(idx), 3):
            a, b, c = idx[k], idx[k + 1], idx[k + 2]
            (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = S[a], S[b], S[c]
            den = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
            if abs(den) >= 1e-12:
                tris.append((den > 0, a, b, c))
        # Front faces first, so a two-sided sheet shows its front side.
        tris.sort(key=lambda t: t[0])
        for back, a, b, c in tris:
            # Screen y points down: counter-clockwise faces have den < 0.
            (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = S[a], S[b], S[c]
            den = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
            nn = [(N[a][i] + N[b][i] + N[c][i]) for i in range(3)]
            ln = math.sqrt(sum(q * q for q in nn)) or 1.0
            lam = max(0.0, sum(nn[i] / ln * light[i] for i in range(3)))
            shade = 0.38 + 0.62 * lam
            col = (1.0, 0.0, 1.0) if back and alpha >= 1 else tuple(min(1.0, ch * shade) for ch in base)
            if back and alpha < 1:
                continue
            minx, maxx = max(0, int(min(x0, x1, x2))), min(cell - 1, int(max(x0, x1, x2)) + 1)
            miny, maxy = max(0, int(min(y0, y1, y2))), min(cell - 1, int(max(y0, y1, y2)) + 1)
            for py in range(miny, maxy + 1):
                fy = py + 0.5
                row, zrow = img[py], zb[py]
                for px in range(minx, maxx + 1):
                    fx = px + 0.5
                    w0 = ((x1 - fx) * (y2 - fy) - (x2 - fx) * (y1 - fy)) / den
                    w1 = ((x2 - fx) * (y0 - fy) - (x0 - fx) * (y2 - fy)) / den
                    w2 = 1 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    z = w0 * z0 + w1 * z1 + w2 * z2
                    if z <= zrow[px] + (1e-6 if back else 0):
                        continue
                    if alpha >= 1:
                        zrow[px] = z
                        row[px] = col
                    else:
                        o = row[px]
                        row[px] = tuple(o[i] * (1 - alpha) + col[i] * alpha for i in range(3))
    return img


def text(img, x, y, s, scale=1):
    for ch in s.lower():
        g = FONT.get(ch, FONT[" "])
        for r in range(5):
            for c in range(3):
                if g[r * 3 + c] == "1":
                    for a in range(scale):
                        for b in range(scale):
                            yy, xx = y + r * scale + a, x + c * scale + b
                            if 0 <= yy < len(img) and 0 <= xx < len(img[0]):
                                img[yy][xx] = (0.1, 0.1, 0.1)
        x += 4 * scale


def png(path, img):
    raw = b"".join(b"\x00" + bytes(int(max(0, min(1, c)) * 255 + 0.5) for px in row for c in px) for row in img)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    hdr = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", hdr) + chunk(b"IDAT", zlib.compress(raw, 9))
                           + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--set", choices=("work", "studio"), default="work")
    ap.add_argument("--types", default="", help="comma-separated types; default all with files")
    ap.add_argument("--out", default="/tmp/mesh-sheet.png")
    ap.add_argument("--cell", type=int, default=180)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--yaw", type=float, default=35.0)
    ap.add_argument("--pitch", type=float, default=22.0)
    args = ap.parse_args()
    folder = "StudioMeshes" if args.set == "studio" else "Meshes"
    catalog = {e["type"]: e for e in json.loads((RESOURCES / "catalog.json").read_text(encoding="utf-8"))}
    types = [t for t in args.types.split(",") if t] or [
        t for t in catalog if (RESOURCES / folder / (t + ".json")).exists()]
    cell, cols = args.cell, args.cols
    rows = (len(types) + cols - 1) // cols
    label = 12
    sheet = [[(1.0, 1.0, 1.0)] * (cols * cell) for _ in range(rows * (cell + label))]
    for k, t in enumerate(types):
        e = catalog[t]
        img = render(load(folder, t), (e["w"], e["h"], e["d"]), e["color"], cell,
                     math.radians(args.yaw), math.radians(args.pitch))
        bad = sum(1 for row in img for px in row if px == (1.0, 0.0, 1.0))
        if bad > 20:
            print("%s: %d pixels of back faces" % (t, bad))
        r, c = divmod(k, cols)
        for y in range(cell):
            sheet[r * (cell + label) + y][c * cell:(c + 1) * cell] = img[y]
        text(sheet, c * cell + 3, r * (cell + label) + cell + 3, t[:cell // 4 - 1])
    png(args.out, sheet)
    print(args.out, len(types), "models")
    return 0


if __name__ == "__main__":
    sys.exit(main())
