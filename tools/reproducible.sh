#!/usr/bin/env bash
# reproducible.sh [WORK-DIR]
# Builds QuillmarkSetup.exe twice from scratch, from two copies of this tree
# in folders of different names and lengths (so the source and build folders
# differ), the second with another time zone, locale and umask, and compares
# the two files byte by byte. The first is built as tools/package.sh builds
# it (tools/build-release.sh), with the debug exe kept beside each package,
# which must be the shipped exe once stripped. Prints the size and SHA-256 of
# each, the differing offsets if any, and writes
# WORK-DIR/test-results/reproducible.xml in GoogleTest's shape. Default
# WORK-DIR: build/repro.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/repro}
jobs=${QM_JOBS:-8}
python=/usr/bin/python3   # the system's, which has pefile

mkdir -p "$work"
work=$(cd "$work" && pwd)
copies=("$work/one/src" "$work/second-checkout-of-the-same-commit/QuillmarkSetup")

copy_tree() {   # DEST: the tree without build/ and .git
    rm -rf "$(dirname "$1")"
    mkdir -p "$1"
    tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}

build_copy() {   # DEST LOG: copies the tree and builds the product as the preset says
    copy_tree "$1" &&
        (cd "$1" && cmake --preset win32 && cmake --build --preset win32 -j "$jobs" --target QuillmarkSetup) \
            >"$2" 2>&1
}

failure=""
debug_failure=""
# The first as a package is built: the exe and its debug build, compared.
copy_tree "${copies[0]}" || failure="the first copy failed"
if [ -z "$failure" ]; then
    QM_JOBS=$jobs bash "$root/tools/build-release.sh" "${copies[0]}" "${copies[0]}/build/release" \
        >"$work/one.log" 2>&1
    case $? in
        0) ;;
        3) debug_failure=$(sed -n 's/^build-release.sh: FAIL //p' "$work/one.log" | head -n 1) ;;
        *) failure="the first build failed (see $work/one.log)" ;;
    esac
    sed -n 's/^ok   /ok   /p; /FAIL\|^     0x/p' "$work/one.log"
fi
if [ -z "$failure" ]; then
    (umask 077; export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8
     build_copy "${copies[1]}" "$work/two.log") || failure="the second build failed (see $work/two.log)"
fi

exes=("${copies[0]}/build/release/QuillmarkSetup.exe" "${copies[1]}/build/win32/QuillmarkSetup.exe")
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
# A build that failed proves neither.
[ -z "$failure" ] || [ -n "$debug_failure" ] || debug_failure="not checked: $failure"
testcase() {   # NAME FAILURE
    if [ -n "$2" ]; then
        echo "    <testcase name=\"$1\" classname=\"release.reproducible\" status=\"run\"><failure message=\"$(escape "$2")\"/></testcase>"
    else
        echo "    <testcase name=\"$1\" classname=\"release.reproducible\" status=\"run\"/>"
    fi
}
failures=$(( (${#failure} > 0) + (${#debug_failure} > 0) ))
mkdir -p "$work/test-results"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"2\" failures=\"$failures\" disabled=\"0\" errors=\"0\" name=\"AllTests\">"
    echo "  <testsuite name=\"release\" tests=\"2\" failures=\"$failures\" disabled=\"0\" errors=\"0\">"
    testcase two_folders_give_the_same_exe "$failure"
    testcase the_debug_build_stripped_is_the_exe "$debug_failure"
    echo "  </testsuite>"
    echo "</testsuites>"
} > "$work/test-results/reproducible.xml"

if [ "$failures" -gt 0 ]; then echo "FAIL reproducible"; exit 1; fi
echo "PASS reproducible"
