#!/usr/bin/python3
"""What keeps two builds of one commit from giving the same exe.

    pe_repro.py compare A B          the bytes that differ, named by PE field or section
    pe_repro.py check EXE [--forbid TEXT]...
                                     no time stamp in the headers or directories,
                                     none of the TEXTs (folders) inside the file

Prints one line per finding ("ok   ..." or "FAIL ..."); exits 1 on any.
"""
import argparse
import sys

import pefile

MAX_RANGES = 20


def field_names(pe):
    """(start, end, name) for every header field pefile knows, and for each section."""
    spans = []
    headers = [("DOS header", pe.DOS_HEADER), ("COFF header", pe.FILE_HEADER),
               ("optional header", pe.OPTIONAL_HEADER)]
    headers += [("data directory", d) for d in pe.OPTIONAL_HEADER.DATA_DIRECTORY]
    headers += [("section header %s" % s.Name.rstrip(b"\0").decode("latin-1"), s) for s in pe.sections]
    for owner, struct in headers:
        base = struct.get_file_offset()
        # A field runs up to the next one, the last up to the structure's end.
        fields = sorted((offset, name) for name, offset in struct.__field_offsets__.items())
        ends = [offset for offset, _ in fields[1:]] + [struct.sizeof()]
        for (offset, name), end in zip(fields, ends):
            spans.append((base + offset, base + end, "%s %s" % (owner, name)))
    for s in pe.sections:
        spans.append((s.PointerToRawData, s.PointerToRawData + s.SizeOfRawData,
                      "section %s" % s.Name.rstrip(b"\0").decode("latin-1")))
    return spans


def describe(pe, offset):
    if pe is None:
        return ""
    for start, end, name in field_names(pe):
        if start <= offset < end:
            return "%s +0x%x" % (name, offset - start)
    return "outside the sections (overlay or padding)"


def differing_ranges(a, b):
    ranges, start = [], None
    for i in range(min(len(a), len(b))):
        if a[i] != b[i]:
            if start is None:
                start = i
        elif start is not None:
            ranges.append((start, i))
            start = None
    if start is not None:
        ranges.append((start, min(len(a), len(b))))
    return ranges


def compare(path_a, path_b):
    a, b = open(path_a, "rb").read(), open(path_b, "rb").read()
    if a == b:
        print("ok   same bytes: %d" % len(a))
        return 0
    try:
        pe = pefile.PE(data=a, fast_load=True)
    except pefile.PEFormatError:
        pe = None
    if len(a) != len(b):
        print("FAIL sizes differ: %d and %d bytes" % (len(a), len(b)))
    ranges = differing_ranges(a, b)
    count = sum(end - start for start, end in ranges)
    print("FAIL %d bytes differ in %d ranges" % (count, len(ranges)))
    for start, end in ranges[:MAX_RANGES]:
        print("     0x%06x..0x%06x  %-40s %s | %s" % (start, end - 1, describe(pe, start),
                                                    a[start:end][:16].hex(), b[start:end][:16].hex()))
    if len(ranges) > MAX_RANGES:
        print("     ... %d more ranges" % (len(ranges) - MAX_RANGES))
    return 1


def time_stamps(pe):
    """(where, value) of every TimeDateStamp the loader or a tool reads."""
    pe.parse_data_directories()
    yield "COFF header", pe.FILE_HEADER.TimeDateStamp
    if hasattr(pe, "DIRECTORY_ENTRY_EXPORT"):
        yield "export directory", pe.DIRECTORY_ENTRY_EXPORT.struct.TimeDateStamp
    for entry in getattr(pe, "DIRECTORY_ENTRY_DEBUG", []):
        yield "debug directory", entry.struct.TimeDateStamp

    def resource_dirs(directory, path):
        yield "resource directory %s" % (path or "root"), directory.struct.TimeDateStamp
        for entry in directory.entries:
            if hasattr(entry, "directory"):
                name = str(entry.name) if entry.name is not None else str(entry.id)
                yield from resource_dirs(entry.directory, path + "/" + name)

    if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        yield from resource_dirs(pe.DIRECTORY_ENTRY_RESOURCE, "")


def check(path, forbidden):
    data = open(path, "rb").read()
    pe = pefile.PE(data=data)
    failed = False
    stamped = [(where, value) for where, value in time_stamps(pe) if value]
    for where, value in stamped:
        print("FAIL time stamp: %s holds 0x%08x" % (where, value))
    if not stamped:
        print("ok   time stamps: every header and directory holds 0")
    found = False
    for text in forbidden:
        for encoding in ("utf-8", "utf-16-le"):
            at = data.find(text.encode(encoding))
            if at >= 0:
                print("FAIL folder in the file: %r (%s) at 0x%x, %s" % (text, encoding, at, describe(pe, at)))
                found = True
    if forbidden and not found:
        print("ok   no build or source folder in the file: %s" % ", ".join(forbidden))
    return 1 if stamped or found else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("compare")
    c.add_argument("a")
    c.add_argument("b")
    k = sub.add_parser("check")
    k.add_argument("exe")
    k.add_argument("--forbid", action="append", default=[])
    args = parser.parse_args()
    if args.command == "compare":
        return compare(args.a, args.b)
    return check(args.exe, args.forbid)


if __name__ == "__main__":
    sys.exit(main())
