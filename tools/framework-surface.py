#!/usr/bin/env python3
"""Lists the functions of platform/framework that nothing outside it uses,
and fails when there is any.

  framework-surface.py PROBE -- FRAMEWORK_OBJECT... -- USER_OBJECT...

PROBE is an object compiled from a file that includes every header of the
framework, with debug information for every declared class and inline
function (-g -femit-class-debug-always -fno-eliminate-unused-debug-types
-fkeep-inline-functions). FRAMEWORK_OBJECTs are the framework's own objects,
compiled with -ffunction-sections -fdata-sections so that each function and
each table has a section, and so its references, of its own. USER_OBJECTs
are those of the program (the file utilities, the installation, the wizard,
the entry point), of its tests of those and of its tools; the framework's own
tests are not a use and are not passed. All objects must be built without
optimisation, so that every inline function a user calls is left in its
object as a function of its own. CMake hands a target's objects as one
argument separated by ";".

The functions checked are those a framework header declares (members,
whatever their access, and free functions) and the external functions the
framework's objects define. A function declared "= default" or "= delete"
states how its class copies and moves; it offers no code and is not checked.

A function is in use when a user refers to it, or when a function or table
in use refers to it: a helper reached only through the framework is in use,
one reached only from functions nothing uses is not. A virtual function is
in use when a vtable in use lists it: a virtual call, the framework's own
(OnInitDialog, ExitInstance) or a user's through a pointer, names no
function, so a class that is constructed keeps every virtual function it
has. Operators are functions like any other, each overload on its own. A
member of a class template is one function for all the template's
arguments: COwnedHandle's constructor is in use when CHandle's is.
"""

import re
import subprocess
import sys

from elftools.elf.elffile import ELFFile
from elftools.elf.relocation import RelocationSection
from elftools.elf.sections import SymbolTableSection

FRAMEWORK_DIR = "/platform/framework/"

# Debug information names a constructor or destructor once (C4, D4); the
# objects hold the complete, base and deleting variants.
VARIANT = re.compile(r"^(_ZN.*?\d[A-Za-z_][A-Za-z0-9_]*?)(C[1234]|D[01245])(E.*)$")


def unify(name):
    m = VARIANT.match(name)
    if not m:
        return name
    return m.group(1) + ("C4" if m.group(2)[0] == "C" else "D4") + m.group(3)


def declared_functions(probe):
    """{linkage name: checked?} of every function a framework header declares."""
    found = {}
    with open(probe, "rb") as fh:
        dwarf = ELFFile(fh).get_dwarf_info()
        for cu in dwarf.iter_CUs():
            lines = dwarf.line_program_for_CU(cu)
            files = lines["file_entry"]
            dirs = lines["include_directory"]

            def in_framework(index):
                entry = files[index]
                folder = dirs[entry.dir_index].decode() if entry.dir_index < len(dirs) else ""
                return FRAMEWORK_DIR in folder + "/" + entry.name.decode()

            stack = [cu.get_top_DIE()]
            while stack:
                for die in stack.pop().iter_children():
                    if die.tag in ("DW_TAG_class_type", "DW_TAG_structure_type", "DW_TAG_namespace"):
                        stack.append(die)
                        continue
                    if die.tag != "DW_TAG_subprogram":
                        continue
                    a = die.attributes
                    if "DW_AT_linkage_name" not in a or "DW_AT_decl_file" not in a:
                        continue
                    if not in_framework(a["DW_AT_decl_file"].value):
                        continue
                    offers_code = not any(
                        k in a for k in ("DW_AT_artificial", "DW_AT_deleted", "DW_AT_defaulted"))
                    name = unify(a["DW_AT_linkage_name"].value.decode())
                    found[name] = found.get(name, False) or offers_code
    return found


