#!/usr/bin/env python3
"""Checks the byte layout of Birlo's outfit pictures and icon, as render.py writes them.

Needs python3 and python3-pil (Pillow, which decodes the pixels). Run from anywhere:

    python3 pictures/check_pictures.py

Prints one line per failed check and closes with "pictures: N passed, N failed";
exits non-zero when a check fails.
"""

import io
import struct
import sys
from pathlib import Path

from PIL import Image

PICTURES = Path(__file__).resolve().parent
OUTFITS = ("bottomtop", "bottoms", "nappytop", "nappy", "toponly", "naked")

WIDTH = 542
HEIGHT = 498
ROW_SIZE = 1628
PIXEL_BYTES = ROW_SIZE * HEIGHT
FILE_SIZE = 14 + 40 + PIXEL_BYTES

# The top-left corner that the window shows, clipped, as each outfit's thumbnail.
THUMBNAIL_WIDTH = 49
THUMBNAIL_HEIGHT = 41
# Where the window's buttons cover the picture (top-left origin, inclusive).
BUTTONS_LEFT, BUTTONS_TOP, BUTTONS_RIGHT, BUTTONS_BOTTOM = 264, 416, 537, 489

ICON_IMAGES = ((32, 1), (32, 4), (16, 4))


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, condition, description):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAILED: {description}")


def bitmap_headers(data):
    file_header = struct.unpack_from("<2sIHHI", data, 0)
    info_header = struct.unpack_from("<IiiHHIIiiII", data, 14)
    return file_header, info_header


def region(data, left, top, right, bottom):
    """The pixels from left, top to right, bottom (top-left origin, inclusive)."""
    with Image.open(io.BytesIO(data), formats=["BMP"]) as picture:
        return picture.crop((left, top, right + 1, bottom + 1)).tobytes()


def check_outfit(checks, name, data):
    checks.expect(len(data) == FILE_SIZE, f"{name}.bmp is {len(data)} bytes, expected {FILE_SIZE}")
    if len(data) != FILE_SIZE:
        return
    (kind, size, reserved1, reserved2, offset), info = bitmap_headers(data)
    checks.expect(kind == b"BM", f"{name}.bmp type is {kind!r}")
    checks.expect(size == FILE_SIZE, f"{name}.bmp bfSize is {size}")
    checks.expect((reserved1, reserved2) == (0, 0), f"{name}.bmp reserved fields are {reserved1}, {reserved2}")
    checks.expect(offset == 54, f"{name}.bmp bfOffBits is {offset}")
    expected_info = (40, WIDTH, HEIGHT, 1, 24, 0, PIXEL_BYTES, 3780, 3780, 0, 0)
    checks.expect(info == expected_info, f"{name}.bmp BITMAPINFOHEADER is {info}, expected {expected_info}")
    padding = {data[54 + row * ROW_SIZE + WIDTH * 3:54 + (row + 1) * ROW_SIZE] for row in range(HEIGHT)}
    checks.expect(padding == {b"\0\0"}, f"{name}.bmp row padding is {padding}, expected zero bytes")


def check_outfits_differ(checks, pictures):
    names = list(pictures)
    for index, first in enumerate(names):
        for second in names[index + 1:]:
            checks.expect(
                pictures[first][54:] != pictures[second][54:],
                f"{first}.bmp and {second}.bmp have the same pixels",
            )
            checks.expect(
                region(pictures[first], 0, 0, THUMBNAIL_WIDTH - 1, THUMBNAIL_HEIGHT - 1)
                != region(pictures[second], 0, 0, THUMBNAIL_WIDTH - 1, THUMBNAIL_HEIGHT - 1),
                f"{first}.bmp and {second}.bmp have the same {THUMBNAIL_WIDTH}x{THUMBNAIL_HEIGHT} thumbnail",
            )
            checks.expect(
                region(pictures[first], BUTTONS_LEFT, BUTTONS_TOP, BUTTONS_RIGHT, BUTTONS_BOTTOM)
                == region(pictures[second], BUTTONS_LEFT, BUTTONS_TOP, BUTTONS_RIGHT, BUTTONS_BOTTOM),
                f"{first}.bmp and {second}.bmp differ under the buttons, where only background belongs",
            )


