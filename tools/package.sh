#!/usr/bin/env bash
# package.sh [--exe EXE] ADDIN-FOLDER OUT.zip
# Makes what users receive: OUT.zip holding one folder, Quillmark/, with
# QuillmarkSetup.exe beside the add-in's files. The setup copies every file
# of its own folder into AutoCAD's support folder and nothing below it, so
# the add-in folder must hold files only. EXE defaults to the product of the
# win32 preset, build/win32/QuillmarkSetup.exe.
#
# Signing: when QM_SIGN_PFX names a PFX, the copy of the exe that goes into
# the package is signed with tools/sign.sh (QM_SIGN_PASSWORD_FILE: the file
# holding the PFX's password; QM_TIMESTAMP_URL: a time-stamp server). EXE
# itself is left as it is.
#
# The same inputs give the same bytes: names in a fixed order, fixed modes,
# every entry dated SOURCE_DATE_EPOCH (default 2000-01-01 00:00 UTC), no
# owner or extra time fields. A signed exe differs by its signing time.
set -euo pipefail

die() { echo "package.sh: $*" >&2; exit 1; }

root=$(cd "$(dirname "$0")/.." && pwd)
exe=$root/build/win32/QuillmarkSetup.exe
if [ "${1:-}" = --exe ]; then
    [ $# -ge 2 ] || die "--exe needs a file"
    exe=$2
    shift 2
fi
[ $# -eq 2 ] || die "usage: package.sh [--exe EXE] ADDIN-FOLDER OUT.zip"
addin=$1 out=$2
epoch=${SOURCE_DATE_EPOCH:-946684800}

command -v zip >/dev/null || die "zip is not installed (tools/install-deps.sh installs it)"
[ -e "$addin" ] || die "no add-in folder: $addin"
[ -d "$addin" ] || die "not a folder: $addin"
[ -f "$exe" ] || die "no setup program at $exe (build it: cmake --preset win32 && cmake --build --preset win32)"
[ "$(head -c 2 "$exe")" = MZ ] || die "not a Windows program: $exe"
[[ $out == *.zip ]] || die "the package must be named *.zip: $out"
out_dir=$(cd "$(dirname "$out")" 2>/dev/null && pwd) || die "no folder for the package: $(dirname "$out")"
out=$out_dir/$(basename "$out")
[[ $epoch =~ ^[0-9]+$ ]] && [ "$epoch" -ge 315532800 ] ||
    die "SOURCE_DATE_EPOCH must be seconds since 1970, from 1980 on (zip dates start there): $epoch"
if [ -n "${QM_SIGN_PASSWORD_FILE:-}" ] && [ -z "${QM_SIGN_PFX:-}" ]; then
    die "QM_SIGN_PASSWORD_FILE is set but QM_SIGN_PFX is not: which certificate?"
fi
if [ -n "${QM_SIGN_PFX:-}" ] && [ ! -f "$QM_SIGN_PFX" ]; then
    die "QM_SIGN_PFX names no file: $QM_SIGN_PFX"
fi

# What a Windows folder cannot hold, or the setup would not install.
not_on_windows='[[:cntrl:]<>:"\|?*]|[. ]$'
device_name='^(con|prn|aux|nul|com[1-9]|lpt[1-9])$'
names=()
problems=()
declare -A seen=()
shopt -s nullglob dotglob
for path in "$addin"/*; do
    name=${path##*/}
    lower=${name,,}
    if [ ! -f "$path" ]; then
        problems+=("$name is not a file (the setup installs only the files beside it)")
    elif [[ $name =~ $not_on_windows || ${lower%%.*} =~ $device_name ]]; then
        problems+=("$name is not a name Windows can hold")
    elif [ "$lower" = quillmarksetup.exe ]; then
        problems+=("$name would take the setup program's place")
    elif [ -n "${seen[$lower]:-}" ]; then
        problems+=("$name and ${seen[$lower]} are one name on Windows")
    elif [ ! -r "$path" ]; then
        problems+=("$name cannot be read")
    fi
    seen[$lower]=$name
    names+=("$name")
done
shopt -u nullglob dotglob
[ ${#names[@]} -gt 0 ] || die "the add-in folder holds no files: $addin"
if [ ${#problems[@]} -gt 0 ]; then
    printf 'package.sh: %s\n' "${problems[@]}" >&2
    die "nothing packaged from $addin"
fi

scratch=$(mktemp -d "$out_dir/.package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/Quillmark
mkdir "$stage"
for name in "${names[@]}"; do
    cp "$addin/$name" "$stage/$name"
    chmod 0644 "$stage/$name"
done
cp "$exe" "$stage/QuillmarkSetup.exe"
chmod 0755 "$stage" "$stage/QuillmarkSetup.exe"
if [ -n "${QM_SIGN_PFX:-}" ]; then
    bash "$root/tools/sign.sh" "$QM_SIGN_PFX" "$stage/QuillmarkSetup.exe" ${QM_SIGN_PASSWORD_FILE:+"$QM_SIGN_PASSWORD_FILE"} >/dev/null ||
        die "signing failed; nothing packaged"
fi
export TZ=UTC LC_ALL=C   # zip stores local time; sort in byte order
for name in "${names[@]}" QuillmarkSetup.exe .; do touch -d "@$epoch" "$stage/$name"; done
(cd "$scratch" && { echo Quillmark/; printf 'Quillmark/%s\n' "${names[@]}" QuillmarkSetup.exe | sort; } |
    zip -q -X -@ "$scratch/package.zip") || die "zip failed"
mv -f "$scratch/package.zip" "$out"
echo "packaged $((${#names[@]} + 1)) files into $out ($(sha256sum "$out" | cut -d' ' -f1))"
