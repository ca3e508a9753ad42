#!/usr/bin/env bash
# wine-prefix.sh [--arch win64|win32] [--version NAME] DIR: make DIR a ready
# Wine prefix for the tests, or do nothing when it already is one of that
# kind. The prefix is built beside DIR and moved into place when complete,
# so DIR is either absent or ready; copies of it (cp -a) serve as
# per-scenario prefixes.
#
# --arch win64 (the default) is 64-bit Windows, where a 32-bit program runs
# under WoW64 and sees the Wow6432Node view; win32 is 32-bit Windows, as XP
# and 2000 mostly were: no WoW64, no Wow6432Node, no Program Files (x86).
# --version sets the Windows version Wine reports (HKCU\Software\Wine
# "Version": winxp and win2k need win32; win7, win10 either); without it
# Wine's own default stands.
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

usage() {
  echo "usage: $0 [--arch win64|win32] [--version winxp|win2k|win7|win10|...] PREFIX-DIR" >&2
  exit 2
}
arch=win64
version=""
while [ $# -gt 1 ]; do
  case $1 in
    --arch) arch=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ $# -eq 1 ] && [ -n "$1" ] || usage
case $arch in win64|win32) ;; *) usage ;; esac
[[ -z $version || $version =~ ^[a-z0-9]+$ ]] || usage
mkdir -p "$(dirname "$1")"
dir=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
marker=.quillmark-prefix
# The marker names the kind, so a prefix left by another kind of run is
# made again rather than taken. An empty one predates the options: the
# default kind.
kind="arch=$arch version=${version:-default}"
is_ready() {
  [ -f "$dir/$marker" ] || return 1
  local made
  made=$(cat "$dir/$marker")
  [ "${made:-arch=win64 version=default}" = "$kind" ]
}

is_ready && exit 0

# One builder at a time; the others wait and then find it ready.
exec 9>"$dir.lock"
flock 9
is_ready && exit 0

export HOME=${QM_WINE_HOME:-$(dirname "$dir")/wine-home}
mkdir -p "$HOME"
work=$dir.new.$$
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work
export WINEARCH=$arch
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
settings=(
  'REGEDIT4' ''
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' ''
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  '"Times New Roman"="Liberation Serif"' '"Arial"="Liberation Sans"' ''
)
[ -z "$version" ] || settings+=('[HKEY_CURRENT_USER\Software\Wine]' "\"Version\"=\"$version\"" '')
printf '%s\r\n' "${settings[@]}" >"$reg"
wine regedit /S 'C:\quillmark-settings.reg' >/dev/null 2>&1
rm -f "$reg"
wineserver -w
if ! grep -q '^"Managed"="N"' "$work/user.reg" ||
   ! grep -q '^"Times New Roman"="Liberation Serif"' "$work/user.reg"; then
  echo "wine-prefix.sh: the window and font settings did not take" >&2
  exit 1
fi
# The value sits in the [Software\\Wine] section itself, not a subkey's.
if [ -n "$version" ] &&
   ! awk -v want="\"Version\"=\"$version\"" '/^\[/ { in_wine = ($1 == "[Software\\\\Wine]") }
        in_wine && $0 == want { found = 1 } END { exit !found }' "$work/user.reg"; then
  echo "wine-prefix.sh: the Windows version $version did not take" >&2
  exit 1
fi

echo "$kind" >"$work/$marker"
trap - EXIT
rm -rf "$dir"
mv "$work" "$dir"
