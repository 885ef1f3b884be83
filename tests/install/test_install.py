"""`cmake --install` of the Linux build into a fresh prefix: the program, a desktop entry named
"Birlo!" that starts it, and the icon's images as PNG files where the entry's icon name finds
them, with the pixels of Birlo.ico.

Run with the build folder in BIRLO_BUILD_DIR, the cmake to use in CMAKE_COMMAND and the icon file
in BIRLO_ICON_FILE."""

import configparser
import os
import struct
import subprocess
import tempfile
import unittest
import zlib
from pathlib import Path

from ico_file import read_icon
from icon_pngs import decode, richest_per_size


def read_png(path):
    """(width, height, rows) of an 8-bit RGBA PNG, each chunk's CRC checked."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", data, at + 8 + length)
        if len(body) != length or zlib.crc32(kind + body) != crc:
            raise ValueError(f"{path}: chunk {kind} is damaged")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour_type = header[:4]
    if (depth, colour_type) != (8, 6):
        raise ValueError(f"{path} is not 8-bit RGBA")
    raw = zlib.decompress(compressed)
    row = 1 + 4 * width
    if any(raw[y * row] != 0 for y in range(height)):
        raise ValueError(f"{path} uses a row filter this check does not undo")
    return width, height, [raw[y * row + 1:(y + 1) * row] for y in range(height)]


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix_dir = tempfile.TemporaryDirectory()
        cls.prefix = Path(cls.prefix_dir.name)
        subprocess.run([os.environ["CMAKE_COMMAND"], "--install", os.environ["BIRLO_BUILD_DIR"],
                        "--prefix", cls.prefix], check=True, capture_output=True)
        cls.entry = configparser.ConfigParser(interpolation=None)
        cls.entry.optionxform = str
        cls.entry.read(cls.prefix / "share/applications/birlo.desktop", encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        cls.prefix_dir.cleanup()

    def test_desktop_entry_names_the_application_birlo(self):
        section = self.entry["Desktop Entry"]
        self.assertEqual(section["Type"], "Application")
        self.assertEqual(section["Name"], "Birlo!")

    def test_desktop_entry_starts_the_installed_program(self):
        program = self.prefix / "bin" / self.entry["Desktop Entry"]["Exec"].split()[0]
        self.assertTrue(program.is_file(), program)
        self.assertTrue(os.access(program, os.X_OK))

    def test_icon_images_are_those_of_the_icon_file(self):
        name = self.entry["Desktop Entry"]["Icon"]
        drawn = richest_per_size(read_icon(Path(os.environ["BIRLO_ICON_FILE"]).read_bytes()))
        self.assertEqual(sorted(drawn), [16, 32])
        for side, image in drawn.items():
            with self.subTest(side=side):
                path = self.prefix / f"share/icons/hicolor/{side}x{side}/apps/{name}.png"
                self.assertEqual(read_png(path), (side, side, decode(image)))


if __name__ == "__main__":
    unittest.main()
