#!/usr/bin/env bash
# wine-prefix.sh [--arch win64|win32] [--version NAME] DIR
#   Make DIR a ready Wine prefix for the tests, or do nothing when it
#   already is one of that kind. DIR is either absent or ready; it is a
#   copy (tools/wine-copy.sh) of the template of its shape, so it costs a
#   few megabytes and no boot, and is DIR's own to change.
# wine-prefix.sh --template [--arch ...] [--version ...]
#   Make the template of that shape unless it is there; print its folder.
# wine-prefix.sh --check [--arch ...] [--version ...]
#   Fail, naming the files, when the template no longer holds what it did
#   when it was made, as when a test wrote through a hard link into it.
#   A changed template is removed with the others of its architecture,
#   whose modules it shares, so that the next use makes them again.
#
# --arch win64 (the default) is 64-bit Windows, where a 32-bit program runs
# under WoW64 and sees the Wow6432Node view; win32 is 32-bit Windows, as XP
# and 2000 mostly were: no WoW64, no Wow6432Node, no Program Files (x86).
# --version sets the Windows version Wine reports (HKCU\Software\Wine
# "Version": winxp and win2k need win32; win7, win10 either); without it
# Wine's own default stands.
#
# Templates live in QM_WINE_TEMPLATES (default: build/wine-templates of
# this tree), one folder per shape: ARCH-VERSION, such as win64-default or
# win32-winxp. Only ARCH-default is booted (20 to 30 s and about 1.3 GB
# for win64); a version is a copy of it with the version set, as booting
# with it would give. The same folder serves every build of the tree.
#
# What "ready" means: no Mono or Gecko, no menu entries; the user folders
# (Desktop, Documents, ...) are empty real folders, not links into $HOME,
# so a walk of drive C: stays inside the prefix; Wine draws its own window
# frames (no stall on hiding a window without a window manager); Marlett
# for the caption buttons; Liberation faces for Times New Roman and Arial.
#
# HOME is the build's own (QM_WINE_HOME, else wine-home beside the
# templates), so neither ~/.wine nor anything else in the real home is
# touched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() {
  echo "usage: $0 [--arch win64|win32] [--version winxp|win2k|win7|win10|...] PREFIX-DIR" >&2
  echo "       $0 --template|--check [--arch ...] [--version ...]" >&2
  exit 2
}
mode=prefix
arch=win64
version=""
while [ $# -gt 0 ]; do
  case $1 in
    --arch) [ $# -ge 2 ] || usage; arch=$2; shift 2 ;;
    --version) [ $# -ge 2 ] || usage; version=$2; shift 2 ;;
    --template) mode=template; shift ;;
    --check) mode=check; shift ;;
    -*) usage ;;
    *) break ;;
  esac
done
if [ "$mode" = prefix ]; then
  [ $# -eq 1 ] && [ -n "$1" ] || usage
else
  [ $# -eq 0 ] || usage
fi
case $arch in win64|win32) ;; *) usage ;; esac
[[ -z $version || $version =~ ^[a-z0-9]+$ ]] || usage

templates=${QM_WINE_TEMPLATES:-$here/../build/wine-templates}
mkdir -p "$templates"
templates=$(cd "$templates" && pwd)
template=$templates/$arch-${version:-default}
manifest=$template.md5

wine_env() { # PREFIX
  export HOME=${QM_WINE_HOME:-$templates/wine-home}
  mkdir -p "$HOME"
  export WINEPREFIX=$1
  export WINEARCH=$arch
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Made without a display: nothing of the set-up shows anywhere.
  unset DISPLAY WAYLAND_DISPLAY
}

import_settings() { # PREFIX LINES...: a REGEDIT4 file of LINES, imported
  local prefix=$1
  shift
  printf '%s\r\n' 'REGEDIT4' '' "$@" >"$prefix/drive_c/quillmark-settings.reg"
  wine regedit /S 'C:\quillmark-settings.reg' >/dev/null 2>&1
  rm -f "$prefix/drive_c/quillmark-settings.reg"
  wineserver -w
}

boot() { # PREFIX: a fresh prefix with the settings every test needs
  local work=$1
  wineboot -i >/dev/null 2>&1
  wineserver -w

  # The user folders are links to $HOME in a fresh prefix.
  find "$work/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
    rm -f "$link"
    mkdir -p "$link"
  done

  local fonts=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$fonts" ]; then
    mkdir -p "$work/drive_c/windows/Fonts"
    cp "$fonts" "$work/drive_c/windows/Fonts/"
  fi

  import_settings "$work" \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Times New Roman"="Liberation Serif"' '"Arial"="Liberation Sans"' ''
  # Debian's Wine notes there its server's temporary folder, which is
  # the maker's and no use to a copy run by another user.
  rm -f "$work/wineserver"
  if ! grep -q '^"Managed"="N"' "$work/user.reg" ||
     ! grep -q '^"Times New Roman"="Liberation Serif"' "$work/user.reg"; then
    echo "wine-prefix.sh: the window and font settings did not take" >&2
    return 1
  fi
}

