#!/usr/bin/env bash
# package.sh [--allow-dirty] ADDIN-FOLDER OUT.zip
# Makes what users receive: OUT.zip holding one folder, Quillmark/, with
# QuillmarkSetup.exe beside the add-in's files. The setup copies every file
# of its own folder into AutoCAD's support folder and nothing below it, so
# the add-in folder must hold files only, each of which a customer should
# get.
#
# The exe is always built anew, from the tracked files of this checkout as
# they are, in a build folder of its own (tools/build-release.sh); nothing
# in build/win32 is ever packed. A checkout with uncommitted changes to
# tracked files is refused unless --allow-dirty is given.
#
# Beside OUT.zip, never inside it (every file in the zip lands in the
# customer's support folder):
#   OUT.zip.sha256  the commit, and the SHA-256 of the zip and of the exe as
#                   built (what tools/reproducible.sh builds from that commit)
#   OUT.build/      that exe, unsigned; the same build unstripped with debug
#                   information (QuillmarkSetup.debug.exe); toolchain.txt
#
# Signing: when QM_SIGN_PFX names a PFX, the copy of the exe that goes into
# the package is signed with tools/sign.sh (QM_SIGN_PASSWORD_FILE: the file
# holding the PFX's password, readable by its owner only; QM_TIMESTAMP_URL:
# a time-stamp server).
#
# The same inputs give the same bytes: names in a fixed order, fixed modes,
# every entry dated SOURCE_DATE_EPOCH (default 2000-01-01 00:00 UTC), no
# owner or extra time fields. A signed exe differs by its signing time.
set -euo pipefail

die() { echo "package.sh: $*" >&2; exit 1; }
usage="usage: package.sh [--allow-dirty] ADDIN-FOLDER OUT.zip"

root=$(cd "$(dirname "$0")/.." && pwd -P)
allow_dirty=no
positional=()
for arg in "$@"; do
    case $arg in
        --allow-dirty) allow_dirty=yes ;;
        -*) die "unknown option $arg; $usage" ;;
        *) positional+=("$arg") ;;
    esac
