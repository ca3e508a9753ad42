#!/usr/bin/env bash
# wine-run.sh EXE [ARGS...]: the build's CMAKE_CROSSCOMPILING_EMULATOR. Runs
# EXE under Wine in the prefix of the build EXE belongs to (its nearest
# ancestor folder holding CMakeCache.txt), making that prefix on first use,
# and exits with EXE's exit code. QM_WINE_PREFIX names another prefix
# instead (ctest gives each test its own). ~/.wine and the real home stay
# untouched: WINEPREFIX and HOME both point into the build.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 EXE [ARGS...]" >&2
  exit 2
fi
exe=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

find_build() { # folder
  local d=$1
  while [ -n "$d" ] && [ "$d" != / ]; do
    if [ -f "$d/CMakeCache.txt" ]; then
      echo "$d"
      return 0
    fi
    d=$(dirname "$d")
  done
  return 1
}

exe_dir=$(cd "$(dirname "$exe")" 2>/dev/null && pwd) || {
  echo "wine-run.sh: no such program: $exe" >&2
  exit 2
}
build=$(find_build "$exe_dir") || build=$(find_build "$PWD") || {
  echo "wine-run.sh: $exe lies in no CMake build folder" >&2
  exit 2
}

export WINEPREFIX=${QM_WINE_PREFIX:-$build/wine-prefix}
export HOME=$build/wine-home
export QM_WINE_HOME=$HOME
export WINEDEBUG=${QM_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"

"$here/wine-prefix.sh" "$WINEPREFIX" || {
  echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX" >&2
  exit 2
}

wine "$exe" "$@"
