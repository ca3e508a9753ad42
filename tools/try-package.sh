#!/usr/bin/env bash
# try-package.sh [--windows 2000|xp|7|10] [--arch win32|win64] [--lang LOCALE]
#                [--watch] [--work DIR] [--driver EXE]
#                [--other-autocad 2005|2006|2008|copy] ZIP
# A customer's machine in one command: a fresh Wine prefix of that Windows
# with a simulated AutoCAD 2004 (its registry entries in the 32-bit view, its
# folder, an ACAD.RX with CRLF lines as AutoCAD ships it), ZIP unpacked into
# the customer's Downloads folder, and the setup started from there in its
# own folder, as a double-click starts it. Then it prints what landed: each
# file of the support folder with its SHA-256 against the zip's, the last
# lines of ACAD.RX and the marker value. Exits 0 when every file of the zip
# arrived byte for byte, one record was appended and the marker is set.
#
#   --windows    the version Wine reports (default 10)
#   --arch       win32 (no WoW64) or win64; default win32 for 2000 and XP,
#                win64 for 7 and 10
#   --lang       the locale Wine takes the ANSI code page from, such as
#                ja_JP (932), zh_CN (936), ko_KR (949), de_DE (1252);
#                default C.UTF-8 (1252)
#   --watch      the wizard opens on your display for you to click through;
#                without it, it is clicked through under Xvfb and each page
#                is saved as a picture in WORK/pages/
#   --work       the folder for prefixes and pictures (default
#                build/try-package); one booted prefix per Windows shape is
#                kept there and copied for each run
#   --driver     the e2e driver exe (default: built in build/win32); the
#                AutoCAD program files of each release (acad/) lie beside it
#   --other-autocad  another AutoCAD beside AutoCAD 2004 on drive C:, as in
#                a CAD office: 2005, 2006 or 2008 (its own folder with its
#                acad.exe and load list), or copy (a copy of the AutoCAD
#                2004 folder, "AutoCAD 2004 - Copy"); the report says
#                whether anything landed there
set -uo pipefail

die() { echo "try-package.sh: $*" >&2; exit 2; }
usage="usage: try-package.sh [--windows 2000|xp|7|10] [--arch win32|win64] [--lang LOCALE] [--watch] [--work DIR] [--driver EXE] [--other-autocad 2005|2006|2008|copy] ZIP"
root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3

if [ "${1:-}" = --in-session ]; then
    # The Wine part, on one display from the first Wine command to the last
    # (a Wine command started without one can leave the wizard display-less).
    wine reg import 'C:\try-autocad.reg' /reg:32 >/dev/null 2>&1
    rm -f "$WINEPREFIX/drive_c/try-autocad.reg"
    wine "$TRY_DRIVER" platform 2>/dev/null | tr -d '\r' >"$TRY_WORK/platform.txt"
    if [ "$TRY_WATCH" = yes ]; then
        echo "try-package.sh: the wizard is on your display; click through it as a customer would."
        (cd "$TRY_SETUP_DIR" && wine "$TRY_SETUP_WIN") >"$TRY_WORK/driver.log" 2>&1
        echo "watched" >>"$TRY_WORK/driver.log"
    else
        wine "$TRY_DRIVER" --timeout 20 start "$TRY_SETUP_WIN" "$TRY_SETUP_DIR_WIN" \
            page welcome shot 'C:\try-1.bmp' click 1 page ready idle 1500 shot 'C:\try-2.bmp' \
            click 1 result page done shot 'C:\try-3.bmp' click 1 exit 2>&1 | tr -d '\r' >"$TRY_WORK/driver.log"
        echo "driver exit ${PIPESTATUS[0]}" >>"$TRY_WORK/driver.log"
    fi
    wine reg query 'HKLM\Software\Autodesk\AutoCAD\R16.0' /v QuilMrk /reg:32 2>/dev/null | tr -d '\r' |
        awk '$1 == "QuilMrk" { print $2 " " $3 }' >"$TRY_WORK/marker.txt"
    wineserver -k 2>/dev/null
    exit 0
fi

