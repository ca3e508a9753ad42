#!/usr/bin/env bash
# wine-copy.sh SOURCE DIR: make DIR a copy of the ready Wine prefix SOURCE
# (one tools/wine-prefix.sh made) that costs a few megabytes and a fraction
# of a second instead of a gigabyte and a boot.
#
# The modules and code page tables wineboot put under drive_c (*.dll,
# *.exe, *.nls, ...; nearly all of the bytes) are hard links to SOURCE's:
# Wine only reads them. Everything else is a file of DIR's own, above all
# the registry (*.reg), which the wineserver rewrites in place, and the
# .ini files, which Wine's profile calls rewrite in place too. A write
# through a hard link would change SOURCE and every other copy;
# `wine-prefix.sh --check` notices it.
#
# On another file system than SOURCE, or where Linux lets no hard link be
# made (only the owner of a file may link it), everything is copied. Copies are reflinks where the file system has them.
# DIR is replaced, and is either absent or whole.
set -euo pipefail

if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 SOURCE-PREFIX DIR" >&2
  exit 2
fi
marker=.quillmark-prefix
src=$(cd "$1" 2>/dev/null && pwd) && [ -f "$src/$marker" ] || {
  echo "wine-copy.sh: $1 is not a prefix made by wine-prefix.sh" >&2
  exit 1
}
mkdir -p "$(dirname "$2")"
dir=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
[ "$dir" != "$src" ] || { echo "wine-copy.sh: $2 is the source itself" >&2; exit 2; }

# Shared with other copies; a rebuild or a discard of SOURCE waits for it.
exec 8>>"$src.lock"
flock -s 8

# The files that stay hard links: what wineboot installed from Wine's own
# modules, which Wine only reads.
linked=(-path './drive_c/*' \(
  -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.ocx'
  -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.tlb' -o -iname '*.nls'
  -o -iname '*.ds' -o -iname '*.vxd' -o -iname '*.com' -o -iname '*.msstyles' \))

# Everything but the links is the caller's, whoever made SOURCE: Wine
# refuses a prefix its user does not own. The attributes Wine keeps in
# extended attributes go along.
keep=--preserve=mode,timestamps,xattr,links
work=$dir.new.$$
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
if cp -dRl "$keep" "$src" "$work" 2>/dev/null; then
  # --remove-destination drops the link first, so SOURCE's file is never
  # opened for writing.
  (cd "$src" && find . -type f ! \( "${linked[@]}" \) -print0 |
    xargs -0 -r cp -dR "$keep" --reflink=auto --remove-destination --parents -t "$work")
else
  rm -rf "$work"
  cp -dR "$keep" --reflink=auto "$src" "$work"
fi
# Debian's Wine notes there the temporary folder of the wineserver that ran
# in SOURCE: the server of whoever made it, which another user cannot reach.
rm -f "$work/wineserver"
trap - EXIT
rm -rf "$dir"
mv "$work" "$dir"
