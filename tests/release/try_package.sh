#!/usr/bin/env bash
# try_package.sh ZIP DRIVER WORK-DIR RESULT-XML
# tools/try-package.sh as a vendor runs it: the signed package of the sample
# add-in on 32-bit XP in code page 932, clicked through under Xvfb, and what
# it prints checked against the zip; then, in a fresh copy of the same
# prefix, a zip packed by hand with a name beyond ASCII, which must be
# reported as not installed; then two rehearsals at once, the setup alone
# and an upgrade with the add-in held open, each in a prefix of its own;
# then with AutoCAD 2008 beside AutoCAD 2004, which must get nothing; then
# once more with --watch on a display of its own, clicked through by the
# pointer. One prefix boot for all.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
zip=$1 driver=$2 work=$3 xml=$4
source "$QM_ROOT/tests/e2e/lib/results.sh"
try=$QM_ROOT/tools/try-package.sh
rm -rf "$work" && mkdir -p "$work"

run() {   # COMMAND...: sets OUT and STATUS
    OUT=$("$@" 2>&1)
    STATUS=$?
    printf '%s\n' "$OUT" | sed 's/^/      | /'
}
says() { [[ $OUT == *"$1"* ]]; }
says_line() { grep -qxF -- "$1" <<<"$OUT"; }
# The run's own folders, as the report names them.
prefix_of() { sed -n 's/^try-package.sh: .*(prefix\( kept\)\{0,1\}: \(.*\))$/\2/p' <<<"$1"; }
pages_of() { sed -n 's/^pages: .*(in \(.*\))$/\1/p' <<<"$1"; }
fails() { ! "$@"; }
sum_in_zip() { unzip -p "$1" "$2" | sha256sum | cut -d' ' -f1; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] && [ "$(stat -c %s "$1")" -gt 2000 ]; }

qm_begin_scenario release_try_package

