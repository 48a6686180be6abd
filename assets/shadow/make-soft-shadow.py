#!/usr/bin/env python3
"""Makes src/app/controls/SoftShadow.png: the blurred shadow of a rounded rectangle, black with
the blur in its alpha, for a nine-slice BorderImage (SoftShadow.qml). Pre-blurred because the
software scene graph (offscreen tests, VMs, remote X) draws no shader effects.

The blur reaches SPREAD pixels beyond the shape; the slices are SPREAD + INSIDE wide, INSIDE
being where the blur inside the shape has died out, so the stretched middle is fully opaque.
Standard library only; run from anywhere."""
import math
import os
import struct
import zlib

SIGMA = 10.0          # a shadow "radius" of 20 is a Gaussian of half that
SPREAD = 30           # 3 sigma
INSIDE = 30           # 3 sigma, more than the corner radius
CORNER = 12
MIDDLE = 8            # the stretched part
SUPERSAMPLE = 4

SLICE = SPREAD + INSIDE
SIZE = 2 * SLICE + MIDDLE


def coverage(x, y):
    """How much of pixel (x, y) the rounded rectangle covers, by supersampling."""
    lo, hi = SPREAD, SIZE - SPREAD
    inside = 0
    for sy in range(SUPERSAMPLE):
        for sx in range(SUPERSAMPLE):
            px = x + (sx + 0.5) / SUPERSAMPLE
            py = y + (sy + 0.5) / SUPERSAMPLE
            cx = min(max(px, lo + CORNER), hi - CORNER)
            cy = min(max(py, lo + CORNER), hi - CORNER)
            if lo <= px <= hi and lo <= py <= hi and math.hypot(px - cx, py - cy) <= CORNER:
                inside += 1
    return inside / SUPERSAMPLE ** 2


def blur(rows):
    radius = int(math.ceil(3 * SIGMA))
    kernel = [math.exp(-(i * i) / (2 * SIGMA * SIGMA)) for i in range(-radius, radius + 1)]
    total = sum(kernel)
    kernel = [k / total for k in kernel]

    def line(values):
        n = len(values)
        return [sum(kernel[k + radius] * values[i + k] for k in range(-radius, radius + 1) if 0 <= i + k < n)
                for i in range(n)]

    rows = [line(row) for row in rows]
    columns = [line([rows[y][x] for y in range(SIZE)]) for x in range(SIZE)]
    return [[columns[x][y] for x in range(SIZE)] for y in range(SIZE)]


def png(alpha_rows):
    raw = b"".join(b"\0" + bytes(v for a in row for v in (0, round(min(max(a, 0), 1) * 255))) for row in alpha_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 4, 0, 0, 0)  # 8-bit grey with alpha
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    shape = [[coverage(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "app", "controls", "SoftShadow.png")
    with open(os.path.normpath(out), "wb") as f:
        f.write(png(blur(shape)))
    print(f"{os.path.normpath(out)}: {SIZE}x{SIZE}, slices {SLICE}")


if __name__ == "__main__":
    main()