windows=10 arch="" lang=C.UTF-8 watch=no work=$root/build/try-package driver="" zip="" other=""
while [ $# -gt 0 ]; do
    case $1 in
        --windows|--arch|--lang|--work|--driver|--other-autocad)
            [ $# -ge 2 ] || die "$1 needs a value; $usage"
            case $1 in
                --windows) windows=$2 ;;
                --arch) arch=$2 ;;
                --lang) lang=$2 ;;
                --work) work=$2 ;;
                --driver) driver=$2 ;;
                --other-autocad) other=$2 ;;
            esac
            shift 2 ;;
        --watch) watch=yes; shift ;;
        -*) die "unknown option $1; $usage" ;;
        *) [ -z "$zip" ] || die "$usage"; zip=$1; shift ;;
    esac
done
[ -n "$zip" ] || die "$usage"
case $windows in
    2000) version=win2k; name="Windows 2000" ;;
    xp) version=winxp; name="Windows XP" ;;
    7) version=win7; name="Windows 7" ;;
    10) version=win10; name="Windows 10" ;;
    *) die "--windows takes 2000, xp, 7 or 10, not $windows" ;;
esac
case $other in
    ""|2005|2006|2008|copy) ;;
    *) die "--other-autocad takes 2005, 2006, 2008 or copy, not $other" ;;
esac
case $windows in 2000|xp) arch=${arch:-win32} ;; *) arch=${arch:-win64} ;; esac
case $arch in
    win32|win64) ;;
    *) die "--arch takes win32 or win64, not $arch" ;;
esac
[ "$arch" = win32 ] || [ "$version" = win7 ] || [ "$version" = win10 ] ||
    die "$name runs here only as 32-bit Windows (--arch win32): Wine reports it only in a 32-bit prefix"
if [ "$lang" != C.UTF-8 ]; then
    [[ $lang =~ ^[a-z]{2,3}_[A-Z]{2}(\.(UTF-8|utf8))?$ ]] || die "--lang takes a locale such as ja_JP or de_DE.UTF-8, not $lang"
    lang=${lang%%.*}.UTF-8
    # Wine maps file names through the locale's charset, which must exist.
    # grep reads the whole list: with -q, locale could die of a closed pipe,
    # which pipefail would count as not found.
    locale -a 2>/dev/null | grep -ix "${lang%%.*}.utf8" >/dev/null ||
        die "the locale $lang is not installed (Debian's locales-all has every one)"
fi
[ "$watch" = no ] || [ -n "${DISPLAY:-}" ] || die "--watch needs a display (DISPLAY is not set)"
[ -f "$zip" ] || die "no such zip: $zip"
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
for tool in wine unzip convert xvfb-run; do
    command -v "$tool" >/dev/null || die "$tool is not installed (tools/install-deps.sh installs it)"
done
unzip -tqq "$zip" >/dev/null 2>&1 || die "not a zip that unpacks: $zip"

