#!/usr/bin/env python3
"""Generate the surface-material sources and the studio environment image of the 3-D view.

Usage (from any directory):

    python3 tools/make-materials.py            # write into resources/KovelaResources/Materials
    python3 tools/make-materials.py --out DIR  # write into DIR instead
    python3 tools/make-materials.py --preview DIR  # also write small previews (PNG) into DIR

Writes:

  wood-dark.png, wood-light.png  long grain lines with growth rings and a few knots
  fabric.png                     a woven crosshatch of warp and weft threads
  steel.png                      fine brushed streaks
  concrete.png                   blotchy noise with small pores
  leather.png                    pebbled cells with creases between them
  paint.png                      a very subtle orange peel
  studio-small-02-2k.hdr         an equirectangular Radiance image (2048 x 1024) of a bright
                                 neutral studio: a soft grey-white dome with several bright
                                 rectangular softboxes (8 to 20) and a mid-grey floor

The PNGs are 8-bit greyscale, 1024 x 1024 pixels, and tile seamlessly in both directions,
because the program repeats them over a surface and takes wrap-around differences for the
normal map. Only their grain matters: the program divides the colour image by the mean
luminance, so the overall brightness of a source only shows in the relief of its normal map.

The output is deterministic: every pattern draws from its own random generator with a fixed
seed, so running the script twice gives identical bytes. Standard library only.
"""

import argparse
import math
import os
import random
import struct
import sys
import zlib

SIZE = 1024
HDR_WIDTH, HDR_HEIGHT = 2048, 1024


# --- Noise ----------------------------------------------------------------------------------


