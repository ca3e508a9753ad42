#!/usr/bin/env bash
# try-package.sh [--windows 2000|xp|7|10] [--arch win32|win64] [--lang LOCALE]
#                [--alone | --in-use FILE] [--watch] [--work DIR] [--driver EXE]
#                [--other-autocad 2005|2006|2008|copy] ZIP
# A customer's machine in one command: a fresh Wine prefix of that Windows
# with a simulated AutoCAD 2004 (its registry entries in the 32-bit view, its
# folder, an ACAD.RX with CRLF lines as AutoCAD ships it), ZIP unpacked into
# the customer's Downloads folder, and the setup started from there in its
# own folder, as a double-click starts it. Then it prints what landed: each
# file of the support folder with its SHA-256 against the zip's, the last
# lines of ACAD.RX, the marker value, the folder the files went to and
# every box the customer saw. Exits 0 when every file of the zip arrived
# byte for byte, one record was appended and the marker is set (with
# --alone: when the setup refused and wrote nothing).
#
#   --windows    the version Wine reports (default 10)
#   --arch       win32 (no WoW64) or win64; default win32 for 2000 and XP,
#                win64 for 7 and 10
#   --lang       the locale Wine takes the ANSI code page from, such as
#                ja_JP (932), zh_CN (936), ko_KR (949), de_DE (1252);
#                default C.UTF-8 (1252)
#   --alone      only the setup, run from a temporary folder of its own, as
#                Windows runs it when it is double-clicked inside the zip
#                without extracting: the setup must refuse, and write nothing
#   --in-use FILE  FILE, one of the zip's files, held open without sharing
#                in AutoCAD's support folder, as a running AutoCAD holds its
#                add-in, over an older install put in place first; the setup
#                must say so and write nothing; the rehearsal then lets go
#                of FILE and presses "Install It" again
#   --watch      the wizard opens on your display for you to click through;
#                without it, it is clicked through under Xvfb and each page
#                is saved as a picture in WORK/pages/
#   --work       the folder for prefixes and pictures (default
#                build/try-package); one booted prefix per Windows shape is
#                kept there, and each run copies it into a folder of its own,
#                WORK/run-*, kept for a look afterwards, so rehearsals may
#                run at the same time
#   --driver     the e2e driver exe (default: built in build/win32); the
#                AutoCAD program files of each release (acad/) lie beside it
#   --other-autocad  another AutoCAD beside AutoCAD 2004 on drive C:, as in
#                a CAD office: 2005, 2006 or 2008 (its own folder with its
#                acad.exe and load list), or copy (a copy of the AutoCAD
#                2004 folder, "AutoCAD 2004 - Copy"); the report says
#                whether anything landed there
set -uo pipefail

die() { echo "try-package.sh: $*" >&2; exit 2; }
usage="usage: try-package.sh [--windows 2000|xp|7|10] [--arch win32|win64] [--lang LOCALE] [--alone | --in-use FILE] [--watch] [--work DIR] [--driver EXE] [--other-autocad 2005|2006|2008|copy] ZIP"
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
        # Alone, the setup must refuse: the ready page again, then Cancel.
        # Held, it must say so; let go, the same page installs.
        finish=(page done shot 'C:\try-3.bmp' click 1 exit)
        if [ "$TRY_MODE" = alone ]; then
            finish=(page ready click 2 exit)
        elif [ "$TRY_MODE" = in-use ]; then
            finish=(page ready release click 1 result "${finish[@]}")
        fi
        # Held before the setup starts, as AutoCAD holds it: never a moment
        # of the setup's run without it.
        hold=()
        [ -z "$TRY_HELD_WIN" ] || hold=(hold "$TRY_HELD_WIN")
        wine "$TRY_DRIVER" --timeout 20 "${hold[@]}" start "$TRY_SETUP_WIN" "$TRY_SETUP_DIR_WIN" \
            page welcome shot 'C:\try-1.bmp' click 1 page ready idle 1500 shot 'C:\try-2.bmp' \
            click 1 result "${finish[@]}" 2>&1 | tr -d '\r' >"$TRY_WORK/driver.log"
        echo "driver exit ${PIPESTATUS[0]}" >>"$TRY_WORK/driver.log"
    fi
    wine reg query 'HKLM\Software\Autodesk\AutoCAD\R16.0' /v QuilMrk /reg:32 2>/dev/null | tr -d '\r' |
        awk '$1 == "QuilMrk" { print $2 " " $3 }' >"$TRY_WORK/marker.txt"
    wineserver -k 2>/dev/null
    exit 0
