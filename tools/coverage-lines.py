#!/usr/bin/env python3
"""What tools/coverage.sh asks beyond gcovr's HTML and summary.

  coverage-lines.py collect GCOV BUILD-DIR ROOT OUT.json FOLDER...
  coverage-lines.py merge NATIVE.json WINDOWS.json OUT.json
  coverage-lines.py unrun REPORT.json EXCEPTIONS [SOURCE-FILE...]

collect runs GCOV (the build's own, MinGW's for the Windows build) on every
counter file of BUILD-DIR and writes what it gives for the sources of ROOT's
FOLDERs as a gcovr JSON report. The edges a call has only for an exception
are left out, and so are branches on a line of braces alone. gcov tells an
exception edge by the compiler's own mark, in the counts of each object,
whether or not the line ran there; gcovr's option reads that mark off
gcov's text, which prints it only for lines that ran, so an inline function
that an object holds but never runs would bring its exception edges back.

merge adds the Windows test build's counts (gcovr's JSON, made with MinGW's
gcov) to the native build's. Lines add up. Branches add up where both
compilers split a line alike; where they do not, the line's branches are
those of the build that ran it (the native one when both did): the 32-bit
compiler gives calls an exception edge of their own, which gcov marks as
such only once the line has run, so a line neither build ran keeps the
native build's branches. Functions are the native build's (the other
compiler names some with other integer types), with the Windows counts
added where file, line and name agree.

unrun lists every product line no test ran and every branch no test took,
except those the exceptions file explains, then every entry of the file
that explains nothing, and every SOURCE-FILE the report does not hold
(compiled into no test program). An entry is one line
"FILE | TEXT | WHAT | WHY". TEXT is the source line as written, without its
indentation; it must be the text of exactly one line of FILE, or end in
" #N" for the Nth of the lines that read so, counted from the top. WHAT is
"line" (the line is not run), or "branch" and the numbers of the branches
not taken, as this report numbers them; "*" and "file" stand for the whole
file. An entry explains only what it names: a line entry nothing once the
line runs, a branch entry nothing once one of its branches is taken or its
line is not run, a file entry nothing once a line of the file runs; each
of those is listed, as is an entry whose line cannot be found. Exits 0; the
lists are the report.
"""

import json
import os
import re
import subprocess
import sys

COMMENT = re.compile(r"//.*$|/\*.*?\*/")


def has_branch_code(text):
    """False for a line of braces alone, as gcovr judges it."""
    return COMMENT.sub("", text).replace(" ", "").strip() not in ("", "{", "}", "{}")


def gcov_reports(gcov, build):
    build = os.path.abspath(build)
    for folder, _, names in os.walk(build):
        for name in sorted(names):
            if name.endswith(".gcda"):
                out = subprocess.run([gcov, "-b", "-j", "-t", os.path.join(folder, name)],
                                     capture_output=True, text=True, cwd=build, check=True).stdout
                for line in out.splitlines():
                    if line.startswith("{"):
                        yield json.loads(line)


def collect(gcov, build, root, out_path, folders):
    root = os.path.realpath(root)
    prefixes = tuple(f.rstrip("/") + "/" for f in folders)
    lines = {}  # (file, line) -> [count, [[count, fallthrough, throw], ...]]
    functions = {}  # (file, name) -> [line, count]
    for report in gcov_reports(gcov, build):
        here = report.get("current_working_directory", build)
        for f in report["files"]:
            path = os.path.relpath(os.path.realpath(os.path.join(here, f["file"])), root)
            if not path.startswith(prefixes):
                continue
            for fn in f["functions"]:
                entry = functions.setdefault((path, fn["demangled_name"]), [fn["start_line"], 0])
                entry[1] += fn["execution_count"]
            # Every copy of a line (one per object holding it, one per
            # template instance) adds to its count and, branch by branch,
            # to its branches, as gcovr adds them.
            for line in f["lines"]:
                # Reached only by an exception's clean-up (gcov's "====="):
                # no statement of the source, and gcovr leaves it out too.
                if line["count"] == 0 and not line.get("unexecuted_block", True):
                    continue
                entry = lines.setdefault((path, line["line_number"]), [0, []])
                entry[0] += line["count"]
                for i, b in enumerate(line["branches"]):
                    if i == len(entry[1]):
                        entry[1].append([0, False, False])
                    entry[1][i][0] += b["count"]
                    entry[1][i][1] |= b["fallthrough"]
                    entry[1][i][2] |= b["throw"]
    texts = {}
    files = {}
    for (path, number), (count, branches) in sorted(lines.items()):
        if path not in texts:
            with open(os.path.join(root, path), encoding="latin-1") as fh:
                texts[path] = fh.read().splitlines()
        text = texts[path][number - 1] if number <= len(texts[path]) else ""
        kept = [{"count": c, "fallthrough": ft, "throw": False} for c, ft, th in branches
                if not th and has_branch_code(text)]
        files.setdefault(path, {"file": path, "lines": [], "functions": []})["lines"].append({
            "line_number": number, "count": count, "branches": kept,
            "gcovr/noncode": False, "gcovr/excluded": False})
    for (path, name), (number, count) in sorted(functions.items()):
        if path in files:
            files[path]["functions"].append({"name": name, "lineno": number,
                                             "execution_count": count})
    with open(out_path, "w") as fh:
        json.dump({"gcovr/format_version": "0.3",
                   "files": [files[p] for p in sorted(files)]}, fh)
    return 0


