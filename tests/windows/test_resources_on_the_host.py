"""Birlo.exe's version block and icon resources as pefile reads them on the host: the parts that
the Windows API, through which the tests under Wine look, does not show. That is the version
block's exact tree (its root's key, its blocks, its one string table and the strings in it) and
every field of the icon group's entries; and that the group's images are the icon file's, in the
file's order.

Run with Birlo.exe in BIRLO_EXE and the icon file in BIRLO_ICON_FILE."""

import os
import struct
import unittest

import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
ICON_GROUP_ID = 1
NEUTRAL = 0

# The icon's images, in the order of the icon file and of the group: resource id, width and
# height, colour count, bits per pixel.
ICON_IMAGES = [
    (30001, 32, 2, 1),
    (30002, 32, 16, 4),
    (30003, 16, 16, 4),
]

VERSION_STRING_KEYS = sorted([b"ProductName", b"FileVersion", b"ProductVersion", b"InternalName",
                              b"OriginalFilename"])

# An icon directory: idReserved, idType (1 for icons), idCount, then idCount entries. Both forms
# of entry begin alike (bWidth, bHeight, bColorCount, bReserved, wPlanes, wBitCount,
# dwBytesInRes); an icon file's ends with the image's offset in the file, a group's with the
# image's resource id. Unpacked here since Pillow's icon reader sorts the file's entries by size,
# and the order is what is checked.
ICON_DIRECTORY = struct.Struct("<HHH")
FILE_ENTRY = struct.Struct("<BBBBHHII")
GROUP_ENTRY = struct.Struct("<BBBBHHIH")

# The header of each node of a version block: wLength, wValueLength, wType (1 for text). Nodes
# start on 4-byte boundaries of the block.
VERSION_NODE_HEADER = struct.Struct("<HHH")


def read_birlo():
    return pefile.PE(os.environ["BIRLO_EXE"])


def resource(pe, kind, name, language):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id != kind:
            continue
        for name_entry in type_entry.directory.entries:
            if name_entry.id != name:
                continue
            for language_entry in name_entry.directory.entries:
                if language_entry.id == language:
                    data = language_entry.data.struct
                    return pe.get_data(data.OffsetToData, data.Size)
    raise LookupError(f"Birlo.exe has no resource {kind}/{name}/{language}")


def icon_entries(test, directory, entry_format, what):
    reserved, kind, count = ICON_DIRECTORY.unpack_from(directory)
    test.assertEqual((reserved, kind), (0, 1), f"{what} is no icon directory")
    return [entry_format.unpack_from(directory, ICON_DIRECTORY.size + i * entry_format.size)
            for i in range(count)]


def aligned(offset, block_start):
    return block_start + (offset - block_start + 3) // 4 * 4


def end_of(node):
    return node.get_file_offset() + node.Length


class VersionBlock(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = read_birlo()

    def test_root_holds_a_string_block_and_a_var_block_only(self):
        self.assertEqual(self.pe.get_warnings(), [], "what pefile could not read")
        # pefile keeps no root whose key is another than this one.
        roots = getattr(self.pe, "VS_VERSIONINFO", [])
        self.assertEqual([root.Key for root in roots], [b"VS_VERSION_INFO"])
        blocks = self.pe.FileInfo[0]
        self.assertEqual([block.Key for block in blocks], [b"StringFileInfo", b"VarFileInfo"])
        self.assertEqual(end_of(blocks[-1]), end_of(roots[0]),
                         "a block after the last one read")

    def test_var_block_holds_only_the_translation(self):
        var_block = self.pe.FileInfo[0][1]
        self.assertEqual([list(var.entry) for var in var_block.Var], [[b"Translation"]])
        self.assertEqual(end_of(var_block.Var[-1]), end_of(var_block),
                         "a value after the translation")

    def test_string_block_holds_one_table_of_the_five_strings_each_once(self):
        string_block = self.pe.FileInfo[0][0]
        self.assertEqual([table.LangID for table in string_block.StringTable], [b"040904B0"])
        table = string_block.StringTable[0]
        self.assertEqual(end_of(table), end_of(string_block), "a table after the first")
        self.assertEqual(sorted(table.entries), VERSION_STRING_KEYS)

        # pefile keeps one value per key: a string there twice leaves a gap that no string it
        # names fills. So the strings it names must follow one another from the table's key to
        # its end.
        block_start = self.pe.VS_VERSIONINFO[0].get_file_offset()
        strings = sorted((key_offset - VERSION_NODE_HEADER.size, key)
                         for key, (key_offset, _) in table.entries_offsets.items())
        table_key_end = (table.get_file_offset() + VERSION_NODE_HEADER.size +
                         2 * (len(table.LangID) + 1))
        expected_start = aligned(table_key_end, block_start)
        for start, key in strings:
            length, _, kind = VERSION_NODE_HEADER.unpack_from(self.pe.__data__, start)
            with self.subTest(key=key):
                self.assertEqual(start, expected_start, "a string before this one is not named")
                self.assertEqual(kind, 1, "wType: not text")
            end = start + length
            expected_start = aligned(end, block_start)
        self.assertEqual(end, end_of(table), "a string after the last one is not named")


class IconResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = read_birlo()

    def image(self, image_id):
        return resource(self.pe, RT_ICON, image_id, NEUTRAL)

    def test_group_lists_the_three_images_with_their_size_and_colours(self):
        group = resource(self.pe, RT_GROUP_ICON, ICON_GROUP_ID, NEUTRAL)
        entries = icon_entries(self, group, GROUP_ENTRY, "the icon group")
        self.assertEqual(len(group), ICON_DIRECTORY.size + len(entries) * GROUP_ENTRY.size,
                         "the group's size for its count of entries")
        self.assertEqual([entry[-1] for entry in entries], [row[0] for row in ICON_IMAGES])
        for entry, (image_id, side, colours, bits) in zip(entries, ICON_IMAGES):
            with self.subTest(image_id=image_id):
                width, height, colour_count, _, planes, bit_count, size, _ = entry
                self.assertEqual((width, height), (side, side))
                self.assertEqual(colour_count, colours)
                self.assertEqual(planes, 1)
                self.assertEqual(bit_count, bits)
                self.assertEqual(size, len(self.image(image_id)))

    def test_images_are_those_of_the_icon_file_in_its_order(self):
        with open(os.environ["BIRLO_ICON_FILE"], "rb") as icon_file:
            drawn = icon_file.read()
        entries = icon_entries(self, drawn, FILE_ENTRY, "Birlo.ico")
        self.assertEqual(len(entries), len(ICON_IMAGES))
        for entry, (image_id, *_) in zip(entries, ICON_IMAGES):
            with self.subTest(image_id=image_id):
                size, offset = entry[-2:]
                self.assertLessEqual(offset + size, len(drawn), "the image's end in Birlo.ico")
                self.assertEqual(self.image(image_id), drawn[offset:offset + size])


if __name__ == "__main__":
    unittest.main()