fi

windows=10 arch="" lang=C.UTF-8 watch=no work=$root/build/try-package driver="" zip="" other=""
mode=normal in_use=""
while [ $# -gt 0 ]; do
    case $1 in
        --windows|--arch|--lang|--work|--driver|--in-use|--other-autocad)
            [ $# -ge 2 ] || die "$1 needs a value; $usage"
            case $1 in
                --windows) windows=$2 ;;
                --arch) arch=$2 ;;
                --lang) lang=$2 ;;
                --work) work=$2 ;;
                --driver) driver=$2 ;;
                --in-use) in_use=$2 ;;
                --other-autocad) other=$2 ;;
            esac
            shift 2 ;;
        --watch) watch=yes; shift ;;
        --alone) [ "$mode" = normal ] || die "--alone and --in-use rehearse different customers; $usage"
                 mode=alone; shift ;;
        -*) die "unknown option $1; $usage" ;;
        *) [ -z "$zip" ] || die "$usage"; zip=$1; shift ;;
    esac
done
[ -n "$zip" ] || die "$usage"
if [ -n "$in_use" ]; then
    [ "$mode" = normal ] || die "--alone and --in-use rehearse different customers; $usage"
    mode=in-use
fi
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
[ "$watch" = no ] || [ "$mode" != in-use ] ||
    die "--in-use lets go of the file at the right moment itself: it does not go with --watch"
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
# The files beside the setup, by name: what an install copies.
beside=$(printf '%s\n' "$listing" | cut -f2 | while IFS= read -r entry; do
    [ "$(dirname "$entry")" = "${setup_folder:-.}" ] && printf '%s\n' "${entry##*/}"
done)
if [ "$mode" = in-use ]; then
    grep -qixF -- "$in_use" <<<"$beside" ||
        die "--in-use takes one of the files the zip puts beside the setup, not $in_use"
    in_use=$(grep -ixF -m1 -- "$in_use" <<<"$beside")
fi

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
# A folder of this run's own: another rehearsal may be running beside it.
run=$(mktemp -d "$work/run-XXXXXX") || die "cannot make a folder in $work"
prefix=$run/prefix
if [ ! -d "$template" ]; then
    echo "try-package.sh: preparing a Wine prefix for $name ($arch), about 20 s the first time"
fi
mkdir -p "$work/templates"
flock "$work/templates/.lock" \
    bash "$root/tools/wine-prefix.sh" --arch "$arch" --version "$version" "$template" >"$run/prefix.log" 2>&1 ||
    die "could not make the Wine prefix (see $run/prefix.log)"
bash "$root/tools/wine-copy.sh" "$template" "$prefix" >>"$run/prefix.log" 2>&1 ||
    die "could not copy the prefix (see $run/prefix.log)"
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
if [ "$mode" = alone ]; then
    # Opened inside the zip, Windows extracts only the program clicked, into
    # a temporary folder named after the zip, and runs it there.
    temp_rel="Temp1_$(basename "$zip")"
    setup_dir=$c/users/$user/Temp/$temp_rel
    setup_dir_win="C:\\users\\$user\\Temp\\$(win_path "$temp_rel")"
    mkdir -p "$setup_dir"
    cp "$downloads/$setup_entry" "$setup_dir/" || die "could not place the setup alone"
fi

