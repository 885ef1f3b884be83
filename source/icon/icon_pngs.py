"""Decodes the palette images of an icon file into RGBA rows and writes them as PNG files, one
per size, from the image with the most colours at that size.

usage: icon_pngs.py ICON_FILE OUTPUT_DIR NAME   (writes OUTPUT_DIR/<side>x<side>/NAME.png)
"""

import struct
import sys
import zlib
from pathlib import Path

from ico_file import IconFileError, IconImage, read_icon

INFO_HEADER = struct.Struct("<IiiHHIIiiII")
PALETTE_DEPTHS = (1, 4, 8)


def _stride(width, bits_per_pixel):
    return (width * bits_per_pixel + 31) // 32 * 4


def decode(image: IconImage) -> list[bytes]:
    """The image's rows, top row first, 4 bytes (R, G, B, A) a pixel; masked pixels are clear."""
    data = image.data
    if len(data) < INFO_HEADER.size:
        raise IconFileError(f"a {image.width}x{image.height} image has no info header")
    (header_size, width, double_height, _, bits, compression, _, _, _, used,
     _) = INFO_HEADER.unpack_from(data)
    if bits not in PALETTE_DEPTHS or compression != 0:
        raise IconFileError(f"a {width}-pixel image has {bits} bits a pixel, compression "
                            f"{compression}: only uncompressed palette images are read")
    height = double_height // 2
    if (width, height) != (image.width, image.height):
        raise IconFileError(f"the directory says {image.width}x{image.height}, the image header "
                            f"{width}x{height}")
    colours = used or 1 << bits
    palette_at = header_size
    colour_at = palette_at + 4 * colours
    colour_stride = _stride(width, bits)
    mask_at = colour_at + colour_stride * height
    mask_stride = _stride(width, 1)
    if mask_at + mask_stride * height > len(data):
        raise IconFileError(f"a {width}x{height} image is cut short: it needs "
                            f"{mask_at + mask_stride * height} bytes, has {len(data)}")

    per_byte = 8 // bits
    rows = []
    for y in range(height - 1, -1, -1):  # stored bottom-up
        colour_row = data[colour_at + y * colour_stride:]
        mask_row = data[mask_at + y * mask_stride:]
        pixels = bytearray()
        for x in range(width):
            shift = 8 - bits * (x % per_byte + 1)
            index = colour_row[x // per_byte] >> shift & (1 << bits) - 1
            if index >= colours:
                raise IconFileError(f"pixel {x},{y} uses colour {index} of {colours}")
            blue, green, red = data[palette_at + 4 * index:palette_at + 4 * index + 3]
            masked = mask_row[x // 8] >> (7 - x % 8) & 1
            pixels += bytes((red, green, blue, 0 if masked else 255))
        rows.append(bytes(pixels))
    return rows


def png(width: int, height: int, rows: list[bytes]) -> bytes:
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    scanlines = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(scanlines, 9)) + chunk(b"IEND", b""))


def richest_per_size(images: list[IconImage]) -> dict[int, IconImage]:
    chosen = {}
    for image in images:
        kept = chosen.get(image.width)
        if image.width == image.height and (kept is None or
                                            image.bits_per_pixel > kept.bits_per_pixel):
            chosen[image.width] = image
    return chosen


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    icon_file, out, name = Path(argv[0]), Path(argv[1]), argv[2]
    try:
        images = read_icon(icon_file.read_bytes())
        for side, image in sorted(richest_per_size(images).items()):
            target = out / f"{side}x{side}" / f"{name}.png"
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(png(side, side, decode(image)))
    except (OSError, IconFileError) as error:
        print(f"{icon_file}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
