#!/usr/bin/env python3
"""Lists the functions of platform/framework that the program does not use,
and the virtual ones that nothing in it overrides, and fails when there is
any.

  framework-surface.py PROBE KEPT -- FRAMEWORK_OBJECT... -- PROGRAM_OBJECT... -- TEST_OBJECT...

PROBE is an object compiled from a file that includes every header of the
framework, with debug information for every declared class and inline
function (-g -femit-class-debug-always -fno-eliminate-unused-debug-types
-fkeep-inline-functions). FRAMEWORK_OBJECTs are the framework's own objects,
compiled with -ffunction-sections -fdata-sections so that each function and
each table has a section, and so its references, of its own.
PROGRAM_OBJECTs are the program's own (the file utilities, the
installation, the wizard, the entry point): they are the only users.
TEST_OBJECTs are the tests', the fuzz targets' and the benchmarks': what
they use beyond the program is listed apart, and fails unless KEPT (a file
of "NAME | WHY" lines) keeps it with a reason; an entry of KEPT that the
tests alone no longer use fails too. All objects must be built without
optimisation, so that every inline function a user calls is left in its
object as a function of its own. CMake hands a target's objects as one
argument separated by ";".

The functions checked are those a framework header declares (members,
whatever their access, and free functions) and the external functions the
framework's objects define. A function declared "= default" or "= delete"
states how its class copies and moves, and a pure virtual one only what
others must offer: neither offers code, and neither is checked.

A function is in use when a user refers to it, or when a function or table
in use refers to it: a helper reached only through the framework is in use,
one reached only from functions nothing uses is not. A virtual function's
own code is in use when a vtable in use lists it (a virtual call names no
function, so a class that is constructed keeps every virtual function it
has). Being virtual must earn its place too: a virtual function (a
destructor aside) needs an override in a class of the program or in a class
of the framework in use; one that nothing overrides would do the same as a
plain function, and is listed (as "NAME [virtual]" when only tests override
it). Operators are functions like any other, each overload on its own. A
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
    """{linkage name: checked?} of every function a framework header declares,
    and the set of those that are virtual (destructors aside)."""
    found = {}
    virtuals = set()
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
                    if "DW_AT_virtuality" in a and not VARIANT.match(name):
                        virtuals.add(name)
    return found, virtuals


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

    def add(self, obj, vtables_only=False):
        """Reads an object; with vtables_only, only what its vtables list."""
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
                if vtables_only and not any(
                        n.rsplit(":", 1)[-1].startswith("_ZTV")
                        for n in in_section.get(section["sh_info"], ())):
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
    # A local name's node is OBJECT:NAME; its name alone is demangled.
    out = subprocess.run(["c++filt"], input="\n".join(n.rsplit(":", 1)[-1] for n in names),
                         capture_output=True, text=True, check=True).stdout.splitlines()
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


def read_kept(path):
    """{demangled name: why} of the functions kept for the tests alone."""
    kept = {}
    with open(path) as fh:
        for number, raw in enumerate(fh, 1):
            text = raw.strip()
            if not text or text.startswith("#"):
                continue
            name, sep, why = text.rpartition(" | ")
            if not sep or not name.strip() or not why.strip():
                sys.exit(f"{path}:{number}: not NAME | WHY")
            kept[name.strip()] = why.strip()
    return kept


def member_key(shown):
    """CReadyPage::OnOK() as OnOK(): what an override shares with its base."""
    # The parameter list is the last bracketed part: "(anonymous namespace)"
    # may come first.
    end = shown.rfind(")")
    depth, paren = 0, -1
    for i in range(end, -1, -1):
        depth += {")": 1, "(": -1}.get(shown[i], 0)
        if depth == 0:
            paren = i
            break
    if paren < 0:
        return None
    cut = shown.rfind("::", 0, paren)
    return shown[cut + 2:] if cut >= 0 else None


def vtable_entries(graph):
    """Every function some vtable of the graph lists, by vtable."""
    return {n: refs for n, refs in graph.refs.items() if n.split(":")[-1].startswith("_ZTV")}


def overriders(entries, vtables, shown):
    """{member key: names} of the functions the given vtables list."""
    found = {}
    for vt in vtables:
        for f in entries.get(vt, ()):
            name = shown.get(f)
            key = member_key(name) if name else None
            if key:
                found.setdefault(key, set()).add(f)
    return found


def main(argv):
    cuts = [i for i, a in enumerate(argv) if a == "--"]
    if len(argv) < 8 or len(cuts) != 3 or cuts[0] != 3:
        sys.stderr.write(__doc__)
        return 2
    probe, kept_path = argv[1], argv[2]
    framework = objects(argv[cuts[0] + 1:cuts[1]])
    product = objects(argv[cuts[1] + 1:cuts[2]])
    tests = objects(argv[cuts[2] + 1:])
    if not framework or not product:
        print("framework-surface: no framework or no program objects to read")
        return 1
    kept = read_kept(kept_path)

    declared, virtuals = declared_functions(probe)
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

    # What the program mentions (its calls, its vtables, the framework's
    # inline functions left in its objects) and the framework's static
    # constructors, which run without a caller; then what the tests reach
    # beyond that.
    startup = graph.refs.get("<start-up>", set())
    program_starts = {n for obj in product for n in mentioned_names(obj)} | startup
    in_use = graph.reached(program_starts)
    test_starts = {n for obj in tests for n in mentioned_names(obj)}
    by_tests = graph.reached(test_starts | program_starts) - in_use

    # The vtables of the program's classes and of the framework's in use,
    # and those the tests add: an override is a function one of them lists
    # in place of the framework's virtual.
    program_graph, test_graph = ObjectGraph(), ObjectGraph()
    for obj in product:
        program_graph.add(obj, vtables_only=True)
    for obj in tests:
        test_graph.add(obj, vtables_only=True)
    fw_entries = vtable_entries(graph)
    listed = set()
    for g in (graph, program_graph, test_graph):
        for refs in vtable_entries(g).values():
            listed |= refs
    # A virtual function that no object defines is pure (any other would
    # fail the link of a vtable that lists it): it offers no code.
    defined = set(graph.defined) | set(program_graph.defined) | set(test_graph.defined)
    checked -= {v for v in virtuals if v not in defined}
    shown = demangle(checked | in_use | by_tests | virtuals | listed)

    def key(n):
        return without_template_arguments(shown[n])

    used_keys = {key(n) for n in in_use}
    test_keys = {key(n) for n in by_tests} - used_keys
    unused, test_only = [], []
    for n in sorted(checked, key=lambda n: shown[n]):
        if key(n) in used_keys:
            continue
        (test_only if key(n) in test_keys else unused).append(shown[n])

    program_vtables = set(vtable_entries(program_graph)) | {
        vt for vt in fw_entries if vt in in_use}
    test_vtables = set(vtable_entries(test_graph))
    entries = {**fw_entries, **vtable_entries(program_graph), **vtable_entries(test_graph)}
    by_program = overriders(entries, program_vtables, shown)
    by_test = overriders(entries, test_vtables, shown)
    not_overridden = []
    for v in sorted(virtuals, key=lambda n: shown[n]):
        k = member_key(shown[v])
        if {f for f in by_program.get(k, ()) if f != v}:
            continue
        if {f for f in by_test.get(k, ()) if f != v}:
            test_only.append(shown[v] + " [virtual]")
        else:
            not_overridden.append(shown[v])

    failures = 0
    print(f"framework-surface: {len(checked)} framework functions and {len(virtuals)} virtual "
          f"ones; {len(framework)} framework, {len(product)} program and {len(tests)} test "
          f"objects read")
    if unused:
        failures += len(unused)
        print(f"framework-surface: {len(unused)} that nothing uses:")
        for name in unused:
            print(f"  {name}")
    if not_overridden:
        failures += len(not_overridden)
        print(f"framework-surface: {len(not_overridden)} virtual that nothing overrides "
              f"(a plain function does the same):")
        for name in not_overridden:
            print(f"  {name}")
    unkept = [name for name in sorted(test_only) if name not in kept]
    if unkept:
        failures += len(unkept)
        print(f"framework-surface: {len(unkept)} that only tests use, with no reason kept in "
              f"{kept_path}:")
        for name in unkept:
            print(f"  {name}")
    kept_used = [(name, why) for name, why in sorted(kept.items()) if name in test_only]
    if kept_used:
        print(f"framework-surface: {len(kept_used)} kept for the tests alone:")
        for name, why in kept_used:
            print(f"  {name}: {why}")
    stale = sorted(set(kept) - set(test_only))
    if stale:
        failures += len(stale)
        print(f"framework-surface: {len(stale)} kept for the tests that the tests alone no "
              f"longer use:")
        for name in stale:
            print(f"  {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
