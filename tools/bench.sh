#!/usr/bin/env bash
# Every benchmark of the file search in one command: builds native-release
# and win32, writes the trees under build/bench/ (once; they are kept), and
# prints each figure with its ratio against a reference measured in the
# same run. Nothing here is a pass or fail; read the figures.
#
#   tools/bench.sh            all of it (about ten minutes)
#   QM_BENCH_RUNS=N           runs per median (default 3)
#   QM_BENCH_NATIVE_BUILD=DIR the native-release build folder (build/native-release)
#   QM_BENCH_WIN32_BUILD=DIR  the win32 build folder (build/win32), its Wine prefix too
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${QM_BENCH_RUNS:-3}
native_build=${QM_BENCH_NATIVE_BUILD:-$root/build/native-release}
win32_build=${QM_BENCH_WIN32_BUILD:-$root/build/win32}
jobs=$(nproc 2>/dev/null || echo 2)
bench=$root/build/bench
drive=$bench/drive

echo "== building native-release and win32"
cmake --preset native-release -B "$native_build" >/dev/null
cmake --build "$native_build" -j "$jobs" --target bench_search make_tree >/dev/null
cmake --preset win32 -B "$win32_build" >/dev/null
cmake --build "$win32_build" -j "$jobs" --target bench_search >/dev/null
native=$native_build/tools/bench
win32=$win32_build/tools/bench

make_once() { # kind folder [number]
  if [ ! -f "$2.done" ]; then
    rm -rf "$2"
    "$native/make_tree" "$@"
    touch "$2.done"
  fi
}

echo "== trees"
mkdir -p "$drive"
make_once walk "$drive/walk1" 1
make_once walk "$drive/walk4" 4
make_once text "$drive/text" 240
# The Windows build walks the same tree inside its Wine prefix's drive C:.
"$root/tools/wine-run.sh" "$win32/bench_search.exe" >/dev/null 2>&1 || true
wine_c=$win32_build/wine-prefix/drive_c
[ -d "$wine_c" ] || { echo "no Wine prefix at $wine_c" >&2; exit 1; }
make_once walk "$wine_c/TREE" 1

export QUILLMARK_DRIVE_C=$drive

echo "== 1, 2. the AutoCAD search, native (stand-in), $runs runs each"
"$native/bench_search" walk 'C:\walk1' --runs "$runs" \
  --external "find -iname=find '$drive/walk1' -iname acad.exe >/dev/null"

echo "== responsiveness, native"
"$native/bench_search" gaps 'C:\walk1' --runs "$runs"

echo "== 3. content test, native, default locale (LANG=${LANG:-unset}) and LC_ALL=C"
text_bytes=$(du -sb "$drive/text" | cut -f1)
"$native/bench_search" text 'C:\text' quillmark-needle "$text_bytes" --runs "$runs" \
  --external "grep -rlFi (default locale)=grep -rlFi quillmark-needle '$drive/text' >/dev/null" \
  --external "grep -rlFi (C locale)=LC_ALL=C grep -rlFi quillmark-needle '$drive/text' >/dev/null"

echo "== 4. memory, native"
m1=$("$native/bench_search" memory 'C:\walk1')
m4=$("$native/bench_search" memory 'C:\walk4')
echo "$m1"
echo "$m4"
peak() { sed -n 's/.*peak \([0-9]*\) KiB.*/\1/p'; }
growth() { sed -n 's/.*growth \([0-9]*\) KiB.*/\1/p'; }
awk -v a="$(echo "$m1" | peak)" -v b="$(echo "$m4" | peak)" \
    -v c="$(echo "$m1" | growth)" -v d="$(echo "$m4" | growth)" \
    'BEGIN { printf "memory: peak 4x tree / 1x tree = %.3f, walk growth %d KiB vs %d KiB (target: within 10%%)\n", b / a, d, c }'

echo "== 1, 2. the AutoCAD search, Windows build under Wine, $runs runs each"
"$root/tools/wine-run.sh" "$win32/bench_search.exe" walk 'C:\TREE' --runs "$runs" \
  --external 'dir /s /b=dir /s /b C:\TREE\acad.exe > NUL' \
  --external 'cmd start-up alone=rem'
