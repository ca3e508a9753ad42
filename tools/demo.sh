#!/usr/bin/env bash
# demo.sh: installs what is missing, builds QuillmarkSetup.exe and runs it
# in a Wine prefix of its own (build/demo/prefix) holding a simulated
# AutoCAD 2004 and the Quillmark add-in folder.
#  - With a display (and not under CI) the wizard is yours to click through.
#  - Without one it runs under Xvfb and clicks Next, Install It and Finish
#    itself, saving build/demo/page-1-welcome.png, page-2-ready.png and
#    page-3-done.png.
# Either way it then shows what the installation did. A second run installs
# again into the same prefix, so ACAD.RX gets a second record.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=$root/build/demo
build=$root/build/win32
export QM_ROOT=$root
source "$root/tests/e2e/lib/prefix.sh"
source "$root/tests/e2e/lib/demo-autocad.sh"
qm_wine_env "$demo/home"
prefix=$demo/prefix
driver=$build/tests/e2e/qm_e2e_driver.exe

if [ "${1:-}" = --drive ]; then
    # Inside Xvfb: one display for every Wine command of this part.
    qm_demo_drive "$prefix" "$driver" "$demo" page-1-welcome.png page-2-ready.png page-3-done.png
    exit
fi

if [ -f "$root/tools/install-deps.sh" ]; then
    bash "$root/tools/install-deps.sh"
fi
cmake --preset win32 >/dev/null
cmake --build "$build" --target QuillmarkSetup qm_e2e_driver qm_acad_2004
export QM_ACAD_EXES=$build/tests/e2e/acad
mkdir -p "$demo"

if [ ! -d "$prefix" ]; then
    echo "demo: preparing a Wine prefix with a simulated AutoCAD 2004 (about 20 s the first time)"
    qm_make_prefix "$demo/template"
    qm_copy_prefix "$demo/template" "$prefix"
    qm_demo_autocad "$prefix"
fi
cp "$build/QuillmarkSetup.exe" "$prefix/drive_c/setup/"
acad=$prefix/drive_c/Program\ Files/AutoCAD\ 2004
records_before=$(grep -c '^quillmark.arx$' "$acad/support/ACAD.RX" || true)
declare -A before=()
mapfile -t acad_exes < <(find "$prefix/drive_c" -iname acad.exe)
for exe in "${acad_exes[@]}"; do
    before[$exe]=$(grep -c '^quillmark.arx$' "$(dirname "$exe")/support/ACAD.RX" 2>/dev/null || true)
done

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    echo "demo: the wizard is on your screen; click Next, Install It and Finish."
    (cd "$prefix/drive_c/Quillmark" && WINEPREFIX=$prefix wine 'C:\setup\QuillmarkSetup.exe') || true
else
    echo "demo: no display; running the wizard under Xvfb and clicking through it"
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --drive
    echo "demo: pictures of the pages:"
    ls -1 "$demo"/page-*.png | sed 's/^/  /'
fi

export WINEPREFIX=$prefix
records=$(grep -c '^quillmark.arx$' "$acad/support/ACAD.RX" || true)
echo
# The folder found is the one beside whose acad.exe the record landed.
found="(none)"
for exe in "${acad_exes[@]}"; do
    dir=$(dirname "$exe")
    now=$(grep -c '^quillmark.arx$' "$dir/support/ACAD.RX" 2>/dev/null || true)
    if [ "${now:-0}" -gt "${before[$exe]:-0}" ]; then
        found="C:/${dir#"$prefix/drive_c/"}/"
    fi
done
echo "AutoCAD folder found:  ${found//\//\\}"
echo "marker value:          $(qm_query_marker "$prefix" | sed 's/^$/(none)/') under HKLM\\Software\\Autodesk\\AutoCAD\\R16.0 (32-bit view)"
echo "ACAD.RX records:       $records (before this run: $records_before); its last bytes:"
tail -c 48 "$acad/support/ACAD.RX" | hexdump -C | sed 's/^/  /'
echo "files in $DEMO_ACAD_WIN\\support:"
ls -l "$acad/support" | tail -n +2 | sed 's/^/  /'
wineserver -k 2>/dev/null || true
[ "$records" -gt "$records_before" ]
