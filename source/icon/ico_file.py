"""Reads a Windows icon file (.ico): its directory and the bytes of each image, with every
offset and length checked against the file and each bitmap image's rows against its own length,
so a damaged file fails with the field named. Pillow decodes the pixels; it reads a mask from
the image's end whatever the image's length, so a cut image would give it a shifted mask."""

import struct
from dataclasses import dataclass

DIRECTORY_HEADER = struct.Struct("<HHH")  # reserved, type, count
DIRECTORY_ENTRY = struct.Struct("<BBBBHHII")  # width, height, colours, reserved, planes,
#                                                bits per pixel, bytes, offset
INFO_HEADER = struct.Struct("<IiiHHIIiiII")  # size, width, height of colour and mask rows,
#                                               planes, bits per pixel, compression, ...,
#                                               colours used, colours important
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ICON_TYPE = 1


class IconFileError(ValueError):
    pass


@dataclass(frozen=True)
class IconImage:
    width: int
    height: int
    colour_count: int  # as the directory gives it: 0 for 256 colours or more
    planes: int
    bits_per_pixel: int
    data: bytes  # the image as stored: an info header, a colour table, the colour and mask rows


def _unpack(layout, data, offset, what):
    if offset + layout.size > len(data):
        raise IconFileError(
            f"{what} at byte {offset} needs {layout.size} bytes; the file has {len(data)}")
    return layout.unpack_from(data, offset)


def _row_bytes(width, bits_per_pixel):
    return (width * bits_per_pixel + 31) // 32 * 4


def _check_bitmap_length(index, data):
    """A bitmap image holds its info header, colour table, colour rows and mask rows."""
    if len(data) < INFO_HEADER.size:
        raise IconFileError(f"image {index} has {len(data)} bytes, too few for its "
                            f"{INFO_HEADER.size}-byte info header")
    header_size, width, double_height, _, bits, *_, used, _ = INFO_HEADER.unpack_from(data)
    height = abs(double_height) // 2
    colours = used or (1 << bits if bits <= 8 else 0)
    needed = (header_size + 4 * colours +
              (_row_bytes(width, bits) + _row_bytes(width, 1)) * height)
    if needed > len(data):
        raise IconFileError(f"image {index} ({width}x{height}, {bits} bits a pixel) is cut "
                            f"short: it needs {needed} bytes, has {len(data)}")


def read_icon(data: bytes) -> list[IconImage]:
    reserved, kind, count = _unpack(DIRECTORY_HEADER, data, 0, "the icon directory header")
    if reserved != 0 or kind != ICON_TYPE:
        raise IconFileError(f"not an icon file: reserved {reserved}, type {kind} (icons are 0, 1)")
    if count == 0:
        raise IconFileError("the icon directory lists no image")
    entries = [
        _unpack(DIRECTORY_ENTRY, data, DIRECTORY_HEADER.size + index * DIRECTORY_ENTRY.size,
                f"directory entry {index}") for index in range(count)
    ]
    images = []
    for index, (width, height, colours, _, planes, bits, size, offset) in enumerate(entries):
        if size == 0 or offset + size > len(data):
            raise IconFileError(
                f"image {index} claims bytes {offset} to {offset + size}; the file has {len(data)}")
        image = data[offset:offset + size]
        if not image.startswith(PNG_SIGNATURE):
            _check_bitmap_length(index, image)
        images.append(IconImage(width or 256, height or 256, colours, planes, bits, image))
    return images
