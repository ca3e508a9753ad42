#!/usr/bin/env bash
# package.sh [--allow-dirty] [--allow-unpublished] [--unsigned] [--no-timestamp]
#            ADDIN-FOLDER OUT.zip
# Makes what users receive: OUT.zip holding one folder, Quillmark/, with
# QuillmarkSetup.exe beside the add-in's files. The setup copies every file
# of its own folder into AutoCAD's support folder and nothing below it, so
# the add-in folder must hold files only, each of which a customer should
# get.
#
# The exe is always built anew, from the tracked files of this checkout as
# they are, in a build folder of its own (tools/build-release.sh); nothing
# in build/win32 is ever packed. A checkout with uncommitted changes to
# tracked files is refused unless --allow-dirty is given, and so is a
# commit that is on no remote branch and has no tag a remote holds (nobody
# could rebuild it once this clone is gone) unless --allow-unpublished is
# given.
#
# Beside OUT.zip, never inside it (every file in the zip lands in the
# customer's support folder):
#   OUT.zip.sha256  the commit and its tags, and the SHA-256 of the zip and
#                   of the exe as built (what tools/reproducible.sh builds
#                   from that commit)
#   OUT.build/      that exe, unsigned; the same build unstripped with debug
#                   information (QuillmarkSetup.debug.exe); toolchain.txt
#
# Signing: the copy of the exe that goes into the package is signed with
# tools/sign.sh and the PFX QM_SIGN_PFX names (QM_SIGN_PASSWORD_FILE: the
# file holding its password, readable by its owner only), and time-stamped
# by QM_TIMESTAMP_URL (and QM_AUTHENTICODE_TIMESTAMP_URL, see sign.sh).
# Without a certificate it refuses, unless --unsigned asks for a test
# package; without a time-stamp server it refuses, unless --no-timestamp.
# The certificate and its password pass sign.sh's checks before anything
# is built (sign.sh --check-only), and again when it signs.
# Either way the output and the checksum record say so in capitals.
#
# One run at a time per OUT folder: the folder itself is locked (flock), so
# no lock file is left behind.
#
# The same inputs give the same bytes: names in a fixed order, fixed modes,
# every entry dated SOURCE_DATE_EPOCH (default 2000-01-01 00:00 UTC), no
# owner or extra time fields. A signed exe differs by its signing time.
set -euo pipefail

die() { echo "package.sh: $*" >&2; exit 1; }
usage="usage: package.sh [--allow-dirty] [--allow-unpublished] [--unsigned] [--no-timestamp] ADDIN-FOLDER OUT.zip"

root=$(cd "$(dirname "$0")/.." && pwd -P)
allow_dirty=no allow_unpublished=no unsigned=no no_timestamp=no
positional=()
for arg in "$@"; do
    case $arg in
        --allow-dirty) allow_dirty=yes ;;
        --allow-unpublished) allow_unpublished=yes ;;
        --unsigned) unsigned=yes ;;
        --no-timestamp) no_timestamp=yes ;;
        -*) die "unknown option $arg; $usage" ;;
        *) positional+=("$arg") ;;
    esac