# The zip's entries: where the setup is, and each file beside it with its
# SHA-256, as the zip holds it.
listing=$("$python" - "$zip" <<'PY'
import hashlib, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for info in z.infolist():
        name = info.filename
        if name.startswith("/") or ".." in name.split("/"):
            print("outside\t" + name)
        elif not info.is_dir():
            print(hashlib.sha256(z.read(info)).hexdigest() + "\t" + name)
PY
) || die "cannot read $zip"
outside=$(printf '%s\n' "$listing" | sed -n 's/^outside\t//p')
[ -z "$outside" ] || die "the zip holds an entry outside its own folder: $(printf '%s' "$outside" | head -n 1)"
mapfile -t setups < <(printf '%s\n' "$listing" | cut -f2 | grep -i '\(^\|/\)quillmarksetup\.exe$')
[ ${#setups[@]} -eq 1 ] || die "the zip holds ${#setups[@]} setup programs (QuillmarkSetup.exe), not one"
setup_entry=${setups[0]}
setup_folder=$(dirname "$setup_entry")
[ "$setup_folder" != . ] || setup_folder=""

if [ -z "$driver" ]; then
    echo "try-package.sh: building the driver that clicks (build/win32)"
    (cd "$root" && cmake --preset win32 >/dev/null &&
        cmake --build build/win32 --target qm_e2e_driver qm_acad_2004 qm_acad_2005 qm_acad_2006 qm_acad_2008 >/dev/null) ||
        die "could not build the driver"
    driver=$root/build/win32/tests/e2e/qm_e2e_driver.exe
fi
[ -f "$driver" ] || die "no driver at $driver"
acad_exes=$(dirname "$driver")/acad
[ -f "$acad_exes/acad-2004.exe" ] || die "no AutoCAD program files beside the driver ($acad_exes)"

mkdir -p "$work" || die "cannot make $work"
work=$(cd "$work" && pwd)
export HOME=$work/home QM_WINE_HOME=$work/home
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=$lang LC_ALL=$lang
mkdir -p "$HOME"
template=$work/templates/$arch-$version
prefix=$work/prefix
if [ ! -d "$template" ]; then
    echo "try-package.sh: preparing a Wine prefix for $name ($arch), about 20 s the first time"
fi
bash "$root/tools/wine-prefix.sh" --arch "$arch" --version "$version" "$template" >"$work/prefix.log" 2>&1 ||
    die "could not make the Wine prefix (see $work/prefix.log)"
[ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
rm -rf "$prefix" "$work/pages" "$work/driver.log" "$work/marker.txt" "$work/platform.txt"
cp -a "$template" "$prefix" || die "could not copy the prefix"
export WINEPREFIX=$prefix
c=$prefix/drive_c

# The customer: the one user of the prefix, the zip in their Downloads.
user=$(ls "$c/users" | grep -vx Public | head -n 1)
downloads=$c/users/$user/Downloads
mkdir -p "$downloads"
unzip -q "$zip" -d "$downloads" || die "unzip could not unpack $zip"
win_path() { printf '%s' "${1//\//\\}"; }
setup_dir_win="C:\\users\\$user\\Downloads${setup_folder:+\\$(win_path "$setup_folder")}"
setup_dir=$downloads${setup_folder:+/$setup_folder}

# AutoCAD 2004: its folder with acad.exe (whose version resource says
# release 16.0) and the load list, its entries.
if [ "$arch" = win64 ]; then acad_rel="Program Files (x86)/AutoCAD 2004"; else acad_rel="Program Files/AutoCAD 2004"; fi
acad=$c/$acad_rel
acad_win="C:\\$(win_path "$acad_rel")"
mkdir -p "$acad/support"
cp "$acad_exes/acad-2004.exe" "$acad/acad.exe"
printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n' > "$acad/support/ACAD.RX"
records_before=$(grep -c '^quillmark.arx$' "$acad/support/ACAD.RX")
# Another AutoCAD beside it, or a copy of its folder; nothing may land there.
if [ -n "$other" ]; then
    if [ "$other" = copy ]; then other_rel="$acad_rel - Copy"; else other_rel="${acad_rel%/*}/AutoCAD $other"; fi
    other_dir=$c/$other_rel
    other_win="C:\\$(win_path "$other_rel")"
    if [ "$other" = copy ]; then
        cp -a "$acad" "$other_dir"
    else
        mkdir -p "$other_dir/support"
        cp "$acad_exes/acad-$other.exe" "$other_dir/acad.exe"
        cp "$acad/support/ACAD.RX" "$other_dir/support/ACAD.RX"
    fi
    other_before=$(cd "$other_dir" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
fi
printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R16.0]' '"CurVer"="ACAD-201:409"' '' \
    '[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R16.0\ACAD-201:409]' \
    "\"AcadLocation\"=\"${acad_win//\\/\\\\}\"" '' > "$c/try-autocad.reg"

export TRY_WORK=$work TRY_DRIVER=$driver TRY_WATCH=$watch TRY_SETUP_DIR=$setup_dir
export TRY_SETUP_DIR_WIN=$setup_dir_win TRY_SETUP_WIN="$setup_dir_win\\$(basename "$setup_entry")"
echo "try-package.sh: $name ($arch), locale $lang; the setup runs from $setup_dir_win"
if [ "$watch" = yes ]; then
    bash "$0" --in-session
else
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --in-session
fi

problems=()
# The pictures, and how far the wizard got.
if [ "$watch" = no ]; then
    mkdir -p "$work/pages"
    i=1
    for page in welcome ready done; do
        if [ -f "$c/try-$i.bmp" ]; then
            convert "$c/try-$i.bmp" "$work/pages/page-$i-$page.png" && rm -f "$c/try-$i.bmp"
        fi
        i=$((i + 1))
    done
    # A box's text runs on to the driver's next line of its own.
    said=$(awk '/^(ok |FAIL|driver exit)/ { box = 0 } box { printf " %s", $0 }
                sub(/^result box /, "") { box = 1; printf "%s", $0 }' "$work/driver.log")
    failed=$(grep -m1 '^FAIL' "$work/driver.log")
    [ -z "$said" ] || problems+=("the setup warned: $said")
    [ -z "$failed" ] || problems+=("the wizard did not get through: ${failed#FAIL }")
    grep -qx 'driver exit 0' "$work/driver.log" || [ -n "$failed" ] || problems+=("the driver failed (see $work/driver.log)")
fi

echo
sed -e 's/^version /Windows:          /' -e 's/^wow64 /WoW64:            /' -e 's/^acp /ANSI code page:   /' \
    -e '/^reported /d' "$work/platform.txt"
if [ "$watch" = no ]; then
    echo "pages:            $(ls "$work/pages" 2>/dev/null | tr '\n' ' ')(in $work/pages)"
fi

# A name as typed, or quoted where it holds more than printable ASCII.
is_printable_ascii() { local LC_ALL=C; [[ $1 != *[^\ -~]* ]]; }
shown() { if is_printable_ascii "$1"; then printf '%s' "$1"; else printf '%q' "$1"; fi; }

# Every file of the support folder against the zip's files beside the setup.
declare -A expected=()
while IFS=$'\t' read -r sum entry; do
    [ "$(dirname "$entry")" = "${setup_folder:-.}" ] && expected[${entry##*/}]=$sum
done < <(printf '%s\n' "$listing")
support=$acad/support
echo "support folder:   $acad_win\\support"
declare -A landed=()
for file in "$support"/*; do
    [ -f "$file" ] || continue
    base=${file##*/}
    sum=$(sha256sum < "$file" | cut -d' ' -f1)
    landed[$base]=$sum
    if [ -z "${expected[$base]:-}" ]; then
        verdict="extra" note=" (not in the zip)"
        [ "$base" = ACAD.RX ] && verdict="AutoCAD" note=" (AutoCAD's own)"
    elif [ "${expected[$base]}" = "$sum" ]; then
        verdict="same" note=""
    else
        verdict="DIFFERS" note=" (the zip's: ${expected[$base]})"
        problems+=("$(shown "$base") differs from the zip's")
    fi
    printf '  %-8s %s  %s%s\n' "$verdict" "$sum" "$(shown "$base")" "$note"
done
for base in "${!expected[@]}"; do
    if [ -z "${landed[$base]:-}" ]; then
        printf '  %-8s %-64s  %s%s\n' "MISSING" "" "$(shown "$base")" " (in the zip, not in the support folder)"
        problems+=("$(shown "$base") did not land")
    fi
done

if [ -n "$other" ]; then
    other_after=$(cd "$other_dir" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
    if [ "$other_after" = "$other_before" ]; then
        echo "other AutoCAD:    $other_win: nothing landed there"
    else
        echo "other AutoCAD:    $other_win: CHANGED"
        problems+=("files landed in $other_win, not only in AutoCAD 2004")
    fi
fi

echo "ACAD.RX ends:"
"$python" - "$support/ACAD.RX" <<'PY'
import sys
try:
    data = open(sys.argv[1], "rb").read()
except OSError:
    print("  (no ACAD.RX)")
    sys.exit()
lines = data.splitlines(keepends=True)
for line in lines[-4:]:
    text = line.rstrip(b"\r\n").decode("latin-1")
    end = line[len(line.rstrip(b"\r\n")):]
    print("  %-20s %s" % (text, {b"\r\n": "CR LF", b"\n": "LF", b"\r": "CR", b"": "(no line end)"}.get(end, repr(end))))
PY
records=$(grep -c '^quillmark.arx$' "$support/ACAD.RX" 2>/dev/null)
[ "$((records - records_before))" -eq 1 ] || problems+=("ACAD.RX got $((records - records_before)) quillmark.arx records, not 1")
marker=$(cat "$work/marker.txt" 2>/dev/null)
echo "marker:           QuilMrk = ${marker:-(none)} under HKLM\\Software\\Autodesk\\AutoCAD\\R16.0 (32-bit view)"
[ "$marker" = "REG_SZ 101" ] || problems+=("the marker value is ${marker:-missing}, not REG_SZ 101")

echo
if [ ${#problems[@]} -gt 0 ]; then
    printf 'try-package.sh: %s\n' "${problems[@]}"
    echo "try-package.sh: the installation is not what a customer should get (prefix kept: $prefix)"
    exit 1
fi
echo "try-package.sh: installed: every file of the zip landed byte for byte, one record, the marker (prefix: $prefix)"
