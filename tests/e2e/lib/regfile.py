#!/usr/bin/env python3
"""Reads a key or a string value straight from a Wine registry file
(system.reg, user.reg), so a check sees where a value really landed,
whichever view the program that wrote it had.

  regfile.py has FILE KEY          exit 0 when the key is in the file
  regfile.py get FILE KEY NAME     print the value's text (UTF-8); exit 1
                                   when the key or value is missing, 2 when
                                   the value is no string

KEY is written with single backslashes, under the file's root
(Software\\Wow6432Node\\Autodesk\\... for system.reg).
"""
import re
import sys

ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t", "0": "\0"}


def decode(text):
    """The text of a quoted .reg string, its escapes undone."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        m = re.match(r"x([0-9a-fA-F]{1,4})", text[i + 1:])
        if m:
            out.append(chr(int(m.group(1), 16)))
            i += 1 + len(m.group(0))
        else:
            out.append(ESCAPES.get(text[i + 1], text[i + 1]))
            i += 2
    return "".join(out)


def section(path, key):
    """The lines of KEY's section, or None."""
    wanted = "[" + key.replace("\\", "\\\\").lower() + "]"
    lines, inside = None, False
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                inside = line.split("] ")[0].rstrip("]").lower() + "]" == wanted
                if inside:
                    lines = []
            elif inside:
                lines.append(line)
    return lines


def main(argv):
    if len(argv) == 4 and argv[1] == "has":
        return 0 if section(argv[2], argv[3]) is not None else 1
    if len(argv) == 5 and argv[1] == "get":
        lines = section(argv[2], argv[3])
        if lines is None:
            return 1
        prefix = '"' + argv[4].lower() + '"='
        for line in lines:
            if line.lower().startswith(prefix):
                data = line[len(prefix):]
                m = re.fullmatch(r'(?:str\(2\):)?"(.*)"', data)
                if not m:
                    print(data)
                    return 2
                sys.stdout.write(decode(m.group(1)) + "\n")
                return 0
        return 1
    print(__doc__, file=sys.stderr)
    return 3


if __name__ == "__main__":
    sys.exit(main(sys.argv))
