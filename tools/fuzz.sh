#!/usr/bin/env bash
# Builds the libFuzzer programs (preset fuzz) and runs each from a scratch
# copy of its committed seeds (build/fuzz/fuzz-work, kept only after a
# crash), so the committed corpus never changes.
#   tools/fuzz.sh [SECONDS]   every target for SECONDS each (default 30)
#   tools/fuzz.sh --long      as long as it takes: at least 10 million runs
#                             of the path parts target, the others 10 minutes
# Prints per target the runs done and any crash; exits non-zero on a crash.
# With QM_FUZZ_RESULTS set, writes one result XML per target there.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

long=0
seconds=30
case "${1:-}" in
  --long) long=1 ;;
  "") ;;
  *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS | --long]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

build=build/fuzz
mkdir -p "$build"
# Two runs at once must not build the same folder together.
(
  flock 9
  cmake --preset fuzz >/dev/null && cmake --build "$build" --target fuzz_targets
) 9>"$build/.fuzz-build.lock" || exit 1

results=${QM_FUZZ_RESULTS:-}
scratch=$build/fuzz-work
status=0

write_result() { # target failed runs seconds message
  [ -n "$results" ] || return 0
  mkdir -p "$results"
  local body=""
  [ "$2" -ne 0 ] && body="<failure message=\"$5\"/>"
  cat >"$results/$1.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" failures="$2" errors="0" disabled="0" name="fuzz">
  <testsuite name="fuzz" tests="1" failures="$2" errors="0" disabled="0">
    <testcase name="$1" classname="fuzz" time="$4">$body</testcase>
  </testsuite>
</testsuites>
XML
}

shopt -s nullglob
sources=(tests/fuzz/*_fuzz.cpp)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 1
fi
for source in "${sources[@]}"; do
  target=$(basename "$source" .cpp)
  stem=$(echo "${target%_fuzz}" | tr '[:upper:]' '[:lower:]')
  exe=$build/tests/fuzz/$target
  seeds=tests/fuzz/corpus/$stem
  # A folder of this run's own, so runs at the same time do not share one.
  mkdir -p "$scratch"
  work=$(mktemp -d "$scratch/$stem.XXXXXX") || exit 1
  mkdir -p "$work/corpus" "$work/artifacts"
  [ -d "$seeds" ] && cp -R "$seeds/." "$work/corpus/"

  limit=(-max_total_time="$seconds")
  if [ $long -eq 1 ]; then
    if [ "$stem" = pathparts ]; then
      limit=(-runs=10000000)
    else
      limit=(-max_total_time=600)
    fi
  fi
  log=$work/fuzz.log
  echo "== $target ${limit[*]}"
  start=$(date +%s)
  "$exe" "$work/corpus" "${limit[@]}" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" >"$log" 2>&1
  rc=$?
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  crashes=("$work"/artifacts/*)
  if [ $rc -ne 0 ] || [ ${#crashes[@]} -gt 0 ]; then
    echo "$target: CRASH after $runs runs in ${elapsed}s (exit $rc)"
    grep -E "check failed|ERROR: |SUMMARY: " "$log" | head -5
    for crash in "${crashes[@]}"; do echo "   input: $crash"; done
    echo "   log: $log"
    write_result "$target" 1 "$runs" "$elapsed" "crash after $runs runs"
    status=1
  else
    echo "$target: $runs runs in ${elapsed}s, no crash"
    write_result "$target" 0 "$runs" "$elapsed" ""
    rm -rf "$work"
  fi
done
exit $status
