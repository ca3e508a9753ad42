#!/usr/bin/env bash
# screenshots.sh: builds QuillmarkSetup.exe, runs it under Xvfb in a fresh
# prefix with a simulated AutoCAD 2004, and saves a picture of each page,
# caption included: build/screenshots/welcome.png, ready.png, done.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/screenshots
build=$root/build/win32
export QM_ROOT=$root
source "$root/tests/e2e/lib/prefix.sh"
source "$root/tests/e2e/lib/demo-autocad.sh"
qm_wine_env "$out/home"
prefix=$out/prefix
driver=$build/tests/e2e/qm_e2e_driver.exe

if [ "${1:-}" = --drive ]; then
    qm_demo_drive "$prefix" "$driver" "$out" welcome.png ready.png done.png >"$out/driver.log"
    exit
fi

cmake --preset win32 >/dev/null
cmake --build "$build" --target QuillmarkSetup qm_e2e_driver qm_acad_2004 >/dev/null
export QM_ACAD_EXES=$build/tests/e2e/acad
mkdir -p "$out"
rm -f "$out"/{welcome,ready,done}.png
qm_make_prefix "$out/template" >/dev/null
qm_copy_prefix "$out/template" "$prefix"
qm_demo_autocad "$prefix"
cp "$build/QuillmarkSetup.exe" "$prefix/drive_c/setup/"
if ! xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --drive 2>/dev/null; then
    echo "screenshots: the wizard did not go through its pages:" >&2
    cat "$out/driver.log" >&2
    exit 1
fi
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$prefix"
for page in welcome ready done; do echo "$out/$page.png"; done
