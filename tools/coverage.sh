#!/usr/bin/env bash
# coverage.sh [--native-only]: line and branch coverage of the product code
# (wizard/, install/, fileutil/, platform/framework/) over the native test
# suite and over the Windows unit tests under Wine, added up. Writes the HTML
# report to build/coverage/index.html and prints the summary, then every
# unrun line and untaken branch that tools/coverage-exceptions.txt does not
# explain. A report, not a gate: it fails only when a build or a test does.
#
# Both builds are unoptimised, with gcov's counters and no sanitizers
# (presets coverage and coverage-win32-tests). The edges a call has only for
# an exception are left out (tools/coverage-lines.py says how). QM_JOBS
# sets how many jobs build and test at once (the cores by default).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${QM_JOBS:-$(nproc 2>/dev/null || echo 2)}
windows=yes
case ${1:-} in
  --native-only) windows=no ;;
  "") ;;
  *) echo "usage: $0 [--native-only]" >&2; exit 2 ;;
esac

bash tools/install-deps.sh --coverage || exit 1

folders=(wizard install fileutil platform/framework)
out=build/coverage
rm -rf "$out"
mkdir -p "$out"
failures=0

# half NAME PRESET GCOV CTEST-JOBS [WRAPPER...]: build, run the tests
# afresh, gather.
half() {
  local name=$1 preset=$2 gcov=$3 ctest_jobs=$4
  shift 4
  local dir=build/$preset
  [ "$preset" = coverage ] && dir=build/coverage-native
  echo "== $name: build"
  if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; }; then
    echo "== $name: the build failed"
    failures=$((failures + 1))
    return
  fi
  find "$dir" -name '*.gcda' -delete
  echo "== $name: tests"
  "$@" ctest --test-dir "$dir" -j "$ctest_jobs" --output-on-failure || {
    echo "== $name: tests failed; the figures below count what ran"
    failures=$((failures + 1))
  }
  python3 tools/coverage-lines.py collect "$gcov" "$dir" . "$out/$name.json" "${folders[@]}" || {
    failures=$((failures + 1))
    return
  }
  echo "== $name alone:"
  # The report itself goes beside the others: gcovr replaces the file it
  # is given, so /dev/null is no place for it (as root it would become a
  # plain file).
  gcovr -r . --add-tracefile "$out/$name.json" --print-summary -o "$out/$name.txt"
}

# The native tests run side by side (gcov locks each counter file); the
# Windows ones one at a time, as nothing says MinGW's gcov locks them.
half native coverage gcov "$jobs"
report=$out/native.json
if [ $windows = yes ]; then
  half windows coverage-win32-tests i686-w64-mingw32-gcov-posix 1 \
    xvfb-run -a -s "-screen 0 1024x768x24"
  if [ -f "$out/windows.json" ] && [ -f "$out/native.json" ]; then
    python3 tools/coverage-lines.py merge "$out/native.json" "$out/windows.json" "$out/both.json" &&
      report=$out/both.json
  fi
fi
[ -f "$report" ] || { echo "coverage.sh: no report made"; exit 1; }

echo "== $(basename "$report" .json):"
gcovr -r . --add-tracefile "$report" --html-details "$out/index.html" --print-summary
echo "HTML: $out/index.html"
# A source file no test program compiles has no line in the report at all.
mapfile -t sources < <(git ls-files -- "${folders[@]/%//*.cpp}")
python3 tools/coverage-lines.py unrun "$report" tools/coverage-exceptions.txt "${sources[@]}"
[ $failures -eq 0 ]