qm_case "the_signed_package_on_xp_in_code_page_932"
run bash "$try" --windows xp --lang ja_JP --work "$work/try" --driver "$driver" "$zip"
qm_check_eq "exit" "$STATUS" 0
qm_check "Windows XP" says_line "Windows:          5.1.2600"
qm_check "32-bit, no WoW64" says_line "WoW64:            no"
qm_check "code page 932" says_line "ANSI code page:   932"
qm_check "AutoCAD in the 32-bit Program Files" says_line 'support folder:   C:\Program Files\AutoCAD 2004\support'
while read -r entry; do
    name=${entry#Quillmark/}
    qm_check "$name: same as the zip" says_line "  same     $(sum_in_zip "$zip" "$entry")  $name"
done < <(zipinfo -1 "$zip" | grep -v '/$')
qm_check "ACAD.RX, AutoCAD's own" says "ACAD.RX (AutoCAD's own)"
qm_check "ACAD.RX: AutoCAD's CRLF lines, then the record" \
    test "$(printf '%s\n' "$OUT" | sed -n '/^ACAD.RX ends:$/,/^marker/p' | sed -n '3,5p' | tr -s ' ')" = \
    "$(printf '%s\n' ' acmted.arx CR LF' ' LF' ' quillmark.arx LF')"
qm_check "the marker" says_line 'marker:           QuilMrk = REG_SZ 101 under HKLM\Software\Autodesk\AutoCAD\R16.0 (32-bit view)'
qm_check "the verdict" says "try-package.sh: installed: every file of the zip landed byte for byte"
qm_check "where the files went" says_line 'files went to:    C:\Program Files\AutoCAD 2004\support'
qm_check "no box" says_line "boxes:            none"
prefix=$(prefix_of "$OUT")
qm_check "a prefix of the run's own" test -d "$prefix/drive_c"
for page in 1-welcome 2-ready 3-done; do
    qm_check "a picture of page $page" is_png "$(pages_of "$OUT")/page-$page.png"
done
# What it printed is what the prefix holds.
acad=$prefix/drive_c/Program\ Files/AutoCAD\ 2004
qm_check "the load list as printed" cmp "$acad/support/ACAD.RX" \
    <(printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n\nquillmark.arx\n')
qm_check "started from the Downloads folder" test -f "$prefix/drive_c/users/$(id -un)/Downloads/Quillmark/QuillmarkSetup.exe"

qm_case "a_name_beyond_ascii_is_reported_as_not_installed"
# Packed as zip does on Linux: the name stays UTF-8, which code page 932
# cannot hold.
hand=$work/by-hand/Quillmark
mkdir -p "$hand"
unzip -q -o "$zip" -d "$work/by-hand"
printf 'Handbuch\n' > "$hand/Handbuch-Übersicht.pdf"
(cd "$work/by-hand" && LC_ALL=C.UTF-8 zip -q -r "$work/by-hand.zip" Quillmark)
run bash "$try" --windows xp --lang ja_JP --work "$work/try" --driver "$driver" "$work/by-hand.zip"
qm_check_eq "exit" "$STATUS" 1
qm_check "the file is missing" says "MISSING"
qm_check "named" says "Handbuch-Übersicht.pdf (in the zip, not in the support folder)"
# Listed with a stand-in character, the file answers to no name: the setup
# finds that before it writes anything.
qm_check "the setup's warning" says "try-package.sh: the setup warned: The setup cannot install Handbuch-"
qm_check "the verdict" says "try-package.sh: the installation is not what a customer should get"
qm_check "nothing else landed either" says "MISSING                                                                    readme.txt"
qm_check "no record" says "ACAD.RX got 0 quillmark.arx records, not 1"
qm_check "no done page" fails test -f "$(pages_of "$OUT")/page-3-done.png"

# Two customers at once, each rehearsal in a prefix of its own: the setup
# double-clicked inside the zip, and an upgrade while AutoCAD holds the
# add-in open.
qm_case "alone_and_in_use_at_the_same_time"
bash "$try" --windows xp --alone --work "$work/try" --driver "$driver" "$zip" >"$work/alone.out" 2>&1 &
alone_pid=$!
run bash "$try" --windows xp --in-use quillmark.arx --work "$work/try" --driver "$driver" "$zip"
wait "$alone_pid"
alone_status=$?
IN_USE_OUT=$OUT IN_USE_STATUS=$STATUS
OUT=$(cat "$work/alone.out")
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "alone: exit" "$alone_status" 0
qm_check "alone: from a temporary folder" says "the setup runs from C:\\users\\$(id -un)\\Temp\\Temp1_"
qm_check "alone: the box, caption and text" \
    test "$(sed -n '/^box:/,/^files went to:/p' <<<"$OUT")" = "$(printf '%s\n' 'box:              "Waring"' \
        "    The add-in's files are not beside the setup: quillmark.arx is missing from its folder." '    ' \
        '    Extract all files of the package into one folder, then run QuillmarkSetup.exe from that folder.' \
        'files went to:    (nowhere)')"
qm_check "alone: nothing written" says_line "marker:           QuilMrk = (none) under HKLM\\Software\\Autodesk\\AutoCAD\\R16.0 (32-bit view)"
qm_check "alone: the verdict" says "try-package.sh: refused: run alone, the setup said so and wrote nothing"
alone_prefix=$(prefix_of "$OUT")
OUT=$IN_USE_OUT
qm_check_eq "in use: exit" "$IN_USE_STATUS" 0
qm_check "in use: the box names the file" \
    says "$(printf '%s\n' '    quillmark.arx is in use by another program, so it cannot be replaced.' '    ' \
        '    Close AutoCAD, then press "Install It" again.')"
qm_check "in use: then installed, one more record" \
    says "try-package.sh: installed: every file of the zip landed byte for byte, one record, the marker"
qm_check "in use: where the files went" says_line 'files went to:    C:\Program Files\AutoCAD 2004\support'
qm_check "two prefixes" test -n "$alone_prefix" -a "$alone_prefix" != "$(prefix_of "$OUT")"
qm_check "the upgrade's load list" cmp "$(prefix_of "$OUT")/drive_c/Program Files/AutoCAD 2004/support/ACAD.RX" \
    <(printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n\nquillmark.arx\n\nquillmark.arx\n')

qm_case "another_autocad_beside_2004_gets_nothing"
run bash "$try" --windows xp --lang ja_JP --work "$work/try" --driver "$driver" --other-autocad 2008 "$zip"
qm_check_eq "exit" "$STATUS" 0
qm_check "AutoCAD 2008 untouched, as reported" \
    says_line 'other AutoCAD:    C:\Program Files\AutoCAD 2008: nothing landed there'
qm_check "the verdict" says "try-package.sh: installed: every file of the zip landed byte for byte"
other=$(prefix_of "$OUT")/drive_c/Program\ Files/AutoCAD\ 2008
qm_check "AutoCAD 2008 has its own acad.exe" test -s "$other/acad.exe"
qm_check "its load list as it was" cmp "$other/support/ACAD.RX" \
    <(printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n')
qm_check "the add-in in AutoCAD 2004" test -f "$(prefix_of "$OUT")/drive_c/Program Files/AutoCAD 2004/support/quillmark.arx"
qm_check "the report names AutoCAD 2004" says_line 'files went to:    C:\Program Files\AutoCAD 2004\support'

qm_case "watch_opens_the_wizard_on_the_display_given"
# A person at that display, clicking with the real pointer: Next, Install It
# and Finish stand at one place on the three pages.
watch_and_click() {
    bash "$try" --watch --windows xp --work "$work/try" --driver "$driver" "$zip" >"$work/watch.out" 2>&1 &
    local pid=$! step window WIDTH HEIGHT
    for step in next install finish; do
        window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Quillmark - Install Wizard' | tail -n 1)
        [ -n "$window" ] || break
        sleep 2
        eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$window" $((WIDTH - 141)) $((HEIGHT - 26)) click 1
    done
    wait "$pid"
}
# xvfb-run is a POSIX shell script, which passes no exported functions on.
export try work driver zip
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f watch_and_click); watch_and_click"
STATUS=$?
OUT=$(cat "$work/watch.out")
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "exit" "$STATUS" 0
qm_check "says the wizard is on the display" says "the wizard is on your display; click through it"
qm_check "installed by those clicks" says "try-package.sh: installed: every file of the zip landed byte for byte"
qm_check "no pictures taken" fails test -e "$work/try/pages"

# Refused before any prefix is made.
printf 'not a zip\n' > "$work/not.zip"
mkdir -p "$work/two/a" "$work/two/b"
: > "$work/two/a/QuillmarkSetup.exe"
: > "$work/two/b/quillmarksetup.exe"
(cd "$work/two" && zip -q -r "$work/two.zip" a b)
printf 'only a readme\n' > "$work/two/readme.txt"
(cd "$work/two" && zip -q "$work/none.zip" readme.txt)

# name | arguments (ZIP: the signed package) | the message's words
refusal_cases() {
    cat <<'ROWS'
no_zip_named||usage: try-package.sh
two_zips|ZIP ZIP|usage: try-package.sh
an_unknown_option|--fast ZIP|unknown option --fast
windows_98|--windows 98 ZIP|--windows takes 2000, xp, 7 or 10, not 98
an_unknown_arch|--arch arm ZIP|--arch takes win32 or win64, not arm
a_64_bit_xp|--windows xp --arch win64 ZIP|Windows XP runs here only as 32-bit Windows
no_locale_shape|--lang japanese ZIP|--lang takes a locale such as ja_JP
a_locale_not_installed|--lang qq_QQ ZIP|the locale qq_QQ.UTF-8 is not installed
a_missing_zip|$work/none-such.zip|no such zip
not_a_zip|$work/not.zip|not a zip that unpacks
two_setup_programs|$work/two.zip|the zip holds 2 setup programs
no_setup_program|$work/none.zip|the zip holds 0 setup programs
watch_without_a_display|--watch ZIP|--watch needs a display
an_unknown_other_autocad|--other-autocad 2010 ZIP|--other-autocad takes 2005, 2006, 2008 or copy, not 2010
alone_and_in_use|--alone --in-use readme.txt ZIP|--alone and --in-use rehearse different customers
in_use_of_no_file_of_the_zip|--in-use acad.exe ZIP|--in-use takes one of the files the zip puts beside the setup
ROWS
}
while IFS='|' read -r name arguments words; do
    qm_case "refuses_$name"
    eval "set -- ${arguments//ZIP/\"\$zip\"}"
    run env -u DISPLAY bash "$try" --work "$work/refused" --driver "$driver" "$@"
    qm_check_eq "exit" "$STATUS" 2
    qm_check "says: $words" says "$words"
    qm_check "made no prefix" fails test -e "$work/refused/templates"
done < <(refusal_cases)

qm_end_scenario
qm_write_xml "$xml"
rm -rf "$work/try"/run-*/prefix
[ "$QM_FAILURES" = 0 ]
