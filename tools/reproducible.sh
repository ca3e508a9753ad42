#!/usr/bin/env bash
# reproducible.sh [WORK-DIR]
# Builds QuillmarkSetup.exe twice from scratch, from two copies of this tree
# in folders of different names and lengths (so the source and build folders
# differ), the second with another time zone, locale and umask, and compares
# the two files byte by byte. Prints the size and SHA-256 of each, the
# differing offsets if any, and writes WORK-DIR/test-results/reproducible.xml
# in GoogleTest's shape. Default WORK-DIR: build/repro.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/repro}
jobs=${QM_JOBS:-8}
python=/usr/bin/python3   # the system's, which has pefile

mkdir -p "$work"
work=$(cd "$work" && pwd)
copies=("$work/one/src" "$work/second-checkout-of-the-same-commit/QuillmarkSetup")

build_copy() {   # DEST LOG: copies the tree (no build/, no .git) and builds the product
    local dest=$1 log=$2
    rm -rf "$(dirname "$dest")"
    mkdir -p "$dest"
    tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$dest" -xf - &&
        (cd "$dest" && cmake --preset win32 && cmake --build --preset win32 -j "$jobs" --target QuillmarkSetup) \
            >"$log" 2>&1
}

failure=""
build_copy "${copies[0]}" "$work/one.log" || failure="the first build failed (see $work/one.log)"
if [ -z "$failure" ]; then
    (umask 077; export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8
     build_copy "${copies[1]}" "$work/two.log") || failure="the second build failed (see $work/two.log)"
fi

exes=("${copies[0]}/build/win32/QuillmarkSetup.exe" "${copies[1]}/build/win32/QuillmarkSetup.exe")
report=""
if [ -z "$failure" ]; then
    for exe in "${exes[@]}"; do
        echo "$(stat -c %s "$exe") bytes  $(sha256sum "$exe" | cut -d' ' -f1)  $exe"
    done
    report=$("$python" "$root/tools/pe_repro.py" compare "${exes[@]}" &&
             "$python" "$root/tools/pe_repro.py" check "${exes[0]}" \
                 --forbid "$(dirname "${copies[0]}")" --forbid "$(dirname "${copies[1]}")" \
                 --forbid "$root")
    status=$?
    echo "$report"
    [ $status -eq 0 ] || failure=$(printf '%s\n' "$report" | grep -m1 '^FAIL' | sed 's/^FAIL //')
    [ $status -eq 0 ] || [ -n "$failure" ] || failure="pe_repro.py failed (exit $status)"
else
    echo "reproducible.sh: $failure" >&2
fi

escape() { printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }
mkdir -p "$work/test-results"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"1\" failures=\"$([ -n "$failure" ] && echo 1 || echo 0)\" disabled=\"0\" errors=\"0\" name=\"AllTests\">"
    echo "  <testsuite name=\"release\" tests=\"1\" failures=\"$([ -n "$failure" ] && echo 1 || echo 0)\" disabled=\"0\" errors=\"0\">"
    if [ -n "$failure" ]; then
        echo "    <testcase name=\"two_folders_give_the_same_exe\" classname=\"release.reproducible\" status=\"run\"><failure message=\"$(escape "$failure")\"/></testcase>"
    else
        echo "    <testcase name=\"two_folders_give_the_same_exe\" classname=\"release.reproducible\" status=\"run\"/>"
    fi
    echo "  </testsuite>"
    echo "</testsuites>"
} > "$work/test-results/reproducible.xml"

if [ -n "$failure" ]; then echo "FAIL reproducible"; exit 1; fi
echo "PASS reproducible"
