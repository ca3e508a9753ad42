#!/usr/bin/env python3
"""damage_dialog.py EXE OUT DIALOG-ID: OUT is EXE with one dialog template
damaged so that no dialog can be made from it: its first control names a
window class that does not exist (an ordinal no class has, or the name with
its first letter changed). Same length, so every other byte of the program
is as built."""
import shutil
import struct
import sys

import pefile

RT_DIALOG = 5
DS_SETFONT = 0x40
DS_SHELLFONT = 0x48


def skip_sz_or_ord(data, at):
    if data[at:at + 2] == b"\xff\xff":
        return at + 4
    while data[at:at + 2] != b"\0\0":
        at += 2
    return at + 2


def skip_sz(data, at):
    while data[at:at + 2] != b"\0\0":
        at += 2
    return at + 2


def first_control_class(data):
    """The offset of the first control's class within the template."""
    extended = data[2:4] == b"\xff\xff"
    if extended:
        style, count = struct.unpack_from("<I", data, 12)[0], struct.unpack_from("<H", data, 16)[0]
        at = 26
    else:
        style, count = struct.unpack_from("<I", data, 0)[0], struct.unpack_from("<H", data, 8)[0]
        at = 18
    if count == 0:
        sys.exit("damage_dialog.py: the dialog has no control")
    at = skip_sz_or_ord(data, at)  # menu
    at = skip_sz_or_ord(data, at)  # class
    at = skip_sz(data, at)  # title
    if style & DS_SETFONT or (extended and style & DS_SHELLFONT == DS_SHELLFONT):
        at += 6 if extended else 2
        at = skip_sz(data, at)
    at = (at + 3) & ~3
    return at + (24 if extended else 18)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, out, dialog = sys.argv[1], sys.argv[2], int(sys.argv[3])
    pe = pefile.PE(exe)
    found = None
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == RT_DIALOG:
            for entry in kind.directory.entries:
                if entry.id == dialog:
                    found = entry.directory.entries[0].data.struct
    if found is None:
        sys.exit(f"damage_dialog.py: {exe} has no dialog {dialog}")
    start = pe.get_offset_from_rva(found.OffsetToData)
    data = pe.__data__[start:start + found.Size]
    pe.close()
    at = first_control_class(data)
    if data[at:at + 2] == b"\xff\xff":
        patch = b"\xff\xff\x99\x00"
    else:
        patch = b"Q\0"  # "Button" becomes "Qutton"
    shutil.copyfile(exe, out)
    with open(out, "r+b") as f:
        f.seek(start + at)
        f.write(patch)


main()