done
[ ${#positional[@]} -eq 2 ] || die "$usage"
addin=${positional[0]} out=${positional[1]}
epoch=${SOURCE_DATE_EPOCH:-946684800}

for tool in zip git cmake flock; do
    command -v "$tool" >/dev/null || die "$tool is not installed (tools/install-deps.sh installs it)"
done
[ -e "$addin" ] || die "no add-in folder: $addin"
[ -d "$addin" ] || die "not a folder: $addin"
[[ $out == *.zip ]] || die "the package must be named *.zip: $out"
out_dir=$(cd "$(dirname "$out")" 2>/dev/null && pwd -P) || die "no folder for the package: $(dirname "$out")"
out=$out_dir/$(basename "$out")
stem=${out%.zip}
base=$(basename "$stem")
# Two runs into one folder would swap each other's files between the zip
# and its record. The lock goes with the process, whatever ends it.
exec 9<"$out_dir"
flock -n 9 || die "another tools/package.sh is packaging into $out_dir: one at a time; wait for it to end"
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
if [ $unsigned = yes ]; then
    [ -z "${QM_SIGN_PFX:-}" ] || die "--unsigned, yet QM_SIGN_PFX names a certificate ($QM_SIGN_PFX): which is it?"
    signing="UNSIGNED (--unsigned): a test package, not for customers"
else
    [ -n "${QM_SIGN_PFX:-}" ] ||
        die "no certificate: QM_SIGN_PFX is not set (a new shell?); set it and QM_SIGN_PASSWORD_FILE, or pass --unsigned for a test package that is not for customers"
    if [ -n "${QM_AUTHENTICODE_TIMESTAMP_URL:-}" ] && [ -z "${QM_TIMESTAMP_URL:-}" ]; then
        die "QM_AUTHENTICODE_TIMESTAMP_URL is set but QM_TIMESTAMP_URL is not: the SHA-256 signature would have no time stamp"
    fi
    if [ $no_timestamp = yes ]; then
        [ -z "${QM_TIMESTAMP_URL:-}" ] || die "--no-timestamp, yet QM_TIMESTAMP_URL names a time-stamp server ($QM_TIMESTAMP_URL): which is it?"
        signing="signed, NOT TIME-STAMPED (--no-timestamp): the signatures end with the certificate"
    else
        [ -n "${QM_TIMESTAMP_URL:-}" ] ||
            die "no time-stamp server: QM_TIMESTAMP_URL is not set, and without a time stamp the signature ends with the certificate; set it, or pass --no-timestamp"
        for setting in QM_TIMESTAMP_URL QM_AUTHENTICODE_TIMESTAMP_URL; do
            value=${!setting:-}
            [ -z "$value" ] || [[ $value =~ ^https?://[^[:space:]]+$ ]] ||
                die "$setting is not an http:// or https:// address: $value"
        done
        signing="signed with SHA-1 (time stamp: ${QM_AUTHENTICODE_TIMESTAMP_URL:-$QM_TIMESTAMP_URL}) and SHA-256 (time stamp: $QM_TIMESTAMP_URL)"
    fi
fi
if [ -n "${QM_SIGN_PASSWORD_FILE:-}" ]; then
    [ -f "$QM_SIGN_PASSWORD_FILE" ] || die "QM_SIGN_PASSWORD_FILE names no file: $QM_SIGN_PASSWORD_FILE"
    mode=$(stat -L -c %a "$QM_SIGN_PASSWORD_FILE")
    if (( 8#$mode & 8#044 )); then
        die "the password file $QM_SIGN_PASSWORD_FILE can be read by others (mode $mode): chmod 600 it, then run again"
    fi
fi
# A certificate out of date or not for code signing, or a password that
# does not open the PFX, is refused now rather than after minutes of build.
if [ $unsigned = no ]; then
    bash "$root/tools/sign.sh" --check-only "$QM_SIGN_PFX" ${QM_SIGN_PASSWORD_FILE:+"$QM_SIGN_PASSWORD_FILE"} >/dev/null 9<&- ||
        die "sign.sh would not sign with $QM_SIGN_PFX (the reason above); nothing built, nothing packaged"
fi

# Bytes, not characters, for the name checks below.
is_printable_ascii() { local LC_ALL=C; [[ $1 != *[^\ -~]* ]]; }

# What a Windows folder cannot hold, or the setup would not install, or a
# customer should not find in AutoCAD's support folder.
not_on_windows='[<>:"\|?*]|[. ]$'
# Windows takes these for devices whatever the extension, and with blanks
# before it ("CON .txt" is CON).
device_name='^(con|prn|aux|nul|com[1-9]|lpt[1-9]|conin\$|conout\$)$'

# AutoCAD's own files in its support folder, most of them the customer's
# own by now. The setup copies every file beside it over the file of that
# name there, so one of these in the package would replace the customer's.
declare -A autocad_own=(
    [acad.rx]="AutoCAD's list of add-ins loaded at start; the setup adds quillmark.arx to the customer's, and a copy would replace it with every add-in the customer had listed"
    [acad.lsp]="the customer's AutoLISP run when AutoCAD starts"
    [acaddoc.lsp]="the customer's AutoLISP run with every drawing opened"
    [acad2004.lsp]="AutoCAD 2004's own start-up AutoLISP"
    [acad2004doc.lsp]="AutoCAD 2004's own AutoLISP for every drawing"
    [acad.pgp]="the customer's command aliases"
    [acad.mnu]="the source of AutoCAD's menu, as the customer edited it"
    [acad.mns]="the menu AutoCAD keeps the customer's toolbar changes in"
    [acad.mnc]="the compiled menu AutoCAD loads"
    [acad.mnl]="the AutoLISP loaded with AutoCAD's menu"
    [acad.cui]="the customer's user interface (the menu file of later releases)"
    [acad.dcl]="AutoCAD's dialog boxes"
    [acad.lin]="the customer's linetypes"
    [acad.pat]="the customer's hatch patterns"
    [acad.unt]="AutoCAD's units, as the customer extended them"
    [acad.fmp]="the customer's font substitutions"
)

# Names too long for a customer's machine. The setup copies each file by
# its name relative to its own folder, through Windows' ANSI calls, so the
# full path of the copy it reads must fit MAX_PATH: 259 characters and the
# NUL. The longest ordinary folder it reads from is where Explorer's
# "Extract All" puts the zip's Quillmark folder on a German Windows XP,
# whose profile folder names are the longest, under the longest user: a
# name of 20 characters (Windows' limit) whose profile folder took the
# domain's name of 15 after a dot (the second profile of that name),
# holding the zip saved twice (" (1)"), in My Documents:
#   C:\Dokumente und Einstellungen\<20>.<15>\Eigene Dateien\OUT (1)\Quillmark\
# 98 characters and the zip's name: 147 are left for a file's name when the
# zip is Quillmark-1.22.zip. Windows 7 and later (C:\Users\...\Downloads)
# are shorter. The folder it copies to is shorter still: the longest
# AutoCAD 2004 support folder, under a localised Program Files,
#   C:\Arquivos de programas\AutoCAD 2004\\support\     (47, as the setup builds it)
extract_folder="C:\\Dokumente und Einstellungen\\$(printf 'u%.0s' {1..20}).$(printf 'd%.0s' {1..15})\\Eigene Dateien\\$base (1)\\Quillmark\\"
longest_name=$(LC_ALL=C; echo $((259 - ${#extract_folder})))
extract_folder_shown="C:\\Dokumente und Einstellungen\\<user, 20>.<domain, 15>\\Eigene Dateien\\$base (1)\\Quillmark\\"
byte_length() { local LC_ALL=C; echo ${#1}; }
names=()
problems=()
declare -A seen=()
shopt -s nullglob dotglob
for path in "$addin"/*; do
    name=${path##*/}
    lower=${name,,}
    device=${lower%%.*}
    device=${device%"${device##*[! ]}"}   # without the blanks before the extension
    if ! is_printable_ascii "$name"; then
        problems+=("$(printf '%q' "$name") is not a printable ASCII name: the setup copies by ANSI names in the customer's code page, and zip tools disagree about other names")
    elif [[ $name == .* ]]; then
        problems+=("$name is hidden (its name begins with a dot) and would land in the customer's support folder")
    elif [[ $lower == *.build && -d $path ]] || [[ $lower == *.sha256 ]]; then
        problems+=("$name is a build record (tools/package.sh leaves one beside each zip): it is for you to keep, not for the customer's support folder")
    elif [ ! -f "$path" ]; then
        problems+=("$name is not a file (the setup installs only the files beside it)")
    elif [[ $lower == *.zip ]]; then
        problems+=("$name is a zip (an earlier package?): it would be packed into this one")
    elif [[ $name =~ $not_on_windows || $device =~ $device_name ]]; then
        problems+=("$name is not a name Windows can hold")
    elif [ -n "${autocad_own[$lower]:-}" ]; then
        problems+=("$name would replace AutoCAD's own $lower in the customer's support folder: ${autocad_own[$lower]}")
    elif [ "$(byte_length "$name")" -gt "$longest_name" ]; then
        problems+=("$name is $(byte_length "$name") characters, too long for a customer's machine: the folder Explorer's Extract All makes for $base.zip under a long user name takes $((259 - longest_name)) more (${extract_folder_shown}), and a Windows path holds 259; at most $longest_name here")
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
# The load list the setup writes names quillmark.arx.
if [ -z "${seen[quillmark.arx]:-}" ]; then
    arx=()
    for name in "${names[@]}"; do [[ ${name,,} != *.arx ]] || arx+=("$name"); done
    problems+=("no quillmark.arx in $addin: the setup adds that name to AutoCAD's load list, so AutoCAD would load nothing (the .arx files there: ${arx[*]:-none})")
fi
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
# A commit that lives only in this clone cannot be rebuilt once it is gone.
# A tag made here goes with the clone: it counts only where a remote holds
# it, pointing where it points here (asked of the remote, bounded in time).
published() {
    local tag remote mine
    [ -n "$(git -C "$root" for-each-ref --count=1 --contains "$commit" refs/remotes)" ] && return 0
    while IFS= read -r tag; do
        mine=$(git -C "$root" rev-parse "refs/tags/$tag")
        while IFS= read -r remote; do
            timeout 30 git -C "$root" ls-remote --tags "$remote" "refs/tags/$tag" 2>/dev/null |
                grep -q "^$mine[[:space:]]" && return 0
        done < <(git -C "$root" remote)
    done < <(git -C "$root" tag --contains "$commit")
    return 1
}
if ! published; then
    if [ "$allow_unpublished" = no ]; then
        die "commit $commit is on no remote branch and has no tag a remote holds ($root): nobody could rebuild it once this clone is gone; push it (or push a tag of it), or pass --allow-unpublished"
    fi
    state="$state, UNPUBLISHED (--allow-unpublished: on no remote branch or pushed tag)"
    echo "package.sh: --allow-unpublished: commit $commit is on no remote branch or pushed tag"
fi
mapfile -t tags < <(git -C "$root" tag --points-at "$commit")
[ ${#tags[@]} -eq 0 ] || commit="$commit (tag ${tags[*]})"
[[ $signing == "signed with"* ]] || echo "package.sh: $signing"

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
bash "$root/tools/build-release.sh" "$build/src" "$build/out" >/dev/null 9<&- || built=$?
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
if [ $unsigned = no ]; then
    bash "$root/tools/sign.sh" "$QM_SIGN_PFX" "$stage/QuillmarkSetup.exe" ${QM_SIGN_PASSWORD_FILE:+"$QM_SIGN_PASSWORD_FILE"} >/dev/null 9<&- ||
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
{
    echo "# $base.zip: tools/package.sh, commit $commit, $state"
    echo "# $signing"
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
echo "  $signing"
echo "  beside the zip       $base.zip.sha256, $base.build/ (the exe as built, unstripped, toolchain)"
