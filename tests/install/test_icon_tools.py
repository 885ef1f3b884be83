"""The icon tools on small icons made in memory: the checked reader, the decoder behind the
installed PNG files and the group directory behind the Windows resources."""

import struct
import unittest
import zlib

import icon_fixture
from ico_file import IconFileError, read_icon
from icon_pngs import decode, png, richest_per_size
from write_icon_resources import group_directory

RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)


def two_images():
    one_bit = icon_fixture.image(9, 2, 1, [(0, 0, 0), WHITE],
                                 [[1, 0, 0, 0, 0, 0, 0, 0, 1], [0] * 9], [[0] * 9, [0] * 9])
    four_bit = icon_fixture.image(3, 2, 4, [RED, GREEN, BLUE],
                                  [[0, 1, 2], [2, 1, 0]], [[0, 0, 1], [0, 0, 0]])
    return icon_fixture.icon_file([(9, 2, 2, 1, one_bit), (3, 2, 16, 4, four_bit)])


class ReadIcon(unittest.TestCase):
    def test_reads_each_image_with_its_directory_entry(self):
        images = read_icon(two_images())
        self.assertEqual([(i.width, i.height, i.colour_count, i.bits_per_pixel) for i in images],
                         [(9, 2, 2, 1), (3, 2, 16, 4)])

    def test_refuses_damaged_files_naming_what_is_wrong(self):
        whole = two_images()
        second_entry_offset = 6 + 16 + 12
        cases = {
            "empty": (b"", "the icon directory header"),
            "cursor file": (whole[:2] + b"\2\0" + whole[4:], "not an icon file"),
            "no images": (whole[:4] + b"\0\0", "lists no image"),
            "cut in the directory": (whole[:6 + 16 + 3], "directory entry 1"),
            "image past the end": (whole[:-1], "image 1 claims bytes"),
            "offset past the end": (whole[:second_entry_offset] + struct.pack("<I", 1 << 20) +
                                    whole[second_entry_offset + 4:], "image 1 claims bytes"),
        }
        for name, (data, named) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(IconFileError, named):
                read_icon(data)


class Decode(unittest.TestCase):
    def test_one_bit_rows_run_from_the_top_and_from_the_high_bit(self):
        rows = decode(read_icon(two_images())[0])
        white, black = bytes((255, 255, 255, 255)), bytes((0, 0, 0, 255))
        self.assertEqual(rows, [white + black * 7 + white, black * 9])

    def test_four_bit_pixels_take_their_palette_colour_and_the_mask_clears_them(self):
        rows = decode(read_icon(two_images())[1])
        self.assertEqual(rows, [bytes((255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0)),
                                bytes((0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255))])

    def test_refuses_an_image_cut_short(self):
        image = read_icon(two_images())[1]
        cut = type(image)(image.width, image.height, image.colour_count, image.planes,
                          image.bits_per_pixel, image.data[:-1])
        with self.assertRaisesRegex(IconFileError, "cut short"):
            decode(cut)

    def test_the_richest_image_of_each_size_is_chosen(self):
        plain = icon_fixture.image(2, 2, 1, [WHITE], [[0, 0]] * 2, [[0, 0]] * 2)
        rich = icon_fixture.image(2, 2, 4, [RED], [[0, 0]] * 2, [[0, 0]] * 2)
        images = read_icon(icon_fixture.icon_file([(2, 2, 2, 1, plain), (2, 2, 16, 4, rich)]))
        self.assertEqual(richest_per_size(images)[2].bits_per_pixel, 4)


class Png(unittest.TestCase):
    def test_holds_the_rows_as_eight_bit_rgba(self):
        rows = [bytes((1, 2, 3, 4, 5, 6, 7, 8)), bytes((9, 10, 11, 12, 13, 14, 15, 16))]
        data = png(2, 2, rows)
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        length, kind = struct.unpack_from(">I4s", data, 8)
        self.assertEqual((kind, length), (b"IHDR", 13))
        self.assertEqual(struct.unpack_from(">IIBB", data, 16), (2, 2, 8, 6))
        idat = data.index(b"IDAT")
        (idat_length,) = struct.unpack_from(">I", data, idat - 4)
        self.assertEqual(zlib.decompress(data[idat + 4:idat + 4 + idat_length]),
                         b"\0" + rows[0] + b"\0" + rows[1])


class GroupDirectory(unittest.TestCase):
    def test_names_each_image_by_the_next_identifier(self):
        images = read_icon(two_images())
        directory = group_directory(images, 7)
        self.assertEqual(struct.unpack_from("<HHH", directory), (0, 1, 2))
        entries = [struct.unpack_from("<BBBBHHIH", directory, 6 + 14 * i) for i in range(2)]
        self.assertEqual(entries, [(9, 2, 2, 0, 1, 1, len(images[0].data), 7),
                                   (3, 2, 16, 0, 1, 4, len(images[1].data), 8)])
        self.assertEqual(len(directory), 6 + 14 * 2)


if __name__ == "__main__":
    unittest.main()
