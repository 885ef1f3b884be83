"""Small icon files made in memory, pixel by pixel, for the icon tools' tests, and the one fact
of a written PNG file that Pillow does not report: its bit depth and colour type."""

import struct

from ico_file import DIRECTORY_ENTRY, DIRECTORY_HEADER


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def image(width, height, bits, palette, indices, masked):
    """A palette image: indices and masked are rows top first; palette holds (r, g, b)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += bytes(4 * ((1 << bits) - len(palette)))
    colour_rows = b""
    mask_rows = b""
    for row, mask in zip(reversed(indices), reversed(masked)):  # stored bottom-up
        packed = bytearray(stride(width, bits))
        for x, index in enumerate(row):
            packed[x * bits // 8] |= index << (8 - bits - x * bits % 8)
        colour_rows += bytes(packed)
        mask_bits = bytearray(stride(width, 1))
        for x, hidden in enumerate(mask):
            mask_bits[x // 8] |= hidden << (7 - x % 8)
        mask_rows += bytes(mask_bits)
    return header + table + colour_rows + mask_rows


def icon_file(images):
    """images: (width, height, colour count, bits, image bytes)."""
    offset = DIRECTORY_HEADER.size + DIRECTORY_ENTRY.size * len(images)
    directory = DIRECTORY_HEADER.pack(0, 1, len(images))
    body = b""
    for width, height, colours, bits, data in images:
        directory += DIRECTORY_ENTRY.pack(width % 256, height % 256, colours, 0, 1, bits, len(data),
                                          offset + len(body))
        body += data
    return directory + body


def png_depth_and_colour_type(data):
    """From the header chunk, which a PNG file holds first (8 for 8 bits, 6 for RGBA)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return data[24], data[25]