class ObjectGraph:
    """Symbols and what each refers to, over a set of object files."""

    def __init__(self):
        self.refs = {}  # node -> set of nodes
        self.defined = {}  # node -> (binding, type) of its definition

    @staticmethod
    def node(obj, sym):
        name = unify(sym.name)
        # Local names (anonymous namespaces, statics) are only unique per object.
        return name if sym["st_info"]["bind"] != "STB_LOCAL" else obj + ":" + name

    def add(self, obj):
        with open(obj, "rb") as fh:
            elf = ELFFile(fh)
            symtab = next((s for s in elf.iter_sections() if isinstance(s, SymbolTableSection)), None)
            if symtab is None:
                return
            symbols = list(symtab.iter_symbols())
            in_section = {}
            for sym in symbols:
                if sym.name and sym["st_info"]["type"] in ("STT_FUNC", "STT_OBJECT") and isinstance(
                        sym["st_shndx"], int):
                    node = self.node(obj, sym)
                    in_section.setdefault(sym["st_shndx"], []).append(node)
                    self.defined[node] = (sym["st_info"]["bind"], sym["st_info"]["type"])
            for section in elf.iter_sections():
                if not isinstance(section, RelocationSection):
                    continue
                target = elf.get_section(section["sh_info"])
                if target.name.startswith((".debug", ".eh_frame", ".note")):
                    continue
                froms = in_section.get(section["sh_info"], [])
                if target.name in (".init_array", ".preinit_array", ".ctors"):
                    froms = ["<start-up>"]
                for rel in section.iter_relocations():
                    sym = symbols[rel["r_info_sym"]]
                    if sym["st_info"]["type"] == "STT_SECTION":
                        tos = in_section.get(sym["st_shndx"], [])
                    elif sym.name:
                        tos = [self.node(obj, sym)]
                    else:
                        tos = []
                    for f in froms:
                        self.refs.setdefault(f, set()).update(tos)

    def reached(self, starts):
        seen = set()
        todo = list(starts)
        while todo:
            n = todo.pop()
            if n in seen:
                continue
            seen.add(n)
            todo.extend(self.refs.get(n, ()))
        return seen


def mentioned_names(obj):
    """Every global name an object defines or refers to."""
    with open(obj, "rb") as fh:
        for section in ELFFile(fh).iter_sections():
            if isinstance(section, SymbolTableSection):
                for sym in section.iter_symbols():
                    if sym.name and sym["st_info"]["bind"] != "STB_LOCAL":
                        yield unify(sym.name)


def demangle(names):
    names = list(names)
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(names):
        raise RuntimeError("c++filt gave a different number of names")
    return dict(zip(names, out))


def without_template_arguments(name):
    """COwnedHandle<CloseFindHandle>::Close() as COwnedHandle::Close()."""
    out = []
    depth = 0
    for ch in name:
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif not depth:
            out.append(ch)
    return "".join(out)


def objects(args):
    return [p for a in args for p in a.split(";") if p]


def main(argv):
    if len(argv) < 6 or argv[2] != "--" or "--" not in argv[3:]:
        sys.stderr.write(__doc__)
        return 2
    probe = argv[1]
    cut = argv.index("--", 3)
    framework = objects(argv[3:cut])
    users = objects(argv[cut + 1:])
    if not framework or not users:
        print("framework-surface: no framework or no user objects to read")
        return 1

    declared = declared_functions(probe)
    checked = {n for n, offers_code in declared.items() if offers_code}
    if not checked:
        print(f"framework-surface: no framework functions declared in {probe}")
        return 1

    graph = ObjectGraph()
    for obj in framework:
        graph.add(obj)
    # External functions the framework defines beyond its headers' declarations.
    for node, (bind, kind) in graph.defined.items():
        if bind == "STB_GLOBAL" and kind == "STT_FUNC" and node not in declared:
            checked.add(node)

    # What the users mention (their calls, their vtables, the framework's
    # inline functions left in their objects) and the framework's static
    # constructors, which run without a caller.
    starts = {n for obj in users for n in mentioned_names(obj)}
    starts |= graph.refs.get("<start-up>", set())
    in_use = graph.reached(starts)
    shown = demangle(checked | in_use)
    used_keys = {without_template_arguments(shown[n]) for n in in_use}
    unused = sorted(shown[n] for n in checked
                    if n not in in_use and without_template_arguments(shown[n]) not in used_keys)
    print(f"framework-surface: {len(checked)} framework functions, {len(framework)} framework "
          f"and {len(users)} user objects read")
    if unused:
        print(f"framework-surface: {len(unused)} that nothing outside the framework uses:")
        for name in unused:
            print(f"  {name}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