# AutoCAD 2004: its folder with acad.exe (whose version resource says
# release 16.0) and the load list, its entries.
if [ "$arch" = win64 ]; then acad_rel="Program Files (x86)/AutoCAD 2004"; else acad_rel="Program Files/AutoCAD 2004"; fi
acad=$c/$acad_rel
acad_win="C:\\$(win_path "$acad_rel")"
mkdir -p "$acad/support"
cp "$acad_exes/acad-2004.exe" "$acad/acad.exe"
printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n' > "$acad/support/ACAD.RX"
held_win=""
if [ "$mode" = in-use ]; then
    # An older install: the same files, older bytes, and its record. Its
    # marker is left out, so that the report shows this run's.
    while IFS= read -r file_name; do
        [ "${file_name^^}" = ACAD.RX ] || printf 'older %s\r\n' "$file_name" > "$acad/support/$file_name"
    done <<<"$beside"
    printf '\nquillmark.arx\n' >> "$acad/support/ACAD.RX"
    held_win="$acad_win\\support\\$in_use"
fi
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

touch "$run/started"
export TRY_WORK=$run TRY_DRIVER=$driver TRY_WATCH=$watch TRY_SETUP_DIR=$setup_dir
export TRY_MODE=$mode TRY_HELD_WIN=$held_win
export TRY_SETUP_DIR_WIN=$setup_dir_win TRY_SETUP_WIN="$setup_dir_win\\$(basename "$setup_entry")"
echo "try-package.sh: $name ($arch), locale $lang; the setup runs from $setup_dir_win"
[ "$mode" != in-use ] || echo "try-package.sh: $in_use of an older install is held open in $acad_win\\support"
if [ "$watch" = yes ]; then
    bash "$0" --in-session
else
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --in-session
fi

