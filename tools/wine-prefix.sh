#!/usr/bin/env bash
# wine-prefix.sh DIR: make DIR a ready win64 Wine prefix for the tests, or
# do nothing when it already is one. The prefix is built beside DIR and
# moved into place when complete, so DIR is either absent or ready; copies
# of it (cp -a) serve as per-scenario prefixes.
#
# What "ready" means: no Mono or Gecko, no menu entries; the user folders
# (Desktop, Documents, ...) are empty real folders, not links into $HOME,
# so a walk of drive C: stays inside the prefix; Wine draws its own window
# frames (no stall on hiding a window without a window manager); Marlett
# for the caption buttons; Liberation faces for Times New Roman and Arial.
#
# HOME is the build's own (QM_WINE_HOME, else wine-home beside DIR), so
# neither ~/.wine nor anything else in the real home is touched.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 PREFIX-DIR" >&2
  exit 2
fi
mkdir -p "$(dirname "$1")"
dir=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
marker=.quillmark-prefix

[ -f "$dir/$marker" ] && exit 0

# One builder at a time; the others wait and then find it ready.
exec 9>"$dir.lock"
flock 9
[ -f "$dir/$marker" ] && exit 0

export HOME=${QM_WINE_HOME:-$(dirname "$dir")/wine-home}
mkdir -p "$HOME"
work=$dir.new.$$
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Made without a display: nothing of the prefix set-up shows anywhere.
unset DISPLAY WAYLAND_DISPLAY

wineboot -i >/dev/null 2>&1
wineserver -w

# The user folders are links to $HOME in a fresh prefix.
find "$work/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
  rm -f "$link"
  mkdir -p "$link"
done

fonts=/usr/share/wine/fonts/marlett.ttf
if [ -f "$fonts" ]; then
  mkdir -p "$work/drive_c/windows/Fonts"
  cp "$fonts" "$work/drive_c/windows/Fonts/"
fi

reg=$work/drive_c/quillmark-settings.reg
printf '%s\r\n' \
  'REGEDIT4' \
  '' \
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
  '"Managed"="N"' \
  '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"Times New Roman"="Liberation Serif"' \
  '"Arial"="Liberation Sans"' \
  '' >"$reg"
wine regedit /S 'C:\quillmark-settings.reg' >/dev/null 2>&1
rm -f "$reg"
wineserver -w
if ! grep -q '^"Managed"="N"' "$work/user.reg" ||
   ! grep -q '^"Times New Roman"="Liberation Serif"' "$work/user.reg"; then
  echo "wine-prefix.sh: the window and font settings did not take" >&2
  exit 1
fi

touch "$work/$marker"
trap - EXIT
mv "$work" "$dir"
