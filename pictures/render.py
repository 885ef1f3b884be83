#!/usr/bin/env python3
"""Renders Birlo's six outfit pictures and its icon from the SVG sources beside this script.

Debian packages needed: python3 (standard library only) and librsvg2-bin (rsvg-convert).

    python3 pictures/render.py

writes pictures/<outfit>.bmp for every outfit and pictures/Birlo.ico. The same sources
always give the same bytes.
"""

import re
import struct
import subprocess
import sys
import zlib
from pathlib import Path

PICTURES = Path(__file__).resolve().parent
FIGURE_SOURCE = PICTURES / "birlo.svg"
ICON_FILE = PICTURES / "Birlo.ico"

PICTURE_WIDTH = 542
PICTURE_HEIGHT = 498
PIXELS_PER_METRE = 3780

GARMENTS = ("top", "pants", "nappy")
OUTFITS = {
    "bottomtop": ("top", "pants", "nappy"),
    "bottoms": ("pants", "nappy"),
    "nappytop": ("top", "nappy"),
    "nappy": ("nappy",),
    "toponly": ("top",),
    "naked": (),
}

# The icon holds these images, in this order: (edge in pixels, bits per pixel, source).
# The 16-pixel image has its own source, drawn pixel by pixel to stay sharp.
ICON_IMAGES = ((32, 1, "icon.svg"), (32, 4, "icon.svg"), (16, 4, "icon-16.svg"))
OPAQUE_ALPHA = 128
# A colour further than this from every palette entry gets an entry of its own, if one is left.
BLEND_DISTANCE = 9 * 12 * 12


def outfit_stylesheet(worn):
    """CSS that hides the garments not worn, and the badge marks of the garments worn."""
    hidden = [f".{garment}-off" if garment in worn else f".{garment}" for garment in GARMENTS]
    return ", ".join(hidden) + " { display: none; }"


def render_svg(svg_text, width, height):
    """Renders SVG text with rsvg-convert; returns rows of straight-alpha RGBA tuples."""
    try:
        png = subprocess.run(
            ["rsvg-convert", "--format", "png", "--width", str(width), "--height", str(height)],
            input=svg_text.encode("utf-8"),
            stdout=subprocess.PIPE,
            check=True,
        ).stdout
    except FileNotFoundError:
        sys.exit("rsvg-convert is missing: install the Debian package librsvg2-bin")
    return decode_png(png, width, height)


def with_stylesheet(svg_text, css):
    closing = svg_text.rindex("</svg>")
    return svg_text[:closing] + f"<style>{css}</style>\n" + svg_text[closing:]