problems=()
# The pictures, how far the wizard got, and the boxes it showed.
boxes=()     # "CAPTION<TAB>TEXT", the text's lines joined by "\n"
if [ "$watch" = no ]; then
    mkdir -p "$run/pages"
    i=1
    for page in welcome ready done; do
        if [ -f "$c/try-$i.bmp" ]; then
            convert "$c/try-$i.bmp" "$run/pages/page-$i-$page.png" && rm -f "$c/try-$i.bmp"
        fi
        i=$((i + 1))
    done
    # A box's text runs on to the driver's next lines of its own; its
    # caption follows.
    text="" inbox=no
    while IFS= read -r line; do
        if [[ $line =~ ^(ok\ |FAIL|driver\ exit|result\ ) ]] && [ "$inbox" = yes ]; then
            boxes+=($'\t'"$text")
            inbox=no
        fi
        case $line in
            "result caption "*) [ ${#boxes[@]} -eq 0 ] || boxes[-1]=${line#result caption }${boxes[-1]} ;;
            "result box "*) text=${line#result box }; inbox=yes ;;
            *) [ "$inbox" = no ] || text+=$'\n'$line ;;
        esac
    done < "$run/driver.log"
    [ "$inbox" = no ] || boxes+=($'\t'"$text")
    # The driver prints the box as the setup wrote it, in the ANSI code page.
    acp=$(sed -n 's/^acp //p' "$run/platform.txt")
    for i in "${!boxes[@]}"; do
        utf8=$(printf '%s' "${boxes[i]}" | iconv -f "CP${acp:-1252}" -t UTF-8 2>/dev/null) && boxes[i]=$utf8
    done
    failed=$(grep -m1 '^FAIL' "$run/driver.log")
    [ -z "$failed" ] || problems+=("the wizard did not get through: ${failed#FAIL }")
    grep -qx 'driver exit 0' "$run/driver.log" || [ -n "$failed" ] || problems+=("the driver failed (see $run/driver.log)")
    # The box each rehearsal expects comes first; any other is a warning.
    expected_boxes=0
    [ "$mode" = normal ] || expected_boxes=1
    if [ ${#boxes[@]} -lt "$expected_boxes" ]; then
        case $mode in
            alone) problems+=("the setup, run alone, did not refuse") ;;
            in-use) problems+=("the setup did not say that $in_use is in use") ;;
        esac
    elif [ "$mode" = in-use ] && [[ ${boxes[0]#*$'\t'} != *"$in_use"*"in use"* ]]; then
        problems+=("the setup's first box does not say that $in_use is in use")
    fi
    for ((i = expected_boxes; i < ${#boxes[@]}; i++)); do
        said=${boxes[i]#*$'\t'}
        problems+=("the setup warned: ${said//$'\n'/ }")
    done
fi

echo
sed -e 's/^version /Windows:          /' -e 's/^wow64 /WoW64:            /' -e 's/^acp /ANSI code page:   /' \
    -e '/^reported /d' "$run/platform.txt"
if [ "$watch" = no ]; then
    echo "pages:            $(ls "$run/pages" 2>/dev/null | tr '\n' ' ')(in $run/pages)"
    if [ ${#boxes[@]} -eq 0 ]; then
        echo "boxes:            none"
    else
        for box in "${boxes[@]}"; do
            echo "box:              \"${box%%$'\t'*}\""
            printf '%s\n' "${box#*$'\t'}" | sed 's/^/    /'
        done
    fi
fi

# Where this run wrote the zip's files: every folder outside the setup's
# own that now holds one of them, written since the run began (a copy
# keeps its source's time, so the inode's change time tells).
went=$(find "$c" -type f -cnewer "$run/started" -printf '%h\t%f\n' 2>/dev/null |
    while IFS=$'\t' read -r dir base; do
        case $dir in "$downloads"*|"$setup_dir"*) continue ;; esac
        grep -qxF -- "$base" <<<"$beside" && printf '%s\n' "$dir"
    done | sort -u | while IFS= read -r dir; do
        printf 'C:\\%s\n' "$(win_path "${dir#"$c"/}")"
    done)
echo "files went to:    ${went:-(nowhere)}" | sed '2,$s/^/                  /'

# A name as typed, or quoted where it holds more than printable ASCII.
is_printable_ascii() { local LC_ALL=C; [[ $1 != *[^\ -~]* ]]; }
shown() { if is_printable_ascii "$1"; then printf '%s' "$1"; else printf '%q' "$1"; fi; }

# Every file of the support folder against the zip's files beside the setup.
# A load list of the package's own is never copied: AutoCAD's stays.
declare -A expected=()
packaged_load_list=""
while IFS=$'\t' read -r sum entry; do
    [ "$(dirname "$entry")" = "${setup_folder:-.}" ] || continue
    base=${entry##*/}
    if [ "${base^^}" = ACAD.RX ]; then packaged_load_list=$base; continue; fi
    expected[$base]=$sum
done < <(printf '%s\n' "$listing")
# Alone, the setup must have copied nothing at all.
[ "$mode" = alone ] && expected=()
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
        [ "$mode" = alone ] && [ "$base" != ACAD.RX ] && problems+=("$(shown "$base") landed, though the setup ran alone")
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
[ -z "$packaged_load_list" ] ||
    echo "note:             the zip's $(shown "$packaged_load_list") is not copied: the setup never replaces AutoCAD's load list"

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
want_records=1 want_marker="REG_SZ 101"
[ "$mode" != alone ] || want_records=0 want_marker=""
[ "$((records - records_before))" -eq "$want_records" ] ||
    problems+=("ACAD.RX got $((records - records_before)) quillmark.arx records, not $want_records")
marker=$(cat "$run/marker.txt" 2>/dev/null)
echo "marker:           QuilMrk = ${marker:-(none)} under HKLM\\Software\\Autodesk\\AutoCAD\\R16.0 (32-bit view)"
[ "$marker" = "$want_marker" ] || problems+=("the marker value is ${marker:-missing}, not ${want_marker:-absent}")

echo
if [ ${#problems[@]} -gt 0 ]; then
    printf 'try-package.sh: %s\n' "${problems[@]}"
    echo "try-package.sh: the installation is not what a customer should get (prefix kept: $prefix)"
    exit 1
fi
if [ "$mode" = alone ]; then
    echo "try-package.sh: refused: run alone, the setup said so and wrote nothing (prefix: $prefix)"
    exit 0
fi
echo "try-package.sh: installed: every file of the zip landed byte for byte, one record, the marker (prefix: $prefix)"
