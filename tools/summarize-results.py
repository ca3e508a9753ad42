#!/usr/bin/env python3
"""Adds up the test results of every phase into one "N passed, N failed" line.

Each folder may hold GoogleTest XML files (one per test program) and
ctest-junit.xml, ctest's own view. A test program counts by its own cases;
one that left no XML of its own (it crashed, or is not a GoogleTest
program) counts as one case with ctest's verdict.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET


def gtest_counts(path):
    root = ET.parse(path).getroot()
    suites = [root] if root.tag == "testsuites" else [root]
    tests = sum(int(s.get("tests", 0)) for s in suites)
    failed = sum(int(s.get("failures", 0)) + int(s.get("errors", 0)) for s in suites)
    skipped = sum(int(s.get("disabled", 0)) + int(s.get("skipped", 0)) for s in suites)
    return tests - skipped, failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--extra-failures", type=int, default=0)
    parser.add_argument("folders", nargs="*")
    args = parser.parse_args()
    passed = failed = 0
    for folder in args.folders:
        if not os.path.isdir(folder):
            continue
        own = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".xml") and name != "ctest-junit.xml":
                try:
                    total, bad = gtest_counts(os.path.join(folder, name))
                except ET.ParseError:
                    total, bad = 1, 1
                own[name[:-4]] = (total, bad)
                passed += total - bad
                failed += bad
        junit = os.path.join(folder, "ctest-junit.xml")
        if os.path.exists(junit):
            for case in ET.parse(junit).getroot().iter("testcase"):
                name = case.get("name")
                status = case.get("status", "run")
                bad_case = case.find("failure") is not None or case.find("error") is not None
                if name in own:
                    total, bad = own[name]
                    # The program ran its cases but still failed (a leak
                    # report at exit, say): that is one more failure.
                    if bad_case and bad == 0:
                        failed += 1
                    continue
                if status == "notrun" and not bad_case:
                    continue
                if bad_case:
                    failed += 1
                else:
                    passed += 1
    failed += args.extra_failures
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
