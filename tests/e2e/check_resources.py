#!/usr/bin/env python3
"""Reads the built QuillmarkSetup.exe itself and compares its resources and
imports with what the program must carry. Prints one line per check group,
"ok   GROUP: ..." or "FAIL GROUP: ...", and exits non-zero on any failure.

    check_resources.py EXE [STRIPPED-EXE]
"""
import struct
import sys
import xml.etree.ElementTree as ET
import xml.parsers.expat

RT_BITMAP, RT_ICON, RT_DIALOG, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 2, 3, 5, 14, 16, 24

WS_POPUP, WS_CHILD, WS_VISIBLE, WS_DISABLED = 0x80000000, 0x40000000, 0x10000000, 0x08000000
WS_GROUP, WS_TABSTOP = 0x00020000, 0x00010000
BS_DEFPUSHBUTTON, SS_LEFT, SS_BITMAP, SS_REALSIZEIMAGE = 0x1, 0x0, 0xE, 0x800
BUTTON, STATIC = 0x80, 0x82
NO_ID = -1

BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP
TEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
PICTURE_STYLE = WS_CHILD | WS_VISIBLE | SS_BITMAP

# Each control: class, id, text (str, or the bitmap's ordinal), x, y, cx, cy, style.
WELCOME = [
    (BUTTON, 1, "Next >", (139, 116, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON),
    (BUTTON, 2, "Cancel", (189, 116, 43, 11), BUTTON_STYLE),
    (BUTTON, 1000, "< Back", (96, 116, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON | WS_DISABLED),
    (STATIC, NO_ID, 129, (1, 2, 74, 112), PICTURE_STYLE),
    (STATIC, 1001, "Welcome to the Install Wizard", (83, 13, 146, 8), TEXT_STYLE),
    (STATIC, NO_ID, "The Install Wizard will install Quillmark1.22 on ", (84, 45, 148, 8), TEXT_STYLE),
    (STATIC, NO_ID, "your computer. To continue, click Next please.", (85, 58, 147, 8), TEXT_STYLE),
]
READY = [
    (BUTTON, 1, "Install It", (139, 116, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON),
    (BUTTON, 2, "Cancel", (189, 116, 43, 11), BUTTON_STYLE),
    (BUTTON, 1002, "< Back", (96, 116, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON),
    (STATIC, 1001, "Ready to install the Program", (7, 7, 202, 8), TEXT_STYLE),
    (STATIC, NO_ID, "Click Install It will install this software in your AutoCAD directory. "
     "Click Cancel to exit the wizard", (19, 61, 206, 30), TEXT_STYLE),
]
DONE = [
    (STATIC, 1001, "Install Wizard Completed", (80, 7, 107, 8), TEXT_STYLE),
    (STATIC, NO_ID, "The  Wizard has successfully installed Quillmark.", (81, 42, 140, 19), TEXT_STYLE),
    (STATIC, NO_ID, 129, (1, 3, 74, 112), PICTURE_STYLE | SS_REALSIZEIMAGE),
    (BUTTON, 1, "Finish", (139, 115, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON),
    (BUTTON, 2, "Cancel", (189, 115, 43, 11), BUTTON_STYLE | WS_DISABLED),
    (BUTTON, 1000, "< Back", (96, 115, 43, 11), BUTTON_STYLE | BS_DEFPUSHBUTTON | WS_DISABLED),
    (STATIC, NO_ID, "You can run it as a AutoCAD Command.  Just copy your table or texts then type    "
     "\" pait \"(paste it) in AutoCAD command line to run it. ", (82, 66, 126, 39), TEXT_STYLE),
]
CAPTION = "Quillmark - Install Wizard"
# id: (extended, style, extended style, controls)
TEMPLATES = {
    102: (True, 0x90C800C0, 0x00040000, WELCOME),
    130: (False, 0x80C800C0, 0, READY),
    131: (False, 0x80C800C0, 0, DONE),
}

VERSION_STRINGS = {
    "CompanyName": "",
    "FileDescription": "QuillmarkSetup MFC Application",
    "FileVersion": "1, 0, 0, 1",
    "InternalName": "QuillmarkSetup",
    "LegalTrademarks": "",
    "OriginalFilename": "QuillmarkSetup.EXE",
    "ProductName": "QuillmarkSetup Application",
    "ProductVersion": "1, 0, 0, 1",
}

# DLLs that every Windows has; anything else would have to ship beside the exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "msvcrt.dll",
               "shell32.dll", "shlwapi.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll",
               "oleaut32.dll", "imm32.dll"}
SIZE_LIMIT = 512 * 1024


class Pe:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x10B:
            raise ValueError("not a 32-bit PE")
        self.dirs = [struct.unpack_from("<II", data, optional + 96 + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            vsize, va, rsize, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((va, max(vsize, rsize), raw))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("RVA %x outside every section" % rva)

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def imports(self):
        rva = self.dirs[1][0]
        names = []
        while rva:
            name_rva = struct.unpack_from("<5I", self.data, self.offset(rva))[3]
            if not name_rva:
                break
            names.append(self.cstring(name_rva))
            rva += 20
        return names

    def resources(self):
        """{type: [(name, bytes), ...]} in directory order (names first, then ids)."""
        base_rva = self.dirs[2][0]
        base = self.offset(base_rva)

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                if key & 0x80000000:
                    length = struct.unpack_from("<H", self.data, base + (key & 0x7FFFFFFF))[0]
                    start = base + (key & 0x7FFFFFFF) + 2
                    key = self.data[start:start + 2 * length].decode("utf-16-le")
                yield key, target

        found = {}
        for rtype, t in entries(0):
            for name, n in entries(t & 0x7FFFFFFF):
                for _lang, leaf in entries(n & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    found.setdefault(rtype, []).append((name, self.data[start:start + size]))
        return found


class Reader:
    def __init__(self, data, at=0):
        self.data, self.at = data, at

    def word(self):
        value = struct.unpack_from("<H", self.data, self.at)[0]
        self.at += 2
        return value

    def dword(self):
        value = struct.unpack_from("<I", self.data, self.at)[0]
        self.at += 4
        return value

    def short(self):
        value = struct.unpack_from("<h", self.data, self.at)[0]
        self.at += 2
        return value

    def wstring(self):
        end = self.at
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        text = self.data[self.at:end].decode("utf-16-le")
        self.at = end + 2
        return text

    def sz_or_ord(self):
        if self.data[self.at:self.at + 2] == b"\xff\xff":
            self.at += 2
            return self.word()
        return self.wstring()

    def align(self, n=4):
        self.at = (self.at + n - 1) & ~(n - 1)


def parse_dialog(data):
    r = Reader(data)
    extended = data[:4] == b"\x01\x00\xff\xff"
    d = {"extended": extended}
    if extended:
        r.at = 4
        r.dword()  # help id
        d["exstyle"], d["style"] = r.dword(), r.dword()
    else:
        d["style"], d["exstyle"] = r.dword(), r.dword()
    count = r.word()
    d["rect"] = (r.short(), r.short(), r.short(), r.short())
    d["menu"], d["class"], d["caption"] = r.sz_or_ord(), r.sz_or_ord(), r.wstring()
    if d["style"] & 0x40:  # DS_SETFONT
        d["points"] = r.word()
        if extended:
            d["weight"], d["italic"], d["charset"] = r.word(), data[r.at], data[r.at + 1]
            r.at += 2
        d["face"] = r.wstring()
    d["controls"] = []
    for _ in range(count):
        r.align()
        if extended:
            r.dword()  # help id
            exstyle, style = r.dword(), r.dword()
        else:
            style, exstyle = r.dword(), r.dword()
        rect = (r.short(), r.short(), r.short(), r.short())
        if extended:
            cid = struct.unpack("<i", struct.pack("<I", r.dword()))[0]
        else:
            cid = r.word()
            cid = NO_ID if cid == 0xFFFF else cid
        cls, text = r.sz_or_ord(), r.sz_or_ord()
        # A class may be stored as its predefined atom or by name.
        cls = {"BUTTON": BUTTON, "STATIC": STATIC}.get(cls.upper(), cls) if isinstance(cls, str) else cls
        extra = r.word()
        r.at += extra
        d["controls"].append((cls, cid, text, rect, style, exstyle))
    return d


def check_templates(res):
    problems = []
    dialogs = dict(res.get(RT_DIALOG, []))
    for tid, (extended, style, exstyle, controls) in TEMPLATES.items():
        if tid not in dialogs:
            problems.append("template %d missing" % tid)
            continue
        d = parse_dialog(dialogs[tid])
        where = "template %d" % tid

        def want(what, actual, expected):
            if actual != expected:
                problems.append("%s %s: %r, expected %r" % (where, what, actual, expected))

        want("extended", d["extended"], extended)
        want("style", hex(d["style"]), hex(style))
        want("extended style", hex(d["exstyle"]), hex(exstyle))
        want("rectangle", d["rect"], (0, 0, 239, 134))
        want("menu", d["menu"], "")
        want("class", d["class"], "")
        want("caption", d["caption"], CAPTION)
        want("font", (d.get("face"), d.get("points")), ("Times New Roman", 10))
        if extended:
            want("font weight, italic, charset",
                 (d.get("weight"), d.get("italic"), d.get("charset")), (0, 0, 1))
        want("control count", len(d["controls"]), len(controls))
        for i, (got, exp) in enumerate(zip(d["controls"], controls)):
            cls, cid, text, rect, cstyle, cexstyle = got
            ecls, ecid, etext, erect, estyle = exp
            here = "control #%d" % (i + 1)
            want(here + " class", cls, ecls)
            want(here + " id", cid, ecid)
            want(here + " text", text, etext)
            want(here + " rectangle", rect, erect)
            want(here + " style", hex(cstyle), hex(estyle))
            want(here + " extended style", cexstyle, 0)
    return problems, "102 (extended), 130, 131 as designed"


def check_bitmap(res):
    bitmaps = dict(res.get(RT_BITMAP, []))
    if 129 not in bitmaps:
        return ["bitmap 129 missing"], ""
    b = bitmaps[129]
    size, width, height, planes, bits, compression, image, _x, _y, used, _imp = \
        struct.unpack_from("<IiiHHIIiiII", b, 0)
    problems = []
    stride = (width * bits + 31) // 32 * 4
    checks = [("header size", size, 40), ("width", width, 130), ("height", abs(height), 210),
              ("planes", planes, 1), ("bits per pixel", bits, 16),
              ("compression (BI_RGB, 5-5-5)", compression, 0), ("colours used", used, 0),
              ("resource size (no colour table)", len(b), 40 + stride * 210)]
    for what, actual, expected in checks:
        if actual != expected:
            problems.append("%s: %r, expected %r" % (what, actual, expected))
    return problems, "129: %dx%d, %d bpp, compression %d, %d bytes" % (width, height, bits, compression, len(b))


def check_icon(res):
    groups = res.get(RT_GROUP_ICON, [])
    if not groups:
        return ["no icon group"], ""
    problems = []
    first = groups[0][0]
    if first != 128:
        problems.append("first icon group is %r, not 128" % (first,))
    group = dict(groups).get(128)
    if group is None:
        return problems + ["icon group 128 missing"], ""
    icons = dict(res.get(RT_ICON, []))
    reserved, rtype, count = struct.unpack_from("<HHH", group, 0)
    sizes = []
    for i in range(count):
        w, h, colours, _r, _planes, bits, _size, iid = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        image = icons.get(iid)
        if image is None:
            problems.append("icon image %d missing" % iid)
            continue
        _hs, iw, ih, _p, ibits = struct.unpack_from("<IiiHH", image, 0)
        sizes.append((iw, ih // 2, ibits))
        if (w or 256, h or 256) != (iw, ih // 2):
            problems.append("image %d: directory says %dx%d, image is %dx%d" % (iid, w, h, iw, ih // 2))
        if ibits != 4 or colours not in (0, 16):
            problems.append("image %d: %d bits per pixel, %d colours, expected 16 colours" % (iid, ibits, colours))
    if (reserved, rtype) != (0, 1):
        problems.append("not an icon directory")
    if sorted((w, h) for w, h, _ in sizes) != [(16, 16), (32, 32)]:
        problems.append("images %r, expected 32x32 and 16x16" % sizes)
    return problems, "group 128 (first of %d): %s" % (len(groups), ", ".join("%dx%d %dbpp" % s for s in sizes))


def version_node(data, at):
    length, value_length, vtype = struct.unpack_from("<HHH", data, at)
    r = Reader(data, at + 6)
    key = r.wstring()
    r.align()
    value_at = r.at
    size = value_length * 2 if vtype == 1 else value_length
    value = data[value_at:value_at + size]
    r.at = value_at + size
    r.align()
    children = []
    while r.at < at + length:
        child = version_node(data, r.at)
        children.append(child)
        r.at += child["length"]
        r.align()
    return {"length": length, "key": key, "type": vtype, "value": value, "children": children}


def check_version(res):
    blocks = res.get(RT_VERSION, [])
    if len(blocks) != 1:
        return ["%d version blocks, expected 1" % len(blocks)], ""
    root = version_node(blocks[0][1], 0)
    problems = []
    if root["key"] != "VS_VERSION_INFO":
        problems.append("root key %r" % root["key"])
    fixed = struct.unpack_from("<13I", root["value"], 0)
    want = {"signature": (fixed[0], 0xFEEF04BD), "file version": ((fixed[2], fixed[3]), (0x10000, 1)),
            "product version": ((fixed[4], fixed[5]), (0x10000, 1)), "flags mask": (fixed[6], 0x3F),
            "flags": (fixed[7], 0), "OS": (fixed[8], 4), "type": (fixed[9], 1), "subtype": (fixed[10], 0)}
    for what, (actual, expected) in want.items():
        if actual != expected:
            problems.append("%s: %r, expected %r" % (what, actual, expected))
    tables, translation = [], None
    for child in root["children"]:
        if child["key"] == "StringFileInfo":
            tables = child["children"]
        elif child["key"] == "VarFileInfo":
            for var in child["children"]:
                if var["key"] == "Translation":
                    translation = struct.unpack("<%dH" % (len(var["value"]) // 2), var["value"])
    if [t["key"] for t in tables] != ["040904B0"] and [t["key"].upper() for t in tables] != ["040904B0"]:
        problems.append("string tables %r, expected one, 040904B0" % [t["key"] for t in tables])
    strings = {}
    for table in tables[:1]:
        for s in table["children"]:
            strings[s["key"]] = s["value"].decode("utf-16-le").rstrip("\0")
    if strings != VERSION_STRINGS:
        for key in sorted(set(strings) | set(VERSION_STRINGS)):
            if strings.get(key) != VERSION_STRINGS.get(key):
                problems.append("%s: %r, expected %r" % (key, strings.get(key), VERSION_STRINGS.get(key)))
    if translation != (0x0409, 1200):
        problems.append("translation %r, expected (0x0409, 1200)" % (translation,))
    return problems, "1.0.0.1, %d strings, translation 0409/1200" % len(strings)


TRUST_NAMESPACES = ("urn:schemas-microsoft-com:asm.v2", "urn:schemas-microsoft-com:asm.v3")


def manifest_problems(text):
    """What keeps a manifest from being taken on XP, or from asking for the
    administrator: not XML, a namespace declared twice on one element (XP SP2
    without its hotfix restarts on that), trustInfo outside asm.v2/asm.v3, an
    execution level other than requireAdministrator."""
    problems = []
    if isinstance(text, bytes):
        text = text.decode("utf-8-sig", "replace")
    # Declarations as written, element by element: ElementTree folds them away.
    declared = []
    parser = xml.parsers.expat.ParserCreate()

    def start(tag, attrs):
        uris = [v for k, v in attrs.items() if k == "xmlns" or k.startswith("xmlns:")]
        declared.append((tag, uris))

    parser.StartElementHandler = start
    try:
        parser.Parse(text, True)
        root = ET.fromstring(text)
    except (xml.parsers.expat.ExpatError, ET.ParseError) as error:
        return ["not XML: %s" % error]
    for tag, uris in declared:
        for uri in sorted(set(u for u in uris if uris.count(u) > 1)):
            problems.append("<%s> declares %s twice" % (tag, uri))
    trust = [e.tag for e in root.iter() if e.tag.split("}")[-1] == "trustInfo"]
    if len(trust) != 1:
        problems.append("%d trustInfo elements, expected 1" % len(trust))
    for tag in trust:
        namespace = tag[1:].split("}")[0] if tag.startswith("{") else ""
        if namespace not in TRUST_NAMESPACES:
            problems.append("trustInfo in namespace %r, expected asm.v2 or asm.v3" % namespace)
    levels = [e.get("level") for e in root.iter() if e.tag.split("}")[-1] == "requestedExecutionLevel"]
    if levels != ["requireAdministrator"]:
        problems.append("requestedExecutionLevel %r, expected requireAdministrator" % levels)
    return problems


def check_manifest(res):
    manifests = res.get(RT_MANIFEST, [])
    if len(manifests) != 1:
        return ["%d manifests, expected 1" % len(manifests)], ""
    name, text = manifests[0]
    problems = manifest_problems(text)
    return (["manifest %r: %s" % (name, p) for p in problems],
            "manifest %r: trustInfo in asm.v2/v3, requireAdministrator, no namespace declared twice" % (name,))


def check_footprint(pe, stripped_size):
    names = pe.imports()
    problems = ["imports %s, not a system DLL" % n for n in names if n.lower() not in SYSTEM_DLLS]
    if stripped_size is not None and stripped_size >= SIZE_LIMIT:
        problems.append("stripped size %d bytes, limit %d" % (stripped_size, SIZE_LIMIT))
    size = "stripped %d bytes (%.1f KiB)" % (stripped_size, stripped_size / 1024) if stripped_size else "not stripped"
    return problems, "%s; imports %s" % (size, ", ".join(names))


def main():
    data = open(sys.argv[1], "rb").read()
    stripped = len(open(sys.argv[2], "rb").read()) if len(sys.argv) > 2 else None
    pe = Pe(data)
    res = pe.resources()
    failed = False
    groups = [("templates", lambda: check_templates(res)), ("bitmap", lambda: check_bitmap(res)),
              ("icon", lambda: check_icon(res)), ("version", lambda: check_version(res)),
              ("manifest", lambda: check_manifest(res)),
              ("footprint", lambda: check_footprint(pe, stripped))]
    for name, check in groups:
        try:
            problems, summary = check()
        except Exception as error:  # a malformed resource is a failure, not a crash
            problems, summary = ["cannot read: %s" % error], ""
        if problems:
            failed = True
            for p in problems:
                print("FAIL %s: %s" % (name, p))
        else:
            print("ok   %s: %s" % (name, summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
