#!/usr/bin/env python3
"""The manifest rules of check_resources.py, on manifests that break each of
them and on the product's own source manifest. Exits non-zero on a miss."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_resources import manifest_problems  # noqa: E402

HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
TRUST = ('<trustInfo xmlns="urn:schemas-microsoft-com:asm.{v}"><security><requestedPrivileges>'
         '<requestedExecutionLevel level="{level}" uiAccess="false"/>'
         '</requestedPrivileges></security></trustInfo>')


def assembly(body, extra=""):
    return HEAD + ('<assembly xmlns="urn:schemas-microsoft-com:asm.v1"%s manifestVersion="1.0">%s'
                   '</assembly>' % (extra, body))


# name, manifest, a text the problems must hold (None: no problem at all)
CASES = [
    ("asm.v3 trustInfo", assembly(TRUST.format(v="v3", level="requireAdministrator")), None),
    ("asm.v2 trustInfo", assembly(TRUST.format(v="v2", level="requireAdministrator")), None),
    ("one namespace declared twice",
     assembly(TRUST.format(v="v3", level="requireAdministrator"),
              ' xmlns:asmv1="urn:schemas-microsoft-com:asm.v1"'), "twice"),
    ("trustInfo in asm.v1", assembly(TRUST.format(v="v1", level="requireAdministrator")),
     "namespace"),
    ("asInvoker", assembly(TRUST.format(v="v3", level="asInvoker")), "requireAdministrator"),
    ("no trustInfo", assembly(""), "trustInfo"),
    ("not XML", assembly("<trustInfo>"), "not XML"),
]


def main():
    misses = 0
    for name, text, expected in CASES:
        problems = manifest_problems(text)
        ok = (not problems) if expected is None else any(expected in p for p in problems)
        print("%s %s: %s" % ("ok  " if ok else "MISS", name, "; ".join(problems) or "no problem"))
        misses += not ok
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                          "QuillmarkSetup.manifest")
    problems = manifest_problems(open(source, "rb").read())
    print("%s the product's manifest: %s" % ("MISS" if problems else "ok  ",
                                             "; ".join(problems) or "no problem"))
    misses += bool(problems)
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
