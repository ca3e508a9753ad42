#!/usr/bin/env bash
# check-format.sh [--fix]: every C and C++ file of the project against
# .clang-format. Lists the files that differ and exits non-zero; with --fix
# rewrites them instead.
set -uo pipefail
cd "$(dirname "$0")/.."
tool=${QM_CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null; then
  echo "check-format.sh: $tool not found (tools/install-deps.sh installs it)" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = --fix ]; then
  "$tool" -i "${files[@]}"
  exit $?
fi
differ=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "run tools/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format.sh: ${#files[@]} files as .clang-format says"
