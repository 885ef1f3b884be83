"""The icon tools on small icons made in memory: the checked reader, the PNG files written for
the install and the group directory behind the Windows resources."""

import struct
import tempfile
import unittest
from pathlib import Path

from PIL import Image

import icon_fixture
import icon_pngs
from ico_file import IconFileError, read_icon
from icon_pngs import decoded_per_size, richest_per_size
from write_icon_resources import group_directory

RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)


def two_images():
    one_bit = icon_fixture.image(9, 9, 1, [(0, 0, 0), WHITE],
                                 [[1, 0, 0, 0, 0, 0, 0, 0, 1]] + [[0] * 9] * 8, [[0] * 9] * 9)
    four_bit = icon_fixture.image(3, 3, 4, [RED, GREEN, BLUE],
                                  [[0, 1, 2], [2, 1, 0], [1, 1, 1]],
                                  [[0, 0, 1], [0, 0, 0], [0, 0, 0]])
    return icon_fixture.icon_file([(9, 9, 2, 1, one_bit), (3, 3, 16, 4, four_bit)])


def rgba_rows(image):
    data = image.tobytes()
    row = 4 * image.width
    return [data[at:at + row] for at in range(0, len(data), row)]


class ReadIcon(unittest.TestCase):
    def test_reads_each_image_with_its_directory_entry(self):
        images = read_icon(two_images())
        self.assertEqual([(i.width, i.height, i.colour_count, i.bits_per_pixel) for i in images],
                         [(9, 9, 2, 1), (3, 3, 16, 4)])

    def test_refuses_damaged_files_naming_what_is_wrong(self):
        whole = two_images()
        second_entry_offset = 6 + 16 + 12
        second_image = read_icon(whole)[1].data
        cases = {
            "empty": (b"", "the icon directory header"),
            "cursor file": (whole[:2] + b"\2\0" + whole[4:], "not an icon file"),
            "no images": (whole[:4] + b"\0\0", "lists no image"),
            "cut in the directory": (whole[:6 + 16 + 3], "directory entry 1"),
            "image past the end": (whole[:-1], "image 1 claims bytes"),
            "offset past the end": (whole[:second_entry_offset] + struct.pack("<I", 1 << 20) +
                                    whole[second_entry_offset + 4:], "image 1 claims bytes"),
            "no info header": (icon_fixture.icon_file([(3, 3, 16, 4, second_image[:39])]),
                               "too few for its 40-byte info header"),
        }
        for name, (data, named) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(IconFileError, named):
                read_icon(data)


class Decode(unittest.TestCase):
    def test_one_bit_rows_run_from_the_top_and_from_the_high_bit(self):
        rows = rgba_rows(decoded_per_size(two_images())[9])
        white, black = bytes((255, 255, 255, 255)), bytes((0, 0, 0, 255))
        self.assertEqual(rows, [white + black * 7 + white] + [black * 9] * 8)

    def test_four_bit_pixels_take_their_palette_colour_and_the_mask_clears_them(self):
        rows = rgba_rows(decoded_per_size(two_images())[3])
        self.assertEqual(rows, [bytes((255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0)),
                                bytes((0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255)),
                                bytes((0, 255, 0, 255)) * 3])

    def test_refuses_an_image_cut_short(self):
        four_bit = read_icon(two_images())[1].data
        with self.assertRaisesRegex(IconFileError, "image 0 .* is cut short"):
            decoded_per_size(icon_fixture.icon_file([(3, 3, 16, 4, four_bit[:-1])]))

    def test_the_richest_image_of_each_size_is_chosen(self):
        plain = icon_fixture.image(2, 2, 1, [WHITE], [[0, 0]] * 2, [[0, 0]] * 2)
        rich = icon_fixture.image(2, 2, 4, [RED], [[0, 0]] * 2, [[0, 0]] * 2)
        icon = icon_fixture.icon_file([(2, 2, 2, 1, plain), (2, 2, 16, 4, rich)])
        self.assertEqual(richest_per_size(read_icon(icon))[2].bits_per_pixel, 4)
        self.assertEqual(rgba_rows(decoded_per_size(icon)[2]), [bytes((255, 0, 0, 255)) * 2] * 2)


class Png(unittest.TestCase):
    def test_writes_one_eight_bit_rgba_file_per_size_with_its_rows(self):
        with tempfile.TemporaryDirectory() as folder:
            icon = Path(folder) / "two.ico"
            icon.write_bytes(two_images())
            self.assertEqual(icon_pngs.main([str(icon), folder, "two"]), 0)
            for side, image in decoded_per_size(two_images()).items():
                with self.subTest(side=side):
                    path = Path(folder) / f"{side}x{side}" / "two.png"
                    self.assertEqual(icon_fixture.png_depth_and_colour_type(path.read_bytes()),
                                     (8, 6))
                    with Image.open(path) as written:
                        self.assertEqual(rgba_rows(written), rgba_rows(image))


class GroupDirectory(unittest.TestCase):
    def test_names_each_image_by_the_next_identifier(self):
        images = read_icon(two_images())
        directory = group_directory(images, 7)
        self.assertEqual(struct.unpack_from("<HHH", directory), (0, 1, 2))
        entries = [struct.unpack_from("<BBBBHHIH", directory, 6 + 14 * i) for i in range(2)]
        self.assertEqual(entries, [(9, 9, 2, 0, 1, 1, len(images[0].data), 7),
                                   (3, 3, 16, 0, 1, 4, len(images[1].data), 8)])
        self.assertEqual(len(directory), 6 + 14 * 2)


if __name__ == "__main__":
    unittest.main()
