#!/usr/bin/env python3
"""Renders Birlo's six outfit pictures and its icon from the SVG sources beside this script.

Debian packages needed: python3, python3-pil (Pillow) and librsvg2-bin (rsvg-convert).

    python3 pictures/render.py

writes pictures/<outfit>.bmp for every outfit and pictures/Birlo.ico. The same sources
always give the same bytes.
"""

import io
import re
import struct
import subprocess
import sys
from pathlib import Path

try:
    from PIL import Image
except ImportError:
    sys.exit("Pillow is missing: install the Debian package python3-pil and run Debian's python3")

PICTURES = Path(__file__).resolve().parent
FIGURE_SOURCE = PICTURES / "birlo.svg"
ICON_FILE = PICTURES / "Birlo.ico"

PICTURE_WIDTH = 542
PICTURE_HEIGHT = 498
DOTS_PER_INCH = 96  # 3780 pixels per metre in the bitmap header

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
    """Renders SVG text with rsvg-convert; returns a straight-alpha RGBA image."""
    try:
        png = subprocess.run(
            ["rsvg-convert", "--format", "png", "--width", str(width), "--height", str(height)],
            input=svg_text.encode("utf-8"),
            stdout=subprocess.PIPE,
            check=True,
        ).stdout
    except FileNotFoundError:
        sys.exit("rsvg-convert is missing: install the Debian package librsvg2-bin")
    image = Image.open(io.BytesIO(png))
    if image.size != (width, height):
        raise ValueError(f"rsvg-convert drew {image.size[0]}x{image.size[1]}, expected {width}x{height}")
    return image.convert("RGBA")


def with_stylesheet(svg_text, css):
    closing = svg_text.rindex("</svg>")
    return svg_text[:closing] + f"<style>{css}</style>\n" + svg_text[closing:]


def over_white(image):
    return Image.alpha_composite(Image.new("RGBA", image.size, "white"), image).convert("RGB")


def render_outfits():
    source = FIGURE_SOURCE.read_text(encoding="utf-8")
    for outfit, worn in OUTFITS.items():
        picture = render_svg(with_stylesheet(source, outfit_stylesheet(worn)), PICTURE_WIDTH, PICTURE_HEIGHT)
        # Pillow writes 24-bit RGB bottom-up with a BITMAPINFOHEADER and no colour table.
        over_white(picture).save(PICTURES / f"{outfit}.bmp", "BMP", dpi=(DOTS_PER_INCH, DOTS_PER_INCH))


def colour_distance(first, second):
    red_mean = (first[0] + second[0]) / 2
    red, green, blue = (a - b for a, b in zip(first, second))
    return (2 + red_mean / 256) * red * red + 4 * green * green + (2 + (255 - red_mean) / 256) * blue * blue


# Ours rather than Pillow's quantize(): its methods move the drawing's own colours to box means
# and, on the 32-pixel face, match the anti-aliased edges less closely than these blends do.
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


def icon_indices(image, palette, bit_count):
    """A palette image of the indices per pixel; transparent pixels get index 0 (black)."""
    indices = []
    for red, green, blue, alpha in image.getdata():
        if alpha < OPAQUE_ALPHA:
            indices.append(0)
        elif bit_count == 1:
            indices.append(1 if 299 * red + 587 * green + 114 * blue >= 128_000 else 0)
        else:
            indices.append(nearest(palette, (red, green, blue)))
    indexed = Image.new("P", image.size)
    indexed.putdata(indices)
    return indexed


def transparency_mask(image):
    """Set where the pixel is transparent, as the icon's AND mask wants."""
    return image.getchannel("A").point(lambda alpha: 255 if alpha < OPAQUE_ALPHA else 0, mode="1")


def dib_rows(image, raw_mode, bits):
    """The rows bottom-up, most significant bits first, each padded to 4 bytes."""
    stride = (image.width * bits + 31) // 32 * 4
    return image.tobytes("raw", (raw_mode, stride, -1))


def icon_image(image, bit_count, svg_text):
    size = image.width
    palette = icon_palette(list(image.getdata()), bit_count, svg_text)
    colour_bitmap = dib_rows(icon_indices(image, palette, bit_count), f"P;{bit_count}", bit_count)
    mask = dib_rows(transparency_mask(image), "1", 1)
    header = struct.pack(
        "<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, len(colour_bitmap) + len(mask), 0, 0, 0, 0,
    )
    colour_table = b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette)
    return header + colour_table + colour_bitmap + mask


# The directory and each image's info header are packed here: neither Pillow (which writes
# 8, 24 or 32 bits and no transparency mask) nor ImageMagick (which turns a masked 16-colour
# image into 32 bits) writes 1- and 4-bit images with their own palette and mask.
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
