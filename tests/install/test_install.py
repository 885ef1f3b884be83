"""`cmake --install` of the Linux build into a fresh prefix: the program, a desktop entry named
"Birlo!" that starts it, and the icon's images as PNG files where the entry's icon name finds
them, with the pixels of Birlo.ico.

Run with the build folder in BIRLO_BUILD_DIR, the cmake to use in CMAKE_COMMAND and the icon file
in BIRLO_ICON_FILE."""

import configparser
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from PIL import Image

from icon_fixture import png_depth_and_colour_type
from icon_pngs import decoded_per_size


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
        drawn = decoded_per_size(Path(os.environ["BIRLO_ICON_FILE"]).read_bytes())
        self.assertEqual(sorted(drawn), [16, 32])
        for side, image in drawn.items():
            with self.subTest(side=side):
                path = self.prefix / f"share/icons/hicolor/{side}x{side}/apps/{name}.png"
                self.assertEqual(png_depth_and_colour_type(path.read_bytes()), (8, 6))
                with Image.open(path, formats=["PNG"]) as installed:
                    self.assertEqual((installed.size, installed.tobytes()),
                                     ((side, side), image.tobytes()))


if __name__ == "__main__":
    unittest.main()
