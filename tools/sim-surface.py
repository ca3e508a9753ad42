#!/usr/bin/env python3
"""Lists the Win32 names the POSIX stand-in defines that nothing outside it
calls, and fails when there is any.

  sim-surface.py NM STAND_IN -- CONSUMER...

NM is the build's nm, STAND_IN the stand-in's static library, each CONSUMER
an object file or static library of the program, its tests or its tools.
A Win32 name is a function at global scope (C++ or C linkage) that is not
part of the stand-in's control API (Sim...). The build passes the files, so
nothing here knows where a build folder is; CMake hands a target's objects
as one argument separated by ";".
"""

import re
import subprocess
import sys

# A C++ function at global scope: _Z, the name's length, the name, then the
# parameter types. Names in a namespace or class start _ZN and do not match.
MANGLED_GLOBAL = re.compile(r"_Z(\d+)([A-Za-z_][A-Za-z0-9_]*)")
C_NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]*")


def global_name(symbol):
    """The unqualified name of a global function symbol, or None."""
    m = MANGLED_GLOBAL.match(symbol)
    if m:
        length = int(m.group(1))
        return m.group(2)[:length] if len(m.group(2)) >= length else None
    return symbol if C_NAME.fullmatch(symbol) else None


def symbols(nm, paths):
    """(name, type) of every symbol nm lists in the files, names as stored."""
    out = subprocess.run([nm, "-P", *paths], check=True, capture_output=True, text=True).stdout
    result = []
    for line in out.splitlines():
        fields = line.split()
        # Each file (and archive member) starts with a "name:" line of its own.
        if len(fields) >= 2 and len(fields[1]) == 1:
            result.append((fields[0], fields[1]))
    return result


def main(argv):
    if len(argv) < 5 or argv[3] != "--":
        sys.stderr.write(__doc__)
        return 2
    nm, stand_in = argv[1], argv[2]
    consumers = [path for arg in argv[4:] for path in arg.split(";") if path]
    if not consumers:
        print("sim-surface: no files outside the stand-in to search")
        return 1

    defined = set()
    for symbol, kind in symbols(nm, [stand_in]):
        name = global_name(symbol)
        if kind in "TW" and name and not name.startswith("Sim"):
            defined.add(name)
    if not defined:
        print(f"sim-surface: no Win32 names found in {stand_in}")
        return 1

    used = set()
    for symbol, kind in symbols(nm, consumers):
        name = global_name(symbol)
        if kind in "Uw" and name:
            used.add(name)

    unused = sorted(defined - used)
    print(f"sim-surface: {len(defined)} Win32 names in the stand-in, "
          f"{len(consumers)} files outside it searched")
    if unused:
        print(f"sim-surface: {len(unused)} defined by the stand-in and called by nothing outside it:")
        for name in unused:
            print(f"  {name}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
