#!/usr/bin/env bash
# try_package.sh ZIP DRIVER WORK-DIR RESULT-XML
# tools/try-package.sh as a vendor runs it: the signed package of the sample
# add-in on 32-bit XP in code page 932, clicked through under Xvfb, and what
# it prints checked against the zip; then, in a fresh copy of the same
# prefix, a zip packed by hand with a name beyond ASCII, which must be
# reported as not installed; then once more with --watch on a display of
# its own, clicked through by the pointer. One prefix boot for all three.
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
for page in 1-welcome 2-ready 3-done; do
    qm_check "a picture of page $page" is_png "$work/try/pages/page-$page.png"
done
# What it printed is what the prefix holds.
acad=$work/try/prefix/drive_c/Program\ Files/AutoCAD\ 2004
qm_check "the load list as printed" cmp "$acad/support/ACAD.RX" \
    <(printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n\nquillmark.arx\n')
# The prefix's one user is whoever booted the shared template: the test user.
users=$(ls "$work/try/prefix/drive_c/users" | grep -vx Public | head -n 1)
qm_check "started from the Downloads folder" test -f "$work/try/prefix/drive_c/users/$users/Downloads/Quillmark/QuillmarkSetup.exe"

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
qm_check "the setup's warning" says "try-package.sh: the setup warned: Could not copy:"
qm_check "the verdict" says "try-package.sh: the installation is not what a customer should get"
qm_check "the other files still landed" says_line "  same     $(sum_in_zip "$zip" Quillmark/readme.txt)  readme.txt"
qm_check "no done page" fails test -f "$work/try/pages/page-3-done.png"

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
rm -rf "$work/try/prefix"
[ "$QM_FAILURES" = 0 ]
