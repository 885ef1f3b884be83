"""The real program, copied with a stored window that cannot be shown: it ends at once with exit
status 2 and says which field is wrong, where it used to run on with no window to close.

Runs on Qt's offscreen platform with no X display, so the program reaches its stored window but
has no screen to show anything on.
"""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest

BIRLO = os.environ["BIRLO_PROGRAM"]

# The definition's first bytes: signature, header value 49, ten controls, identifier 1.
DEFINITION_START = bytes.fromhex("ffcc31000a712ed0d85cd552468039a642e8ed39f5")
CLIENT_WIDTH = 151  # offsets within the definition
CLIENT_HEIGHT = 155
OFFNAPPY_LEFT = 1_621_887


class BrokenWindow(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="birlo-broken-window-")
        self.addCleanup(shutil.rmtree, self.folder)
        with open(BIRLO, "rb") as program:
            self.image = bytearray(program.read())
        self.definition = self.image.find(DEFINITION_START)
        self.assertGreaterEqual(self.definition, 0, "no stored definition in " + BIRLO)

    def run_with(self, offset, layout, value):
        image = bytearray(self.image)
        struct.pack_into(layout, image, self.definition + offset, value)
        copy = os.path.join(self.folder, "Birlo")
        with open(copy, "wb") as program:
            program.write(image)
        os.chmod(copy, 0o755)
        environment = {
            name: value
            for name, value in os.environ.items()
            if name not in ("DISPLAY", "WAYLAND_DISPLAY")
        }
        environment["QT_QPA_PLATFORM"] = "offscreen"
        return subprocess.run(
            [copy], env=environment, capture_output=True, text=True, timeout=15
        )

    def test_is_refused_naming_the_field(self):
        cases = [
            ("client width 0", CLIENT_WIDTH, "<I", 0,
             "client area width of the window at offset 151"),
            ("client height past the largest pixel", CLIENT_HEIGHT, "<I", 0x7FFFFFFF,
             "client area height of the window at offset 155"),
            ("offnappy far right", OFFNAPPY_LEFT, "<H", 0xFFFF,
             "placement left of control 3 at offset 1621887"),
        ]
        for name, offset, layout, value, field in cases:
            with self.subTest(name):
                try:
                    ended = self.run_with(offset, layout, value)
                except subprocess.TimeoutExpired:
                    self.fail("still running after 15 seconds")
                self.assertEqual(ended.returncode, 2, ended.stderr)
                self.assertIn("Birlo cannot start: " + field, ended.stderr)


if __name__ == "__main__":
    unittest.main()