def code_lines(report):
    """{(file, line): line record} of the lines gcov counts as code."""
    out = {}
    for f in report["files"]:
        for line in f["lines"]:
            if not line.get("gcovr/noncode") and not line.get("gcovr/excluded"):
                out[(f["file"], line["line_number"])] = line
    return out


def merge_line(native, windows):
    merged = dict(native)
    merged["count"] = native["count"] + windows["count"]
    a, b = native["branches"], windows["branches"]
    if len(a) == len(b):
        merged["branches"] = [dict(x, count=x["count"] + y["count"]) for x, y in zip(a, b)]
    elif windows["count"] > 0 and native["count"] == 0:
        merged["branches"] = b
    return merged


def merge(native_path, windows_path, out_path):
    with open(native_path) as fh:
        native = json.load(fh)
    with open(windows_path) as fh:
        windows = json.load(fh)
    theirs = {f["file"]: f for f in windows["files"]}
    files = []
    for f in native["files"]:
        other = theirs.pop(f["file"], None)
        if other is None:
            files.append(f)
            continue
        other_lines = {line["line_number"]: line for line in other["lines"]}
        lines = []
        for line in f["lines"]:
            o = other_lines.pop(line["line_number"], None)
            if o is None or o.get("gcovr/noncode"):
                lines.append(line)
            elif line.get("gcovr/noncode"):
                lines.append(o)
            else:
                lines.append(merge_line(line, o))
        lines.extend(other_lines.values())
        lines.sort(key=lambda line: line["line_number"])
        counts = {(fn["lineno"], fn["name"]): fn["execution_count"] for fn in other["functions"]}
        functions = [
            dict(fn, execution_count=fn["execution_count"] + counts.get((fn["lineno"], fn["name"]), 0))
            for fn in f["functions"]
        ]
        files.append(dict(f, lines=lines, functions=functions))
    files.extend(theirs.values())
    files.sort(key=lambda f: f["file"])
    with open(out_path, "w") as fh:
        json.dump(dict(native, files=files), fh)
    return 0


ORDINAL = re.compile(r"^(.*) #(\d+)$")
WHAT = re.compile(r"^(file|line|branch(?: \d+)+)$")


def read_exceptions(path):
    entries = []
    with open(path) as fh:
        for number, raw in enumerate(fh, 1):
            text = raw.strip()
            if not text or text.startswith("#"):
                continue
            # The source text may hold " | " itself: the file ends at the
            # first, the reason starts after the last, what is explained
            # stands before it.
            parts = text.split(" | ")
            if len(parts) < 4:
                sys.exit(f"{path}:{number}: not FILE | TEXT | WHAT | WHY")
            entry = {"where": f"{path}:{number}", "file": parts[0].strip(),
                     "text": " | ".join(parts[1:-2]).strip(), "what": parts[-2].strip(),
                     "why": parts[-1].strip(), "used": False, "stale": None}
            m = WHAT.match(entry["what"])
            if not all((entry["file"], entry["text"], entry["why"])) or not m:
                sys.exit(f"{path}:{number}: not FILE | TEXT | WHAT | WHY, WHAT being "
                         f"file, line or branch N...")
            if (entry["text"] == "*") != (entry["what"] == "file"):
                sys.exit(f"{path}:{number}: the whole file is TEXT * with WHAT file")
            entry["branches"] = ({int(n) for n in entry["what"].split()[1:]}
                                 if entry["what"].startswith("branch") else set())
            entries.append(entry)
    return entries


