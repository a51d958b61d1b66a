#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Wertal's pictures as 16-colour PNG files in resources/.

The pictures are small enough to be described by a few shapes. Each is drawn on the
classic 16-colour palette, written as a 4-bit indexed PNG, and one palette entry is
made transparent. The book is also drawn smoothly, from the same shapes as polygons, for
the desktop's larger icons (resources/icons/wertal-SIZE.png) and as resources/icons/wertal.svg.
Pure Python: run it again after changing a shape.
"""

import math
import os
import struct
import sys
import zlib

PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREEN, SILVER, GREY, LIME, FUCHSIA, WHITE = 0, 2, 7, 8, 10, 13, 15


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, pixels, transparent):
    height, width = len(pixels), len(pixels[0])

    rows = bytearray()
    for row in pixels:
        rows.append(0)  # no filter
        for x in range(0, width, 2):
            low = row[x + 1] if x + 1 < width else 0
            rows.append(row[x] << 4 | low)
    alpha = bytes(0 if i == transparent else 255 for i in range(transparent + 1))
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += png_chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += png_chunk(b"tRNS", alpha)
    png += png_chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def outline(pixels, inside, colour=BLACK):
    """Paints every picture pixel that touches the outside (4-neighbourhood)."""
    height, width = len(pixels), len(pixels[0])
    edge = []
    for y in range(height):
        for x in range(width):
            if not inside(x, y):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if not (0 <= nx < width and 0 <= ny < height) or not inside(nx, ny):
                    edge.append((x, y))
                    break
    for x, y in edge:
        pixels[y][x] = colour


def book():
    """An open book seen from the front: two white pages with grey lines of text."""
    size = 32
    pixels = [[FUCHSIA] * size for _ in range(size)]

    def top(x):  # the pages rise gently from the spine to their outer edges
        d = 15 - x if x <= 15 else x - 16
        return 8 - (d * 3 + 6) // 13

    def in_page(x, y):
        return 2 <= x <= 29 and top(x) <= y <= top(x) + 18

    def in_cover(x, y):
        return 1 <= x <= 30 and top(x) + 17 <= y <= top(x) + 21

    for y in range(size):
        for x in range(size):
            if in_cover(x, y):
                pixels[y][x] = GREY
            if in_page(x, y):
                pixels[y][x] = WHITE
    for x in list(range(4, 14)) + list(range(18, 28)):
        for line in range(3, 16, 3):
            pixels[top(x) + line][x] = GREY
    outline(pixels, lambda x, y: in_page(x, y) or in_cover(x, y))
    for x in range(2, 30):
        pixels[top(x) + 19][x] = SILVER  # the edges of the leaves under the pages
    for y in range(top(15), top(15) + 22):  # binding
        pixels[y][15] = pixels[y][16] = BLACK
    return pixels


# The book again as polygons, in the 32-unit grid of book(), for drawing it at any size:
# the pages' top edge falls from both outer edges to the spine, and the book's other edges
# run parallel to it.
SPINE = 16
ICON_SIZES = (48, 64, 128, 256)


def page_top(x):
    return 8 - 3 * abs(x - SPINE) / 14


def band(left, right, top, bottom):
    """The clockwise polygon from top to bottom units below the pages' top edge."""
    xs = [left] + ([SPINE] if left < SPINE < right else []) + [right]
    return [(x, page_top(x) + top) for x in xs] + [(x, page_top(x) + bottom) for x in reversed(xs)]


def inset(polygon, distance):
    """The clockwise polygon whose edges run the distance inside the given one's."""
    edges = []
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length  # inwards, y pointing down
        edges.append(((x0 + nx * distance, y0 + ny * distance), (x1 - x0, y1 - y0)))
    corners = []
    for ((px, py), (rx, ry)), ((qx, qy), (sx, sy)) in zip(edges[-1:] + edges[:-1], edges):
        t = ((qx - px) * sy - (qy - py) * sx) / (rx * sy - ry * sx)
        corners.append((px + t * rx, py + t * ry))
    return corners


def book_layers():
    """The book's shapes from the back to the front as (colour, polygons); a point is in a
    layer when it lies in an odd number of its polygons."""

    def at(x, below_top):
        return x, page_top(x) + below_top

    # The pages and the cover together; the cover sticks out a unit on either side.
    silhouette = [at(2, 0), at(SPINE, 0), at(30, 0), at(30, 17), at(31, 17), at(31, 22),
                  at(SPINE, 22), at(1, 22), at(1, 17), at(2, 17)]
    return [
        (GREY, [band(1, 31, 17, 22)]),  # cover
        (WHITE, [band(2, 30, 0, 19)]),  # pages
        (GREY, [band(x, x + 10, line, line + 1) for x in (4, 18) for line in range(3, 16, 3)]),
        (BLACK, [silhouette, inset(silhouette, 1)]),  # outline
        (SILVER, [band(2, 30, 19, 20)]),  # the edges of the leaves under the pages
        (BLACK, [band(15, 17, 0, 22)]),  # binding
    ]