def decode_png(png, width, height):
    """Decodes the 8-bit RGB or RGBA, non-interlaced PNG that rsvg-convert writes."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("rsvg-convert did not write a PNG")
    position = 8
    compressed = bytearray()
    header = None
    while position < len(png):
        (length,) = struct.unpack(">I", png[position:position + 4])
        kind = png[position + 4:position + 8]
        body = png[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    png_width, png_height, depth, colour_type, _, _, interlace = header
    if (png_width, png_height) != (width, height):
        raise ValueError(f"PNG is {png_width}x{png_height}, expected {width}x{height}")
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError("only 8-bit, non-interlaced RGB or RGBA PNGs are read")
    channels = 4 if colour_type == 6 else 3
    stride = width * channels
    raw = zlib.decompress(bytes(compressed))
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), previous, channels)
        if channels == 3:
            rows.append([(line[x], line[x + 1], line[x + 2], 255) for x in range(0, stride, 3)])
        else:
            rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def unfilter(filter_type, line, previous, channels):
    for i in range(len(line)):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        upper_left = previous[i - channels] if i >= channels else 0
        if filter_type == 1:
            line[i] = (line[i] + left) & 0xFF
        elif filter_type == 2:
            line[i] = (line[i] + up) & 0xFF
        elif filter_type == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif filter_type == 4:
            line[i] = (line[i] + paeth(left, up, upper_left)) & 0xFF
        elif filter_type != 0:
            raise ValueError(f"unknown PNG filter {filter_type}")
    return line


def paeth(left, up, upper_left):
    estimate = left + up - upper_left
    distance_left = abs(estimate - left)
    distance_up = abs(estimate - up)
    distance_upper_left = abs(estimate - upper_left)
    if distance_left <= distance_up and distance_left <= distance_upper_left:
        return left
    if distance_up <= distance_upper_left:
        return up
    return upper_left


def over_white(pixel):
    red, green, blue, alpha = pixel
    return tuple((channel * alpha + 255 * (255 - alpha) + 127) // 255 for channel in (red, green, blue))


def bmp_bytes(rows):
    """A 24-bit, bottom-up Windows bitmap with a BITMAPINFOHEADER and no colour table."""
    height = len(rows)
    width = len(rows[0])
    row_size = (width * 3 + 3) // 4 * 4
    padding = bytes(row_size - width * 3)
    pixel_data = bytearray()
    for row in reversed(rows):
        for pixel in row:
            red, green, blue = over_white(pixel)
            pixel_data += bytes((blue, green, red))
        pixel_data += padding
    pixel_offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", pixel_offset + len(pixel_data), 0, 0, pixel_offset)
    info_header = struct.pack(
        "<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixel_data),
        PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0,
    )
    return file_header + info_header + bytes(pixel_data)


def render_outfits():
    source = FIGURE_SOURCE.read_text(encoding="utf-8")
    for outfit, worn in OUTFITS.items():
        rows = render_svg(with_stylesheet(source, outfit_stylesheet(worn)), PICTURE_WIDTH, PICTURE_HEIGHT)
        (PICTURES / f"{outfit}.bmp").write_bytes(bmp_bytes(rows))


def colour_distance(first, second):
    red_mean = (first[0] + second[0]) / 2
    red, green, blue = (a - b for a, b in zip(first, second))
    return (2 + red_mean / 256) * red * red + 4 * green * green + (2 + (255 - red_mean) / 256) * blue * blue


def median_cut(colours, count):
    """Splits the weighted colours into at most `count` boxes; returns each box's mean colour."""
    boxes = [sorted(colours.items())]
    while len(boxes) < count:
        splittable = [box for box in boxes if len(box) > 1]
        if not splittable:
            break
        box = max(splittable, key=box_spread)
        boxes.remove(box)
        channel = max(range(3), key=lambda c: channel_range(box, c))
        box.sort(key=lambda item: (item[0][channel], item[0]))
        total = sum(weight for _, weight in box)
        running = 0
        for split, (_, weight) in enumerate(box):
            running += weight
            if running * 2 >= total:
                break
        split = min(max(split + 1, 1), len(box) - 1)
        boxes.extend((box[:split], box[split:]))
    palette = []
    for box in boxes:
        total = sum(weight for _, weight in box)
        palette.append(tuple(
            (sum(colour[c] * weight for colour, weight in box) + total // 2) // total for c in range(3)
        ))
    return sorted(set(palette))


def channel_range(box, channel):
    values = [colour[channel] for colour, _ in box]
    return max(values) - min(values)


def box_spread(box):
    weight = sum(weight for _, weight in box)
    return max(channel_range(box, c) for c in range(3)) * weight ** 0.5


def source_colours(svg_text):
    """The #rrggbb colours written in the source, in order of first appearance."""
    colours = []
    for match in re.finditer(r"#([0-9a-fA-F]{6})\b", svg_text):
        colour = tuple(int(match.group(1)[i:i + 2], 16) for i in (0, 2, 4))
        if colour not in colours:
            colours.append(colour)
    return colours


def icon_palette(pixels, bit_count, svg_text):
    """Black first (the colour under transparent pixels), then the drawing's own colours,
    then, in the entries left, the blends that its anti-aliased edges need most."""
    if bit_count == 1:
        return [(0, 0, 0), (255, 255, 255)]
    palette = [(0, 0, 0)] + [c for c in source_colours(svg_text) if c != (0, 0, 0)]
    if len(palette) > 16:
        raise ValueError(f"the icon source has {len(palette)} colours, more than 16")
    poorly_matched = {}
    for red, green, blue, alpha in pixels:
        colour = (red, green, blue)
        if alpha >= OPAQUE_ALPHA and min(colour_distance(colour, entry) for entry in palette) > BLEND_DISTANCE:
            poorly_matched[colour] = poorly_matched.get(colour, 0) + 1
    if poorly_matched and len(palette) < 16:
        palette += [c for c in median_cut(poorly_matched, 16 - len(palette)) if c not in palette]
    return palette + [(0, 0, 0)] * (16 - len(palette))


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda index: (colour_distance(palette[index], colour), index))


def icon_indices(rows, palette, bit_count):
    """Palette indices per pixel; transparent pixels get index 0 (black)."""
    indices = []
    for row in rows:
        line = []
        for red, green, blue, alpha in row:
            if alpha < OPAQUE_ALPHA:
                line.append(0)
            elif bit_count == 1:
                line.append(1 if 299 * red + 587 * green + 114 * blue >= 128_000 else 0)
            else:
                line.append(nearest(palette, (red, green, blue)))
        indices.append(line)
    return indices


def packed_rows(values_by_row, bits):
    """Packs rows bottom-up, most significant bits first, each row padded to 4 bytes."""
    data = bytearray()
    per_byte = 8 // bits
    for values in reversed(values_by_row):
        row = bytearray()
        for start in range(0, len(values), per_byte):
            byte = 0
            for offset in range(per_byte):
                value = values[start + offset] if start + offset < len(values) else 0
                byte |= value << (8 - bits * (offset + 1))
            row.append(byte)
        row += bytes(-len(row) % 4)
        data += row
    return bytes(data)


def icon_image(rows, bit_count, svg_text):
    size = len(rows)
    pixels = [pixel for row in rows for pixel in row]
    palette = icon_palette(pixels, bit_count, svg_text)
    colour_bitmap = packed_rows(icon_indices(rows, palette, bit_count), bit_count)
    mask = packed_rows([[1 if alpha < OPAQUE_ALPHA else 0 for *_, alpha in row] for row in rows], 1)
    header = struct.pack(
        "<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, len(colour_bitmap) + len(mask), 0, 0, 0, 0,
    )
    colour_table = b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette)
    return header + colour_table + colour_bitmap + mask


def render_icon():
    images = []
    for size, bit_count, source_name in ICON_IMAGES:
        source = (PICTURES / source_name).read_text(encoding="utf-8")
        images.append((size, bit_count, icon_image(render_svg(source, size, size), bit_count, source)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, bit_count, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 1 << bit_count, 0, 1, bit_count, len(image), offset)
        offset += len(image)
    ICON_FILE.write_bytes(directory + entries + b"".join(image for *_, image in images))


def main():
    render_outfits()
    render_icon()
    return 0


if __name__ == "__main__":
    sys.exit(main())
