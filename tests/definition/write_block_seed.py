"""Writes a fuzzing seed of the whole stored block: the project description's offset (4 bytes,
little-endian), then the block. The block opens with the definition, and the description follows
the one-row table of windows.

usage: write_block_seed.py BLOCK DEFINITION SEED
"""

import sys

ROW_SIZE = 80


def main(block_path, definition_path, seed_path):
    with open(block_path, "rb") as block_file:
        block = block_file.read()
    with open(definition_path, "rb") as definition_file:
        definition_size = len(definition_file.read())
    offset = definition_size + ROW_SIZE
    if block[offset : offset + 4] != b"BPD1":
        sys.exit(f"{block_path}: no project description at offset {offset}")
    with open(seed_path, "wb") as seed:
        seed.write(offset.to_bytes(4, "little") + block)


if __name__ == "__main__":
    main(*sys.argv[1:])