def check_icon(checks, data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    checks.expect((reserved, kind, count) == (0, 1, len(ICON_IMAGES)),
                  f"Birlo.ico directory is {(reserved, kind, count)}, expected (0, 1, {len(ICON_IMAGES)})")
    if count != len(ICON_IMAGES):
        return
    expected_offset = 6 + 16 * count
    icon = Image.open(io.BytesIO(data), formats=["ICO"])
    for index, (size, bit_count) in enumerate(ICON_IMAGES):
        label = f"Birlo.ico image {index + 1} ({size}x{size}, {1 << bit_count} colours)"
        width, height, colour_count, reserved, planes, entry_bits, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * index)
        checks.expect((width, height, colour_count, reserved, planes, entry_bits)
                      == (size, size, 1 << bit_count, 0, 1, bit_count),
                      f"{label} directory entry is {(width, height, colour_count, reserved, planes, entry_bits)}")
        checks.expect(offset == expected_offset, f"{label} starts at {offset}, expected {expected_offset}")
        colour_row = (size * bit_count + 31) // 32 * 4
        mask_row = (size + 31) // 32 * 4
        palette_bytes = 4 << bit_count
        expected_length = 40 + palette_bytes + (colour_row + mask_row) * size
        checks.expect(length == expected_length, f"{label} is {length} bytes, expected {expected_length}")
        header = struct.unpack_from("<IiiHHIIiiII", data, offset)
        checks.expect(header[:6] == (40, size, 2 * size, 1, bit_count, 0),
                      f"{label} BITMAPINFOHEADER starts {header[:6]}")
        checks.expect(header[6] in (0, (colour_row + mask_row) * size), f"{label} biSizeImage is {header[6]}")
        checks.expect(header[9] in (0, 1 << bit_count), f"{label} biClrUsed is {header[9]}")
        palette = data[offset + 40:offset + 40 + palette_bytes]
        checks.expect(all(palette[i + 3] == 0 for i in range(0, palette_bytes, 4)),
                      f"{label} palette entries have a non-zero fourth byte")
        pixels = list(icon.ico.getimage((size, size), bit_count).convert("RGBA").getdata())
        mask = [1 if alpha == 0 else 0 for *_, alpha in pixels]
        checks.expect(0 < sum(mask) < size * size, f"{label} is wholly transparent or wholly opaque")
        corners = [mask[0], mask[size - 1], mask[(size - 1) * size], mask[size * size - 1]]
        checks.expect(corners == [1, 1, 1, 1], f"{label} corners are not transparent")
        checks.expect(mask[(size // 2) * size + size // 2] == 0, f"{label} centre is transparent")
        colours = [pixel[:3] for pixel in pixels]
        under_transparent = {colours[i] for i in range(size * size) if mask[i]}
        checks.expect(under_transparent <= {(0, 0, 0)},
                      f"{label} has a colour other than black under transparent pixels")
        checks.expect(len({colours[i] for i in range(size * size) if not mask[i]}) >= 2,
                      f"{label} shows fewer than two colours")
        expected_offset += length
    checks.expect(len(data) == expected_offset, f"Birlo.ico is {len(data)} bytes, expected {expected_offset}")


def main():
    checks = Checks()
    pictures = {}
    for name in OUTFITS:
        path = PICTURES / f"{name}.bmp"
        checks.expect(path.is_file(), f"{path.name} is missing")
        if path.is_file():
            pictures[name] = path.read_bytes()
            check_outfit(checks, name, pictures[name])
    if len(pictures) == len(OUTFITS) and all(len(data) == FILE_SIZE for data in pictures.values()):
        check_outfits_differ(checks, pictures)
    icon = PICTURES / "Birlo.ico"
    checks.expect(icon.is_file(), "Birlo.ico is missing")
    if icon.is_file():
        check_icon(checks, icon.read_bytes())
    print(f"pictures: {checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