set_version() { # PREFIX
  local work=$1
  import_settings "$work" '[HKEY_CURRENT_USER\Software\Wine]' "\"Version\"=\"$version\"" ''
  # The value sits in the [Software\\Wine] section itself, not a subkey's.
  if ! awk -v want="\"Version\"=\"$version\"" '/^\[/ { in_wine = ($1 == "[Software\\\\Wine]") }
        in_wine && $0 == want { found = 1 } END { exit !found }' "$work/user.reg"; then
    echo "wine-prefix.sh: the Windows version $version did not take" >&2
    return 1
  fi
  rm -f "$work/wineserver"
}

marker=.quillmark-prefix
# The marker names the kind, the Wine that made it and the steps above, so
# that a prefix left by another kind of run, another Wine or other steps is
# made again rather than taken.
recipe=$(declare -f wine_env import_settings boot set_version | sha256sum | cut -c1-16)
kind="arch=$arch version=${version:-default} $(wine --version) recipe=$recipe"
is_ready() { # DIR
  [ -f "$1/$marker" ] && [ "$(cat "$1/$marker")" = "$kind" ]
}
template_ready() {
  is_ready "$template" && [ -f "$manifest" ]
}

# Every file of the template with its MD5, in a fixed order.
list_sums() { # PREFIX
  (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)
}

make_template() {
  local work=$template.new.$$
  rm -rf "$work" "$work.md5"
  trap 'rm -rf "$work" "$work.md5"' EXIT
  if [ -z "$version" ]; then
    mkdir -p "$work"
    wine_env "$work"
    boot "$work"
  else
    local base
    base=$(bash "$0" --arch "$arch" --template)
    bash "$here/wine-copy.sh" "$base" "$work"
    wine_env "$work"
    set_version "$work"
  fi
  echo "$kind" >"$work/$marker"
  list_sums "$work" >"$work.md5"
  # Copies hold a shared lock on the template while they are made.
  exec 7>>"$template.lock"
  flock 7
  rm -rf "$template" "$manifest"
  mv "$work.md5" "$manifest"
  mv "$work" "$template"
  exec 7>&-
  trap - EXIT
}

ensure_template() {
  template_ready && return 0
  # One maker at a time; the others wait and then find it ready.
  exec 9>>"$template.make.lock"
  flock 9
  template_ready || make_template
  exec 9>&-
}

check_template() {
  exec 7>>"$template.lock"
  flock 7
  if ! template_ready; then
    echo "wine-prefix.sh: no template $template to check" >&2
    return 1
  fi
  local changed
  changed=$(
    cd "$template"
    md5sum -c --quiet "$manifest" 2>/dev/null | sed 's/: FAILED.*$/: changed/'
    LC_ALL=C comm -13 <(sed 's/^[0-9a-f]*  //' "$manifest") <(find . -type f | LC_ALL=C sort) |
      sed 's/$/: added/'
  ) || true
  if [ -n "$changed" ]; then
    echo "wine-prefix.sh: the template $template changed since it was made:" >&2
    printf '%s\n' "$changed" | sed 's/^/  /' >&2
    rm -rf "$template" "$manifest"
    exec 7>&-
    # The templates of one architecture share their modules: if one of
    # those changed, so did the others. One lock at a time, since the
    # check of another shape may be doing the same.
    local other
    for other in "$templates/$arch"-*; do
      [[ -d $other && $(basename "$other") != *.* ]] || continue
      exec 7>>"$other.lock"
      flock 7
      rm -rf "$other" "$other.md5"
      exec 7>&-
    done
    return 1
  fi
  echo "template $(basename "$template"): $(wc -l <"$manifest") files as made"
}

case $mode in
  template)
    ensure_template
    echo "$template"
    ;;
  check)
    check_template
    ;;
  prefix)
    mkdir -p "$(dirname "$1")"
    dir=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    is_ready "$dir" && exit 0
    exec 6>>"$dir.lock"
    flock 6
    is_ready "$dir" && exit 0
    ensure_template
    bash "$here/wine-copy.sh" "$template" "$dir"
    ;;
esac
