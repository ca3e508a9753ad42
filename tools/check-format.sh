#!/usr/bin/env bash
# check-format.sh [--fix]: every tracked C and C++ file of the project
# (git ls-files) against .clang-format. Lists the files that differ and
# exits non-zero; with --fix rewrites them instead.
#
# Written for clang-format 14, Debian 12's: other major versions format
# the same .clang-format differently, so they are refused with a message
# rather than reporting every file. QM_CLANG_FORMAT names the program;
# without it clang-format-14 is taken if present, else clang-format.
set -uo pipefail
cd "$(dirname "$0")/.."
wanted_major=14

if [ -n "${QM_CLANG_FORMAT:-}" ]; then
  tool=$QM_CLANG_FORMAT
elif command -v "clang-format-$wanted_major" >/dev/null; then
  tool=clang-format-$wanted_major
else
  tool=clang-format
fi
if ! command -v "$tool" >/dev/null; then
  echo "check-format.sh: $tool not found; it needs clang-format $wanted_major (tools/install-deps.sh installs it)" >&2
  exit 2
fi
version=$("$tool" --version 2>/dev/null | head -n 1)
if [[ $version =~ version\ ([0-9]+)\.[0-9] ]]; then
  major=${BASH_REMATCH[1]}
else
  echo "check-format.sh: cannot tell which clang-format $tool is (it says: ${version:-nothing});" \
    "the check needs clang-format $wanted_major" >&2
  exit 2
fi
if [ "$major" != "$wanted_major" ]; then
  echo "check-format.sh: the sources are formatted by clang-format $wanted_major, but $tool is" \
    "clang-format $major (\"$version\"), which formats them differently." >&2
  echo "Install clang-format-$wanted_major and run again, or set QM_CLANG_FORMAT to it." >&2
  exit 2
fi

# The tree's own repository, not one that merely holds the folder.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  mapfile -t listed < <(git ls-files -- '*.c' '*.cpp' '*.h')
  # A tracked file deleted in the working tree has nothing to check.
  files=()
  for f in "${listed[@]}"; do [ -f "$f" ] && files+=("$f"); done
else
  # A tree without git (an unpacked source archive): every such file.
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: no C or C++ files to check" >&2
  exit 2
fi
if [ "${1:-}" = --fix ]; then
  "$tool" -i "${files[@]}"
  exit $?
fi
differ=()
for f in "${files[@]}"; do
  "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "run tools/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format.sh: ${#files[@]} files as .clang-format says (clang-format $major)"
