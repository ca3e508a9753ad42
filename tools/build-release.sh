#!/usr/bin/env bash
# build-release.sh SOURCE-DIR OUT-DIR
# Builds QuillmarkSetup.exe from SOURCE-DIR in fresh folders under OUT-DIR,
# as tools/package.sh ships it and tools/reproducible.sh checks it:
#   OUT-DIR/QuillmarkSetup.exe        as the win32 preset builds it: what ships
#   OUT-DIR/QuillmarkSetup.debug.exe  the same build, not stripped and with
#                                     debug information, for addr2line
#   OUT-DIR/toolchain.txt             every program of the toolchain, with
#                                     its Debian package and version
# and checks that the second, stripped as the linker strips, is the first
# byte for byte: the debug exe describes exactly the code that ships.
# Build logs: OUT-DIR/build.log, OUT-DIR/build-debug.log. QM_JOBS: parallel
# jobs (default: the number of processors). Exits 1 when a build fails, 3
# when the two builds do not match.
set -uo pipefail

die() { echo "build-release.sh: $*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: build-release.sh SOURCE-DIR OUT-DIR"
src=$(cd "$1" 2>/dev/null && pwd) || die "no source folder: $1"
mkdir -p "$2" || die "cannot make $2"
out=$(cd "$2" && pwd)
jobs=${QM_JOBS:-$(nproc 2>/dev/null || echo 2)}
python=/usr/bin/python3   # the system's, which has pefile
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$src/CMakePresets.json" ] || die "no CMakePresets.json in $src"

show_log() {   # LOG: the end of a failed build, then fail
    echo "build-release.sh: the build failed; the end of its log:" >&2
    tail -n 25 "$1" | sed 's/^/  /' >&2
    exit 1
}

cache_value() {   # BUILD NAME
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" | head -n 1
}

product=$out/build
rm -rf "$product" "$out/build-debug"
(cd "$src" && cmake --preset win32 -B "$product" && cmake --build "$product" -j "$jobs" --target QuillmarkSetup) \
    >"$out/build.log" 2>&1 || show_log "$out/build.log"
cp "$product/QuillmarkSetup.exe" "$out/QuillmarkSetup.exe"

# The project links every configuration but Debug with -s. The debug exe is
# therefore a Debug build whose flags are the shipped configuration's own
# with -g added: GCC's code does not depend on -g, so only the symbols and
# debug sections differ, which the check below proves for each build.
config=$(cache_value "$product" CMAKE_BUILD_TYPE)
config=${config^^}
flags=()
for var in CMAKE_C_FLAGS CMAKE_CXX_FLAGS; do
    flags+=("-D${var}_DEBUG=$(cache_value "$product" "${var}_$config") -g")
done
for var in CMAKE_RC_FLAGS CMAKE_EXE_LINKER_FLAGS; do
    flags+=("-D${var}_DEBUG=$(cache_value "$product" "${var}_$config")")
done
(cd "$src" && cmake --preset win32 -B "$out/build-debug" -DCMAKE_BUILD_TYPE=Debug "${flags[@]}" &&
    cmake --build "$out/build-debug" -j "$jobs" --target QuillmarkSetup) \
    >"$out/build-debug.log" 2>&1 || show_log "$out/build-debug.log"
cp "$out/build-debug/QuillmarkSetup.exe" "$out/QuillmarkSetup.debug.exe"

# ld -s writes no string table, so section names longer than 8 bytes are cut
# to 8, and --no-insert-timestamp leaves the header's time at 0; objcopy
# keeps long names and writes the clock unless SOURCE_DATE_EPOCH says 0.
objcopy=$(cache_value "$product" CMAKE_OBJCOPY)
renames=()
while read -r name; do
    [ ${#name} -gt 8 ] && [[ $name != .debug* ]] && renames+=(--rename-section "$name=${name:0:8}")
done < <("${objcopy%objcopy}objdump" -h "$out/QuillmarkSetup.debug.exe" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
rm -f "$out/debug-stripped.exe"
SOURCE_DATE_EPOCH=0 "$objcopy" --strip-all "${renames[@]}" "$out/QuillmarkSetup.debug.exe" "$out/debug-stripped.exe" ||
    die "objcopy could not strip the debug exe"
if ! cmp -s "$out/debug-stripped.exe" "$out/QuillmarkSetup.exe"; then
    "$python" "$here/pe_repro.py" compare "$out/debug-stripped.exe" "$out/QuillmarkSetup.exe" >&2
    echo "build-release.sh: FAIL the debug build, stripped, is not the exe that ships: its addresses would not match" >&2
    exit 3
fi
rm -f "$out/debug-stripped.exe"
echo "ok   the debug build, stripped, is the exe: $(sha256sum < "$out/QuillmarkSetup.exe" | cut -d' ' -f1)"

# What built it: each program or file, its Debian package and version.
compiler() {   # LANG: from the toolchain file, which CMake records per language
    sed -n "s/^set(CMAKE_$1_COMPILER \"\(.*\)\")\$/\1/p" "$product"/CMakeFiles/*/"CMake$1Compiler.cmake" | head -n 1
}
cxx=$(compiler CXX)
cc=$(compiler C)
describe() {   # WHAT FILE
    local file=$2 package version="" first
    [[ $file == */* ]] || file=$(command -v "$file" || echo "$file")
    file=$(readlink -f "$file" 2>/dev/null || echo "$file")
    package=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$package" ] && version=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null)
    first=""
    [ -x "$file" ] && [[ $file != *.a ]] && first=$("$file" --version 2>/dev/null | head -n 1)
    printf '%-28s %-28s %-24s %s\n' "$1" "${package:-(no Debian package)}" "${version:--}" "$file"
    [ -z "$first" ] || printf '%-28s   %s\n' "" "$first"
}
{
    echo "QuillmarkSetup.exe $(sha256sum < "$out/QuillmarkSetup.exe" | cut -d' ' -f1), built on $(. /etc/os-release 2>/dev/null && echo "$PRETTY_NAME")"
    echo "configuration: $(cache_value "$product" CMAKE_BUILD_TYPE); debug exe: the same flags plus -g, not stripped"
    echo
    printf '%-28s %-28s %-24s %s\n' "part" "Debian package" "version" "file"
    describe "C++ compiler" "$cxx"
    describe "C++ compiler proper" "$("$cxx" -print-prog-name=cc1plus)"
    describe "C compiler" "$cc"
    describe "assembler" "$("$cxx" -print-prog-name=as)"
    describe "linker" "$("$cxx" -print-prog-name=ld)"
    describe "resource compiler" "$(compiler RC)"
    describe "C++ runtime (static)" "$("$cxx" -print-file-name=libstdc++.a)"
    describe "compiler runtime (static)" "$("$cxx" -print-libgcc-file-name)"
    describe "C runtime, import libraries" "$("$cxx" -print-file-name=libmsvcrt.a)"
    describe "Windows headers" "$(echo '#include <windows.h>' | "$cxx" -x c++ -M - 2>/dev/null |
        tr ' ' '\n' | grep -m 1 '/windows\.h$')"
    describe "objcopy (the strip check)" "$objcopy"
    describe "CMake" "$(command -v cmake)"
    describe "Ninja" "$(cache_value "$product" CMAKE_MAKE_PROGRAM)"
} >"$out/toolchain.txt"
