"""Writes an icon file's images and its group directory as raw resources: one file per image
(resource type 3) and the group directory (type 14) that names each image by an identifier of our
choosing, plus a resource script that declares them language neutral. The resource compiler's own
ICON statement numbers the images itself; this way they get exactly the identifiers asked for.

usage: write_icon_resources.py ICON_FILE OUTPUT_DIR --group ID --first-image ID
"""

import argparse
import struct
import sys
from pathlib import Path

from ico_file import DIRECTORY_HEADER, ICON_TYPE, IconFileError, read_icon

GROUP_ENTRY = struct.Struct("<BBBBHHIH")  # as a directory entry, with an identifier for the offset
RT_ICON = 3
RT_GROUP_ICON = 14
MAX_IDENTIFIER = 0xFFFF


def group_directory(images, first_image):
    entries = [
        GROUP_ENTRY.pack(image.width % 256, image.height % 256, image.colour_count, 0,
                         image.planes, image.bits_per_pixel, len(image.data), first_image + index)
        for index, image in enumerate(images)
    ]
    return DIRECTORY_HEADER.pack(0, ICON_TYPE, len(images)) + b"".join(entries)


def resource_script(group, first_image, image_files, group_file):
    lines = [
        "// Written by write_icon_resources.py from the program's icon file.",
        "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL",
    ]
    lines += [f'{first_image + index} {RT_ICON} "{name}"' for index, name in enumerate(image_files)]
    lines.append(f'{group} {RT_GROUP_ICON} "{group_file}"')
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("icon_file", type=Path)
    parser.add_argument("output_dir", type=Path)
    parser.add_argument("--group", type=int, required=True)
    parser.add_argument("--first-image", type=int, required=True)
    arguments = parser.parse_args(argv)

    try:
        images = read_icon(arguments.icon_file.read_bytes())
    except (OSError, IconFileError) as error:
        print(f"{arguments.icon_file}: {error}", file=sys.stderr)
        return 1
    last_image = arguments.first_image + len(images) - 1
    if not (1 <= arguments.group <= MAX_IDENTIFIER and 1 <= arguments.first_image
            and last_image <= MAX_IDENTIFIER):
        print(f"identifiers {arguments.group} and {arguments.first_image} to {last_image} "
              f"must lie from 1 to {MAX_IDENTIFIER}", file=sys.stderr)
        return 1

    out = arguments.output_dir
    out.mkdir(parents=True, exist_ok=True)
    image_files = []
    for index, image in enumerate(images):
        name = f"icon-image-{arguments.first_image + index}.bin"
        (out / name).write_bytes(image.data)
        image_files.append(name)
    group_file = f"icon-group-{arguments.group}.bin"
    (out / group_file).write_bytes(group_directory(images, arguments.first_image))
    (out / "ProgramIcon.rc").write_text(
        resource_script(arguments.group, arguments.first_image, image_files, group_file))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