def value_noise(size, cells_x, cells_y, seed):
    """Tileable value noise in 0..1: random values on a cells_x x cells_y lattice, smoothly
    interpolated; the lattice wraps around, so the result tiles."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def axis(cells):
        index0, index1, weight = [], [], []
        for p in range(size):
            f = p * cells / size
            i = int(f)
            t = f - i
            index0.append(i % cells)
            index1.append((i + 1) % cells)
            weight.append(t * t * (3 - 2 * t))
        return index0, index1, weight

    x0, x1, wx = axis(cells_x)
    y0, y1, wy = axis(cells_y)
    out = [0.0] * (size * size)
    for y in range(size):
        a, b, s = grid[y0[y]], grid[y1[y]], wy[y]
        row = [a[i] + (b[i] - a[i]) * s for i in range(cells_x)]
        base = y * size
        for x in range(size):
            r0 = row[x0[x]]
            out[base + x] = r0 + (row[x1[x]] - r0) * wx[x]
    return out


def fbm(size, cells_x, cells_y, octaves, seed, gain=0.5):
    """Octaves of value noise, each twice as fine and `gain` as strong; about 0..1."""
    total = [0.0] * (size * size)
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        layer = value_noise(size, cells_x << octave, cells_y << octave, seed * 101 + octave)
        for i, v in enumerate(layer):
            total[i] += amplitude * v
        norm += amplitude
        amplitude *= gain
    return [v / norm for v in total]


def wrapped(d, size):
    """The shortest signed distance on a ring of `size`."""
    d %= size
    return d - size if d > size / 2 else d


def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


# --- Materials ------------------------------------------------------------------------------


def wood(size, seed, base, contrast):
    """Growth rings running along x, wavy and pushed aside by knots, with fine streaks."""
    rng = random.Random(seed)
    rings = 15
    wave = fbm(size, 2, 4, 3, seed + 1)
    streaks = fbm(size, 3, 160, 2, seed + 2)
    pores = value_noise(size, 48, 384, seed + 3)
    knots = []
    for _ in range(3):
        knots.append((rng.uniform(0, size), rng.uniform(0, size), rng.uniform(14, 26), rng.uniform(1.6, 2.6)))
    phase = [0.0] * (size * size)
    darken = [0.0] * (size * size)
    for y in range(size):
        for x in range(size):
            i = y * size + x
            phase[i] = y / size * rings + 1.3 * (wave[i] - 0.5)
    for kx, ky, radius, stretch in knots:
        centre = phase[int(ky) % size * size + int(kx) % size]
        reach = int(radius * stretch * 4)
        for dy in range(-int(radius * 4), int(radius * 4) + 1):
            y = int(ky + dy) % size
            for dx in range(-reach, reach + 1):
                x = int(kx + dx) % size
                ex = wrapped(x - kx, size) / (radius * stretch)
                ey = wrapped(y - ky, size) / radius
                r2 = ex * ex + ey * ey
                if r2 > 16:
                    continue
                i = y * size + x
                # Near the knot the rings turn into closed loops around it; its core is dark.
                w = math.exp(-r2 / 2.5)
                phase[i] = (1 - w) * phase[i] + w * (centre + 1.8 * math.sqrt(r2))
                darken[i] = max(darken[i], math.exp(-r2 * 2.2))
    out = bytearray(size * size)
    for i in range(size * size):
        ring = phase[i] % 1.0
        # Light earlywood, then the darker late band at the end of each ring.
        late = smoothstep(0.55, 0.9, ring) * (1 - smoothstep(0.93, 1.0, ring))
        v = base + contrast * (0.5 - 0.55 * late + 0.35 * (streaks[i] - 0.5) + 0.12 * (pores[i] - 0.5))
        v -= 0.35 * contrast * darken[i] + 0.15 * darken[i]
        out[i] = max(0, min(255, int(round(v * 255))))
    return out


def fabric(size, seed):
    """Plain weave: threads 16 pixels wide cross over and under in a checkerboard."""
    period = 16
    slub = value_noise(size, 64, 64, seed)  # thread-to-thread unevenness
    fuzz = value_noise(size, 256, 256, seed + 1)
    out = bytearray(size * size)
    for y in range(size):
        j, ty = divmod(y, period)
        across_y = math.sin(math.pi * (ty + 0.5) / period)
        for x in range(size):
            i, tx = divmod(x, period)
            across_x = math.sin(math.pi * (tx + 0.5) / period)
            if (i + j) % 2 == 0:
                # Warp on top: rounded across its width, shaded towards where it dives under.
                v = 0.35 + 0.5 * across_x * (0.6 + 0.4 * across_y)
            else:
                v = 0.35 + 0.5 * across_y * (0.6 + 0.4 * across_x)
            k = y * size + x
            v += 0.12 * (slub[k] - 0.5) + 0.08 * (fuzz[k] - 0.5)
            out[k] = max(0, min(255, int(round(v * 255))))
    return out


def steel(size, seed):
    """Brushed: every row its own shade, in streaks that run a long way along x."""
    long_streaks = fbm(size, 2, 256, 2, seed)
    fine = value_noise(size, 8, 1024, seed + 1)
    out = bytearray(size * size)
    for i in range(size * size):
        v = 0.62 + 0.22 * (long_streaks[i] - 0.5) + 0.12 * (fine[i] - 0.5)
        out[i] = max(0, min(255, int(round(v * 255))))
    return out


def concrete(size, seed):
    """Blotches of several sizes, grit and scattered dark pores."""
    rng = random.Random(seed)
    blotch = fbm(size, 4, 4, 5, seed + 1, gain=0.55)
    grit = value_noise(size, 512, 512, seed + 2)
    values = [0.55 + 0.55 * (blotch[i] - 0.5) + 0.10 * (grit[i] - 0.5) for i in range(size * size)]
    for _ in range(900):
        px, py = rng.uniform(0, size), rng.uniform(0, size)
        radius = rng.uniform(0.8, 3.2)
        depth = rng.uniform(0.15, 0.35)
        reach = int(radius * 2) + 1
        for dy in range(-reach, reach + 1):
            y = int(py + dy) % size
            for dx in range(-reach, reach + 1):
                x = int(px + dx) % size
                ex, ey = wrapped(x + 0.5 - px, size), wrapped(y + 0.5 - py, size)
                r = math.sqrt(ex * ex + ey * ey) / radius
                if r < 1.6:
                    values[y * size + x] -= depth * (1 - smoothstep(0.6, 1.6, r))
    out = bytearray(size * size)
    for i, v in enumerate(values):
        out[i] = max(0, min(255, int(round(v * 255))))
    return out


def leather(size, seed):
    """Pebbles: jittered cells, domed in the middle and creased where two cells meet."""
    rng = random.Random(seed)
    cells = 40
    step = size / cells
    points = [[(rng.uniform(0.15, 0.85), rng.uniform(0.15, 0.85)) for _ in range(cells)] for _ in range(cells)]
    tone = value_noise(size, 6, 6, seed + 1)
    grain = value_noise(size, 384, 384, seed + 2)
    out = bytearray(size * size)
    for y in range(size):
        cy = int(y / step)
        fy = y / step
        for x in range(size):
            cx = int(x / step)
            fx = x / step
            d1 = d2 = 1e9
            for oy in (-1, 0, 1):
                gy = cy + oy
                row = points[gy % cells]
                for ox in (-1, 0, 1):
                    gx = cx + ox
                    jx, jy = row[gx % cells]
                    ddx = gx + jx - fx
                    ddy = gy + jy - fy
                    d = ddx * ddx + ddy * ddy
                    if d < d1:
                        d1, d2 = d, d1
                    elif d < d2:
                        d2 = d
            edge = math.sqrt(d2) - math.sqrt(d1)  # 0 on the crease between two cells
            # Rounded pebbles: highest in the middle of a cell, falling off into the crease.
            dome = math.sqrt(1 - (1 - min(edge / 0.55, 1.0)) ** 2)
            i = y * size + x
            v = 0.28 + 0.38 * dome + 0.10 * (tone[i] - 0.5) + 0.06 * (grain[i] - 0.5)
            out[i] = max(0, min(255, int(round(v * 255))))
    return out


def paint(size, seed):
    """Orange peel: a faint, even ripple around mid-grey."""
    peel = fbm(size, 48, 48, 2, seed, gain=0.4)
    fine = value_noise(size, 256, 256, seed + 1)
    out = bytearray(size * size)
    for i in range(size * size):
        v = 0.55 + 0.07 * (peel[i] - 0.5) + 0.02 * (fine[i] - 0.5)
        out[i] = max(0, min(255, int(round(v * 255))))
    return out


# --- PNG ------------------------------------------------------------------------------------


def png_bytes(pixels, width, height, channels=1):
    """An 8-bit greyscale (1) or RGB (3) PNG; per row the filter with the smallest residue."""
    stride = width * channels
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = bytes(pixels[y * stride : (y + 1) * stride])
        left = bytes(channels) + row[:-channels]
        candidates = [
            (0, row),
            (1, bytes((a - b) & 255 for a, b in zip(row, left))),
            (2, bytes((a - b) & 255 for a, b in zip(row, previous))),
        ]
        kind, data = min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        raw.append(kind)
        raw += data
        previous = row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    colour_type = 0 if channels == 1 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# --- Studio environment ---------------------------------------------------------------------

# Softboxes as (centre longitude, centre elevation, half width, half height) in degrees and
# their radiance (grey). Longitude 0 is the middle of the image.
SOFTBOXES = [
    (0.0, 72.0, 38.0, 9.0, 14.0),      # the large overhead box
    (-62.0, 24.0, 11.0, 16.0, 18.0),   # key light, left front
    (58.0, 20.0, 9.0, 13.0, 10.0),     # fill light, right front
    (180.0, 28.0, 22.0, 6.0, 8.0),     # strip behind
    (118.0, 42.0, 7.0, 10.0, 12.0),    # rim light, right back
    (-128.0, 14.0, 14.0, 5.0, 9.0),    # low strip, left back
]


def studio_radiance(longitude, elevation):
    """Radiance (one grey value, the studio is neutral) towards a direction, in degrees."""
    if elevation >= 0:
        # Grey-white dome, a little brighter towards the top.
        sky = 0.72 + 0.28 * math.sin(math.radians(elevation))
    else:
        sky = 0.72
    # Mid-grey floor, darkening slightly towards the nadir, blended over a few degrees.
    floor = 0.26 - 0.08 * math.sin(math.radians(-min(elevation, 0.0)))
    value = floor + (sky - floor) * smoothstep(-3.0, 3.0, elevation)
    for lon, ele, half_w, half_h, power in SOFTBOXES:
        d_lon = (longitude - lon + 180.0) % 360.0 - 180.0
        # Longitude distances shrink towards the poles.
        u = abs(d_lon) * math.cos(math.radians(elevation)) / half_w
        v = abs(elevation - ele) / half_h
        if u < 1.25 and v < 1.25:
            # Soft edges and a slightly brighter middle, like a diffuser.
            edge = (1 - smoothstep(0.85, 1.2, u)) * (1 - smoothstep(0.85, 1.2, v))
            centre = 0.9 + 0.1 * (1 - u * u) * (1 - v * v)
            value += power * edge * max(centre, 0.0)
    return value


def rgbe(value):
    """The shared-exponent bytes of a grey radiance."""
    if value < 1e-32:
        return (0, 0, 0, 0)
    mantissa, exponent = math.frexp(value)
    m = int(mantissa * 256.0)
    return (m, m, m, exponent + 128)


def rle_channel(channel):
    """One channel of a scanline in the new-style run-length encoding."""
    out = bytearray()
    i, n = 0, len(channel)
    while i < n:
        # A run of at least three equal bytes is worth a run code.
        run = 1
        while i + run < n and run < 127 and channel[i + run] == channel[i]:
            run += 1
        if run >= 3:
            out += bytes((128 + run, channel[i]))
            i += run
            continue
        # Literal bytes up to the next run of three.
        start = i
        while i < n and i - start < 128:
            if i + 2 < n and channel[i] == channel[i + 1] == channel[i + 2]:
                break
            i += 1
        out.append(i - start)
        out += bytes(channel[start:i])
    return bytes(out)


def studio_hdr():
    """The studio as Radiance RGBE bytes and a tone-mapped preview (RGB bytes, quarter size)."""
    header = b"#?RADIANCE\n# Kovela studio environment, tools/make-materials.py\nFORMAT=32-bit_rle_rgbe\n\n"
    header += b"-Y %d +X %d\n" % (HDR_HEIGHT, HDR_WIDTH)
    body = bytearray()
    longitudes = [((x + 0.5) / HDR_WIDTH) * 360.0 - 180.0 for x in range(HDR_WIDTH)]
    preview = bytearray()
    for y in range(HDR_HEIGHT):
        elevation = 90.0 - (y + 0.5) / HDR_HEIGHT * 180.0
        row = [studio_radiance(lon, elevation) for lon in longitudes]
        encoded = [rgbe(v) for v in row]
        body += bytes((2, 2, HDR_WIDTH >> 8, HDR_WIDTH & 255))
        for c in range(4):
            body += rle_channel(bytes(e[c] for e in encoded))
        if y % 4 == 0:
            for x in range(0, HDR_WIDTH, 4):
                v = row[x] / (1 + row[x])  # Reinhard
                g = int(round(255 * v ** (1 / 2.2)))
                preview += bytes((g, g, g))
    return header + bytes(body), bytes(preview)


# --- Main -----------------------------------------------------------------------------------

SOURCES = [
    ("wood-dark", lambda: wood(SIZE, 11, base=0.30, contrast=0.34)),
    ("wood-light", lambda: wood(SIZE, 23, base=0.64, contrast=0.42)),
    ("fabric", lambda: fabric(SIZE, 31)),
    ("steel", lambda: steel(SIZE, 41)),
    ("concrete", lambda: concrete(SIZE, 53)),
    ("leather", lambda: leather(SIZE, 61)),
    ("paint", lambda: paint(SIZE, 71)),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "resources", "KovelaResources", "Materials"))
    parser.add_argument("--preview", help="folder for small previews of every image")
    parser.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)

    for name, make in SOURCES:
        if args.only and name not in args.only:
            continue
        pixels = make()
        data = png_bytes(pixels, SIZE, SIZE)
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(data)
        print(f"{name}.png: {len(data)} bytes", file=sys.stderr)

    if not args.only or "studio" in args.only:
        data, preview = studio_hdr()
        with open(os.path.join(args.out, "studio-small-02-2k.hdr"), "wb") as f:
            f.write(data)
        print(f"studio-small-02-2k.hdr: {len(data)} bytes", file=sys.stderr)
        if args.preview:
            with open(os.path.join(args.preview, "studio.png"), "wb") as f:
                f.write(png_bytes(preview, HDR_WIDTH // 4, HDR_HEIGHT // 4, channels=3))


if __name__ == "__main__":
    main()
