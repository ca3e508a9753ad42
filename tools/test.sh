#!/usr/bin/env bash
# Every test of the project, as CI runs it: installs what is missing, builds
# the presets, runs the native suite (ASan+UBSan), the import check of the
# product, the Windows suites and the end-to-end scenarios under Wine and
# Xvfb, the release checks (package, signature, two builds giving one exe),
# and a bounded fuzz run. Ends with
# one line "N passed, N failed" over all of them; exits non-zero on any
# failure.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QM_FUZZ_SECONDS:-30}

bash tools/install-deps.sh || { echo "0 passed, 1 failed"; exit 1; }

phase_failures=0
note_phase() { # name status
  if [ "$2" -ne 0 ]; then
    echo "== $1 failed (exit $2)"
    phase_failures=$((phase_failures + 1))
  fi
}

run_ctest() { # build-dir [wrapper...]
  local dir=$1; shift
  rm -rf "$dir/test-results" && mkdir -p "$dir/test-results"
  "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" \
    --output-junit "$root/$dir/test-results/ctest-junit.xml"
}

echo "== native build"
cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs"
build_native=$?
note_phase "native build" $build_native
if [ $build_native -eq 0 ]; then
  echo "== native tests"
  run_ctest build/native
fi

echo "== win32 build (the product)"
rm -rf build/repro/test-results
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j "$jobs"
build_win32=$?
note_phase "win32 build" $build_win32
if [ $build_win32 -eq 0 ]; then
  echo "== imports of the product"
  /usr/bin/python3 tools/winapi/check_imports.py build/win32/QuillmarkSetup.exe
  echo "== win32 checks and end-to-end scenarios under Wine and Xvfb"
  run_ctest build/win32 xvfb-run -a -s "-screen 0 1024x768x24"
  echo "== reproducible: the product built from two folders, compared byte by byte"
  QM_JOBS=$jobs bash tools/reproducible.sh build/repro
fi

echo "== win32-tests build (the unit tests as Windows programs)"
cmake --preset win32-tests >/dev/null && cmake --build --preset win32-tests -j "$jobs"
build_win32_tests=$?
note_phase "win32-tests build" $build_win32_tests
if [ $build_win32_tests -eq 0 ]; then
  echo "== win32 unit tests under Wine"
  run_ctest build/win32-tests xvfb-run -a -s "-screen 0 1024x768x24"
fi

if [ -x tools/fuzz.sh ]; then
  echo "== fuzzing, ${fuzz_seconds}s per target"
  mkdir -p build/fuzz-results
  rm -f build/fuzz-results/*.xml
  QM_FUZZ_RESULTS=$root/build/fuzz-results bash tools/fuzz.sh "$fuzz_seconds"
  note_phase "fuzzing" $?
fi

python3 tools/summarize-results.py --extra-failures "$phase_failures" \
  build/native/test-results build/win32/test-results build/repro/test-results \
  build/win32-tests/test-results build/fuzz-results