done
[ ${#positional[@]} -eq 2 ] || die "$usage"
addin=${positional[0]} out=${positional[1]}
epoch=${SOURCE_DATE_EPOCH:-946684800}

for tool in zip git cmake; do
    command -v "$tool" >/dev/null || die "$tool is not installed (tools/install-deps.sh installs it)"
done
[ -e "$addin" ] || die "no add-in folder: $addin"
[ -d "$addin" ] || die "not a folder: $addin"
[[ $out == *.zip ]] || die "the package must be named *.zip: $out"
out_dir=$(cd "$(dirname "$out")" 2>/dev/null && pwd -P) || die "no folder for the package: $(dirname "$out")"
out=$out_dir/$(basename "$out")
stem=${out%.zip}
addin_real=$(cd "$addin" && pwd -P)
if [ "$out_dir" = "$addin_real" ] || [[ $out_dir == "$addin_real"/* ]]; then
    die "$out is inside the add-in folder $addin: the next package would hold this one; put it elsewhere"
fi
if [ -e "$stem.build" ] && [ ! -f "$stem.build/toolchain.txt" ]; then
    die "$stem.build is in the way: it is not the build record of an earlier package (move it away)"
fi
[[ $epoch =~ ^[0-9]+$ ]] && [ "$epoch" -ge 315532800 ] ||
    die "SOURCE_DATE_EPOCH must be seconds since 1970, from 1980 on (zip dates start there): $epoch"
if [ -n "${QM_SIGN_PASSWORD_FILE:-}" ] && [ -z "${QM_SIGN_PFX:-}" ]; then
    die "QM_SIGN_PASSWORD_FILE is set but QM_SIGN_PFX is not: which certificate?"
fi
if [ -n "${QM_SIGN_PFX:-}" ] && [ ! -f "$QM_SIGN_PFX" ]; then
    die "QM_SIGN_PFX names no file: $QM_SIGN_PFX"
fi
if [ -n "${QM_SIGN_PASSWORD_FILE:-}" ]; then
    [ -f "$QM_SIGN_PASSWORD_FILE" ] || die "QM_SIGN_PASSWORD_FILE names no file: $QM_SIGN_PASSWORD_FILE"
    mode=$(stat -L -c %a "$QM_SIGN_PASSWORD_FILE")
    if (( 8#$mode & 8#044 )); then
        die "the password file $QM_SIGN_PASSWORD_FILE can be read by others (mode $mode): chmod 600 it, then run again"
    fi
fi

# Bytes, not characters, for the name checks below.
is_printable_ascii() { local LC_ALL=C; [[ $1 != *[^\ -~]* ]]; }

# What a Windows folder cannot hold, or the setup would not install, or a
# customer should not find in AutoCAD's support folder.
not_on_windows='[<>:"\|?*]|[. ]$'
device_name='^(con|prn|aux|nul|com[1-9]|lpt[1-9])$'
names=()
problems=()
declare -A seen=()
shopt -s nullglob dotglob
for path in "$addin"/*; do
    name=${path##*/}
    lower=${name,,}
    if ! is_printable_ascii "$name"; then
        problems+=("$(printf '%q' "$name") is not a printable ASCII name: the setup copies by ANSI names in the customer's code page, and zip tools disagree about other names")
    elif [[ $name == .* ]]; then
        problems+=("$name is hidden (its name begins with a dot) and would land in the customer's support folder")
    elif [ ! -f "$path" ]; then
        problems+=("$name is not a file (the setup installs only the files beside it)")
    elif [[ $lower == *.zip ]]; then
        problems+=("$name is a zip (an earlier package?): it would be packed into this one")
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

# The checkout the exe is built from, and whether it is the commit.
# Its own repository, not one that merely holds the folder.
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" != "$root" ] ||
   ! git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
    die "$root is not a git checkout with a commit: the package records the commit it is built from"
fi
commit=$(git -C "$root" rev-parse HEAD)
mapfile -t changed < <(git -C "$root" status --porcelain --untracked-files=no)
state="a clean checkout"
if [ ${#changed[@]} -gt 0 ]; then
    if [ "$allow_dirty" = no ]; then
        echo "package.sh: uncommitted changes to tracked files in $root:" >&2
        printf '  %s\n' "${changed[@]}" >&2
        die "refused: the exe would not be commit $commit; commit them, or pass --allow-dirty"
    fi
    state="with uncommitted changes to ${#changed[@]} tracked files, by --allow-dirty"
    echo "package.sh: --allow-dirty: building commit $commit WITH uncommitted changes to:"
    printf '  %s\n' "${changed[@]}"
fi

mkdir -p "$root/build"
build=$(mktemp -d "$root/build/package.XXXXXX")
scratch=$(mktemp -d "$out_dir/.package.XXXXXX")
trap 'rm -rf "$build" "$scratch"' EXIT

# The tracked files as they stand (untracked ones are no part of a commit).
mapfile -d '' tracked < <(git -C "$root" ls-files -z)
present=()
for file in "${tracked[@]}"; do
    [ -e "$root/$file" ] || [ -L "$root/$file" ] && present+=("$file")
done
mkdir "$build/src"
printf '%s\0' "${present[@]}" | tar -C "$root" --null -T - -cf - | tar -C "$build/src" -xf - ||
    die "could not copy the checkout"
echo "package.sh: building QuillmarkSetup.exe from commit $commit ($state)"
built=0
bash "$root/tools/build-release.sh" "$build/src" "$build/out" >/dev/null || built=$?
[ $built -ne 3 ] || die "the debug build would not describe the exe; nothing packaged"
[ $built -eq 0 ] || die "the build failed; nothing packaged"
exe=$build/out/QuillmarkSetup.exe
exe_sum=$(sha256sum < "$exe" | cut -d' ' -f1)

stage=$scratch/Quillmark
mkdir "$stage"
for name in "${names[@]}"; do
    cp "$addin/$name" "$stage/$name"
    chmod 0644 "$stage/$name"
done
cp "$exe" "$stage/QuillmarkSetup.exe"
chmod 0755 "$stage" "$stage/QuillmarkSetup.exe"
signed_sum=""
if [ -n "${QM_SIGN_PFX:-}" ]; then
    bash "$root/tools/sign.sh" "$QM_SIGN_PFX" "$stage/QuillmarkSetup.exe" ${QM_SIGN_PASSWORD_FILE:+"$QM_SIGN_PASSWORD_FILE"} >/dev/null ||
        die "signing failed; nothing packaged"
    signed_sum=$(sha256sum < "$stage/QuillmarkSetup.exe" | cut -d' ' -f1)
fi
(
    export TZ=UTC LC_ALL=C   # zip stores local time; sort in byte order
    for name in "${names[@]}" QuillmarkSetup.exe .; do touch -d "@$epoch" "$stage/$name"; done
    cd "$scratch" && { echo Quillmark/; printf 'Quillmark/%s\n' "${names[@]}" QuillmarkSetup.exe | sort; } |
        zip -q -X -@ "$scratch/package.zip"
) || die "zip failed"
zip_sum=$(sha256sum < "$scratch/package.zip" | cut -d' ' -f1)

# The build record beside the zip.
record=$scratch/record
mkdir "$record"
cp "$exe" "$record/QuillmarkSetup.exe"
cp "$build/out/QuillmarkSetup.debug.exe" "$record/QuillmarkSetup.debug.exe"
{ echo "commit $commit, $state"; cat "$build/out/toolchain.txt"; } > "$record/toolchain.txt"
base=$(basename "$stem")
{
    echo "# $base.zip: tools/package.sh, commit $commit, $state"
    if [ ${#changed[@]} -eq 0 ]; then
        echo "# The exe as built, unsigned; tools/reproducible.sh builds these bytes from the commit."
    else
        echo "# The exe as built, unsigned, from the commit and the changes named above."
    fi
    echo "$exe_sum  $base.build/QuillmarkSetup.exe"
    echo "# The same build, not stripped, with debug information (addr2line)."
    echo "$(sha256sum < "$record/QuillmarkSetup.debug.exe" | cut -d' ' -f1)  $base.build/QuillmarkSetup.debug.exe"
    [ -z "$signed_sum" ] || echo "# Quillmark/QuillmarkSetup.exe in the zip, signed: $signed_sum"
    echo "$zip_sum  $base.zip"
} > "$scratch/sha256"

rm -rf "$stem.build"
mv "$record" "$stem.build"
mv -f "$scratch/sha256" "$out.sha256"
mv -f "$scratch/package.zip" "$out"
echo "packaged $((${#names[@]} + 1)) files into $out ($zip_sum)"
echo "  commit               $commit ($state)"
echo "  QuillmarkSetup.exe   $exe_sum (as built${signed_sum:+; signed in the zip: $signed_sum})"
echo "  beside the zip       $base.zip.sha256, $base.build/ (the exe as built, unstripped, toolchain)"