def anchor(entry, lines):
    """The line number an entry names in its file's lines, or None (and why)."""
    text, nth = entry["text"], 0
    m = ORDINAL.match(text)
    if m:
        text, nth = m.group(1), int(m.group(2))
    found = [i + 1 for i, line in enumerate(lines) if line.strip() == text]
    if not found:
        return None, "no line of the file reads so any more"
    if nth == 0 and len(found) > 1:
        return None, f"{len(found)} lines read so: add #N for the Nth"
    if nth > len(found):
        return None, f"only {len(found)} lines read so"
    return found[max(nth, 1) - 1], None


def unrun(report_path, exceptions_path, sources):
    with open(report_path) as fh:
        report = json.load(fh)
    entries = read_exceptions(exceptions_path)
    texts = {}

    def source(path):
        if path not in texts:
            try:
                with open(path, encoding="latin-1") as fh:
                    texts[path] = fh.read().splitlines()
            except OSError:
                texts[path] = []
        return texts[path]

    # Each entry names one line (or its whole file).
    by_line = {}
    whole = {}
    for e in entries:
        if e["what"] == "file":
            whole[e["file"]] = e
            continue
        number, problem = anchor(e, source(e["file"]))
        if problem:
            e["stale"] = problem
        else:
            e["line"] = number
            by_line.setdefault((e["file"], number), []).append(e)

    shown = []
    ran_files = set()
    for (path, number), line in sorted(code_lines(report).items()):
        here = by_line.get((path, number), [])
        missed = {i for i, b in enumerate(line["branches"]) if b["count"] == 0}
        if line["count"] > 0:
            ran_files.add(path)
        for e in here:
            if e["what"] == "line":
                if line["count"] > 0:
                    e["stale"] = "the line runs now"
                else:
                    e["used"] = True
            elif line["count"] == 0:
                e["stale"] = "the line is not run at all"
            elif e["branches"] - set(range(len(line["branches"]))):
                e["stale"] = f"the line has {len(line['branches'])} branches"
            elif e["branches"] - missed:
                taken = ", ".join(str(i) for i in sorted(e["branches"] - missed))
                e["stale"] = f"branch {taken} is taken now"
            else:
                e["used"] = True
        text = source(path)[number - 1].strip() if 0 < number <= len(source(path)) else ""
        if line["count"] == 0:
            if path in whole or any(e["what"] == "line" for e in here):
                continue
            shown.append(f"{path}:{number}: line not run: {text}")
        elif missed:
            named = set().union(*(e["branches"] for e in here)) if here else set()
            left = sorted(missed - named)
            if left:
                shown.append(f"{path}:{number}: branch {', '.join(str(i) for i in left)} of "
                             f"{len(line['branches'])} not taken: {text}")

    for path, e in whole.items():
        if path in ran_files:
            e["stale"] = "lines of the file run now"
        else:
            e["used"] = True
    reported = {f["file"] for f in report["files"]}
    absent = [path for path in sources if path not in reported and path not in whole]

    print(f"coverage: {len(shown)} unrun product lines and branches no exception explains")
    for s in shown:
        print(f"  {s}")
    if absent:
        print(f"coverage: {len(absent)} product files in no test program:")
        for path in absent:
            print(f"  {path}")
    stale = [e for e in entries if e["stale"] or not e["used"]]
    if stale:
        print(f"coverage: {len(stale)} exceptions that explain nothing any more:")
        for e in stale:
            where = f"{e['file']}:{e['line']}" if "line" in e else e["file"]
            print(f"  {e['where']}: {where} | {e['text']} | {e['what']}: "
                  f"{e['stale'] or 'no such line in the report'}")
    return 0


def main(argv):
    if len(argv) >= 7 and argv[1] == "collect":
        return collect(argv[2], argv[3], argv[4], argv[5], argv[6:])
    if len(argv) == 5 and argv[1] == "merge":
        return merge(argv[2], argv[3], argv[4])
    if len(argv) >= 4 and argv[1] == "unrun":
        return unrun(argv[2], argv[3], argv[4:])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
