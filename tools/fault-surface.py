#!/usr/bin/env python3
"""Writes the header the fault tables' guard reads: the Win32 names the
product's objects call, and the names whose stand-in asks its fault hook.

  fault-surface.py NM STAND_IN OUT.h SIM_SOURCE... -- PRODUCT_FILE...

NM is the build's nm, STAND_IN the stand-in's static library (which names
it defines), each SIM_SOURCE a source file of the stand-in, each
PRODUCT_FILE an object file or static library of the program alone (not its
tests nor its tools). The program calls a name its objects refer to, or one
a table of the stand-in's GetProcAddress offers ({"VerQueryValueA",
AsProc(...)}) that the program's data holds as text. A name can be failed
when a stand-in source passes it to SimFaultHit as written:
SimFaultHit("CreateFileA", ...). The header is
rewritten only when its text changes, so that a build with the same names
compiles nothing again.
"""

import importlib.util
import os
import re
import sys

HOOK = re.compile(r'SimFaultHit\("([A-Za-z0-9_]+)"')
# An entry of a table GetProcAddress answers from: {"SetDllDirectoryA", AsProc(...)}.
OFFERED = re.compile(r'\{"([A-Za-z0-9_]+)",\s*(?:AsProc|reinterpret_cast<FARPROC>)')


def sim_surface():
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("sim_surface",
                                                   os.path.join(here, "sim-surface.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def names_set(name, names, what):
    body = "".join(f'    "{n}",\n' for n in sorted(names))
    return f"// {what}\ninline const std::set<std::string> {name} = {{\n{body}}};\n"


def main(argv):
    if "--" not in argv[4:]:
        sys.stderr.write(__doc__)
        return 2
    cut = argv.index("--", 4)
    nm, stand_in, out = argv[1], argv[2], argv[3]
    sources = argv[4:cut]
    product = [p for a in argv[cut + 1:] for p in a.split(";") if p]
    ss = sim_surface()

    defined = set()
    for symbol, kind in ss.symbols(nm, [stand_in]):
        name = ss.global_name(symbol)
        if kind in "TW" and name and not name.startswith("Sim"):
            defined.add(name)
    called = set()
    for symbol, kind in ss.symbols(nm, product):
        name = ss.global_name(symbol)
        if kind in "Uw" and name in defined:
            called.add(name)
    hooked, offered = set(), set()
    for path in sources:
        with open(path, encoding="latin-1") as fh:
            text = fh.read()
        hooked.update(HOOK.findall(text))
        offered.update(OFFERED.findall(text))
    # The names the program looks up with GetProcAddress: no object refers
    # to them, but the program's data holds them as text.
    data = b""
    for path in product:
        with open(path, "rb") as fh:
            data += fh.read()
    called |= {n for n in offered if b"\0" + n.encode() + b"\0" in data}
    if not called or not hooked:
        print(f"fault-surface: no product calls ({len(called)}) or no fault hooks ({len(hooked)})")
        return 1

    text = ("// Made by tools/fault-surface.py from the build's objects and the stand-in's\n"
            "// sources; not to be edited.\n#pragma once\n\n#include <set>\n#include <string>\n\n"
            "namespace faultsurface {\n\n" +
            names_set("kProductCalls", called,
                      "The Win32 names the program's own objects call, and those it "
                      "looks up with GetProcAddress.") + "\n" +
            names_set("kFailable", hooked,
                      "The names whose stand-in asks the fault hook: those a test can fail.") +
            "\n}  // namespace faultsurface\n")
    try:
        with open(out) as fh:
            if fh.read() == text:
                return 0
    except OSError:
        pass
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    with open(out, "w") as fh:
        fh.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