def paint(layers, size, samples=4):
    """Draws the layers on size x size pixels as rows of (red, green, blue, alpha), each pixel
    averaged over samples x samples points so that slanted edges come out smooth."""
    scale = size * samples / 32
    width = size * samples
    sums = [[[0, 0, 0, 0] for _ in range(size)] for _ in range(size)]
    for sy in range(width):
        y = (sy + 0.5) / scale
        row = [None] * width
        for colour, polygons in layers:
            crossings = sorted(
                x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                for polygon in polygons
                for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1])
                if (y0 <= y) != (y1 <= y))
            for left, right in zip(crossings[0::2], crossings[1::2]):
                first = max(0, math.ceil(left * scale - 0.5))
                last = min(width, math.ceil(right * scale - 0.5))
                row[first:last] = [colour] * max(0, last - first)
        for sx, colour in enumerate(row):
            if colour is not None:
                pixel = sums[sy // samples][sx // samples]
                for channel, value in enumerate(PALETTE[colour] + (1,)):
                    pixel[channel] += value

    def average(r, g, b, n):
        if n == 0:
            return 0, 0, 0, 0
        return round(r / n), round(g / n), round(b / n), round(255 * n / samples**2)

    return [[average(*pixel) for pixel in row] for row in sums]


def write_rgba_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    rows = bytearray()
    for row in pixels:
        rows.append(0)  # no filter
        for rgba in row:
            rows.extend(rgba)
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_svg(path, layers):
    def point(x, y):
        return f"{round(x, 3):g},{round(y, 3):g}"

    shapes = []
    for colour, polygons in layers:
        outline = " ".join("M" + " L".join(point(*corner) for corner in polygon) + " Z"
                           for polygon in polygons)
        fill = "#" + "".join(f"{c:02x}" for c in PALETTE[colour])
        shapes.append(f'  <path fill="{fill}" fill-rule="evenodd" d="{outline}"/>')
    with open(path, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
                'viewBox="0 0 32 32">\n')
        f.write("\n".join(shapes) + "\n</svg>\n")


def eraser():
    """An eraser lying from the lower left to the upper right, on silver."""
    size = 16
    pixels = [[SILVER] * size for _ in range(size)]
    root = math.sqrt(2)

    def axes(x, y):  # u along the eraser towards the upper right, v across it downwards
        px, py = x + 0.5 - 8, y + 0.5 - 8
        return (px - py) / root, (px + py) / root

    def in_top(x, y):
        u, v = axes(x, y)
        return -8.5 <= u <= 8.5 and -3.2 <= v <= 0.6

    def in_side(x, y):
        u, v = axes(x, y)
        return -8.5 <= u <= 8.5 and 0.6 < v <= 2.9

    def in_eraser(x, y):
        return in_top(x, y) or in_side(x, y)

    for y in range(size):
        for x in range(size):
            u, _ = axes(x, y)
            if in_side(x, y):
                pixels[y][x] = GREY
            elif in_top(x, y):
                plain_end = u < -3.0
                pixels[y][x] = SILVER if plain_end or (x + size - y) % 3 == 0 else WHITE
    outline(pixels, in_eraser)
    for y in range(size):  # the edge between the top and the side face
        for x in range(size):
            u, v = axes(x, y)
            if -8.5 <= u <= 8.5 and 0.0 <= v <= 1.2 and in_eraser(x, y):
                pixels[y][x] = BLACK
    for y in range(size):  # the line between the plain end and the striped sleeve
        for x in range(size):
            u, v = axes(x, y)
            if -3.5 <= u <= -2.5 and in_top(x, y):
                pixels[y][x] = BLACK
    return pixels


def check_mark():
    """A green check mark on silver, for OK buttons."""
    size = 16
    pixels = [[SILVER] * size for _ in range(size)]

    def near(x, y, ax, ay, bx, by, width):
        px, py = x + 0.5, y + 0.5
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy) <= width

    def in_mark(x, y):
        return near(x, y, 2.5, 8.5, 6.0, 12.0, 1.6) or near(x, y, 6.0, 12.0, 13.5, 3.0, 1.6)

    for y in range(size):
        for x in range(size):
            if in_mark(x, y):
                pixels[y][x] = LIME
    outline(pixels, in_mark, GREEN)
    return pixels


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    show = "--show" in sys.argv[1:]
    for name, pixels, transparent in (
        ("wertal.png", book(), FUCHSIA),
        ("eraser.png", eraser(), SILVER),
        ("check.png", check_mark(), SILVER),
    ):
        write_png(os.path.join(out, name), pixels, transparent)
        if show:
            print(name)
            for row in pixels:
                print("".join(" " if c == transparent else "#-.+o@*%"[min(c, 7)] if c != WHITE else "W"
                              for c in row))
    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    for size in ICON_SIZES:
        write_rgba_png(os.path.join(icons, f"wertal-{size}.png"), paint(book_layers(), size))
    write_svg(os.path.join(icons, "wertal.svg"), book_layers())


if __name__ == "__main__":
    main()
