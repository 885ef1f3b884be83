"""Writes the images of an icon file as PNG files, one per size, from the image with the most
colours at that size, and the same pixels raw, as the window's icon: R, G, B, A bytes, row
after row from the top, which a program draws without any image decoder. The file is checked by
our reader; Pillow decodes and writes the pixels.

usage: icon_pngs.py ICON_FILE OUTPUT_DIR NAME
  writes OUTPUT_DIR/<side>x<side>/NAME.png and OUTPUT_DIR/window-icon/<side>x<side>.rgba
"""

import io
import sys
from pathlib import Path

from PIL import Image

from ico_file import IconImage, read_icon


def richest_per_size(images: list[IconImage]) -> dict[int, IconImage]:
    chosen = {}
    for image in images:
        kept = chosen.get(image.width)
        if image.width == image.height and (kept is None or
                                            image.bits_per_pixel > kept.bits_per_pixel):
            chosen[image.width] = image
    return chosen


def decoded_per_size(icon_data: bytes) -> dict[int, Image.Image]:
    """The richest image of each size as 8-bit RGBA; masked pixels are clear."""
    chosen = richest_per_size(read_icon(icon_data))
    with Image.open(io.BytesIO(icon_data), formats=["ICO"]) as icon:
        return {
            side: icon.ico.getimage((side, side), image.bits_per_pixel).convert("RGBA")
            for side, image in sorted(chosen.items())
        }


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    icon_file, out, name = Path(argv[0]), Path(argv[1]), argv[2]
    try:
        for side, image in decoded_per_size(icon_file.read_bytes()).items():
            target = out / f"{side}x{side}" / f"{name}.png"
            target.parent.mkdir(parents=True, exist_ok=True)
            image.save(target, "PNG")
            raw = out / "window-icon" / f"{side}x{side}.rgba"
            raw.parent.mkdir(parents=True, exist_ok=True)
            raw.write_bytes(image.tobytes("raw", "RGBA"))
    except (OSError, ValueError) as error:  # the reader's IconFileError is a ValueError
        print(f"{icon_file}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
