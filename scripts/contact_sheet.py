#!/usr/bin/env python3
"""One small PNG of many screenshots: a row per screen, a column per window shape.

    contact_sheet.py SHEET.png NAME-WxH.png ...

Files are grouped by NAME (a row, in the order first given) and WxH (a column,
narrowest shape first); each picture is shrunk to THUMB_HEIGHT pixels tall by
averaging, and the sheet is written as a PNG of a fixed 252-colour palette. Reads the
8-bit RGB and RGBA PNGs the game writes, with Python alone.
"""
import os
import re
import struct
import sys
import zlib

THUMB_HEIGHT = 90
GAP = 6
BACK = (24, 26, 32)


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unsupported PNG"
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, bpp, out


def shrink(picture, height):
    """A picture (width, height, rows of RGB bytes) about `height` tall, each pixel a block's mean."""
    w, h, bpp, data = picture
    f = max(1, round(h / height))
    tw, th = w // f, h // f
    rows = []
    for ty in range(th):
        sums = [0] * (tw * 3)
        for y in range(ty * f, ty * f + f):
            base = y * w * bpp
            for tx in range(tw):
                for x in range(tx * f, tx * f + f):
                    p = base + x * bpp
                    sums[tx * 3] += data[p]
                    sums[tx * 3 + 1] += data[p + 1]
                    sums[tx * 3 + 2] += data[p + 2]
        n = f * f
        rows.append(bytes(v // n for v in sums))
    return tw, th, rows


# A fixed palette of 6 x 7 x 6 shades (green, which the eye sees best, gets the most):
# one byte a pixel, which keeps a sheet seen at a glance small.
SHADES = (6, 7, 6)


def palette_index(r, g, b):
    return ((r * SHADES[0] // 256) * SHADES[1] + g * SHADES[1] // 256) * SHADES[2] + b * SHADES[2] // 256


def palette():
    out = bytearray()
    for i in range(SHADES[0]):
        for j in range(SHADES[1]):
            for k in range(SHADES[2]):
                out += bytes((255 * i // (SHADES[0] - 1), 255 * j // (SHADES[1] - 1), 255 * k // (SHADES[2] - 1)))
    return bytes(out)


def write_png(path, width, rows):
    # One palette index a pixel, each row filtered against the one above ("Up").
    raw = bytearray()
    previous = bytes(width)
    for row in rows:
        line = bytes(palette_index(row[i], row[i + 1], row[i + 2]) for i in range(0, len(row), 3))
        raw += b"\x02" + bytes((a - b) & 255 for a, b in zip(line, previous))
        previous = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", palette()) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    sheet_path, files = sys.argv[1], sys.argv[2:]
    names, shapes, cells = [], [], {}
    for f in files:
        m = re.match(r"(.+)-(\d+)x(\d+)\.png$", os.path.basename(f))
        if not m:
            continue
        name, shape = m.group(1), (int(m.group(2)), int(m.group(3)))
        if name not in names:
            names.append(name)
        if shape not in shapes:
            shapes.append(shape)
        cells[(name, shape)] = shrink(read_png(f), THUMB_HEIGHT)
    shapes.sort(key=lambda s: s[0] / s[1])
    widths = [max(cells[(n, s)][0] for n in names if (n, s) in cells) for s in shapes]
    heights = [max(cells[(n, s)][1] for s in shapes if (n, s) in cells) for n in names]
    width = sum(widths) + GAP * (len(shapes) + 1)
    back = bytes(BACK)
    rows = []
    gap_row = back * width
    rows += [gap_row] * GAP
    for row, name in enumerate(names):
        for y in range(heights[row]):
            line = bytearray(back * GAP)
            for col, shape in enumerate(shapes):
                cell = cells.get((name, shape))
                piece = cell[2][y] if cell and y < cell[1] else b""
                line += piece + back * (widths[col] - len(piece) // 3) + back * GAP
            rows.append(bytes(line))
        rows += [gap_row] * GAP
    write_png(sheet_path, width, rows)
    print(f"{sheet_path}: {len(names)} screens x {len(shapes)} shapes, {width} x {len(rows)}")


if __name__ == "__main__":
    main()
