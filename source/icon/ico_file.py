"""Reads a Windows icon file (.ico): its directory and the bytes of each image, with every
offset and length checked against the file, so a damaged file fails with the field named."""

import struct
from dataclasses import dataclass

DIRECTORY_HEADER = struct.Struct("<HHH")  # reserved, type, count
DIRECTORY_ENTRY = struct.Struct("<BBBBHHII")  # width, height, colours, reserved, planes,
#                                                bits per pixel, bytes, offset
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
        images.append(IconImage(width or 256, height or 256, colours, planes, bits,
                                data[offset:offset + size]))
    return images
