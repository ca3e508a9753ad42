#!/usr/bin/env bash
# prefix_copies.sh WORK-DIR RESULT-XML
# Two copies of the 64-bit template (tools/wine-copy.sh), as two tests get
# them: what Wine writes in one copy (both registry views, win.ini, a data
# file of its own set-up, a new file) shows there and neither in the other
# copy nor in the template, and a copy costs a small part of the template's
# disk, or all of it on another file system.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
work=$1 xml=$2
source "$QM_ROOT/tests/e2e/lib/results.sh"
source "$QM_ROOT/tests/e2e/lib/prefix.sh"
rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)
qm_wine_env "$work/home"
probe=QuillmarkCopyProbe
QM_XML_SUITE=wine
fails() { ! "$@"; }

qm_begin_scenario wine_prefix_copies

qm_case "two_copies_of_the_template"
template=$(qm_template) || qm_fail "no template"
qm_check "copy one" qm_copy_prefix "$template" "$work/one"
qm_check "copy two" qm_copy_prefix "$template" "$work/two"
# The copy's own blocks: du counts a hard-linked file once, under the
# first folder named.
read -r template_kb own_kb < <(du -sk "$template" "$work/one" | awk '{ printf "%s ", $1 } END { print "" }')
echo "      template ${template_kb} KB, a copy's own ${own_kb} KB"
qm_check "a copy takes under a tenth of the template's disk" test "$((own_kb * 10))" -lt "$template_kb"

qm_case "what_wine_writes_in_one_copy_stays_there"
(
    export WINEPREFIX=$work/one
    wine reg add "HKLM\\Software\\$probe" /v Machine /d one /f /reg:32 >/dev/null 2>&1
    wine reg add "HKCU\\Software\\$probe" /v User /d one /f >/dev/null 2>&1
    wine cmd /c "echo [$probe]>>C:\\windows\\win.ini" >/dev/null 2>&1
    wine cmd /c "echo 127.0.0.2 $probe>>C:\\windows\\system32\\drivers\\etc\\hosts" >/dev/null 2>&1
    wine cmd /c "echo $probe>C:\\users\\Public\\$probe.txt" >/dev/null 2>&1
    wineserver -w
)
# Where each write lands, relative to a prefix.
written=(system.reg user.reg drive_c/windows/win.ini drive_c/windows/system32/drivers/etc/hosts
         "drive_c/users/Public/$probe.txt")
holds_probe() { grep -qs "$probe" "$1"; }
for file in "${written[@]}"; do
    qm_check "copy one: $file holds the write" holds_probe "$work/one/$file"
done
for file in "${written[@]}"; do
    qm_check "copy two: $file does not" fails holds_probe "$work/two/$file"
    qm_check "template: $file does not" fails holds_probe "$template/$file"
done
qm_check "every file of the template as it was made" \
    bash -c 'cd "$1" && md5sum -c --quiet "$1.md5"' _ "$template"

# Where no hard link can be made, the copy is whole: a small stand-in for a
# template, copied onto another file system.
qm_case "a_copy_onto_another_file_system_is_whole"
other=/dev/shm/qm-prefix-copy.$$
if [ -d /dev/shm ] && [ "$(stat -c %d /dev/shm)" != "$(stat -c %d "$work")" ]; then
    mkdir -p "$work/small/drive_c/windows/system32"
    printf 'small\n' > "$work/small/.quillmark-prefix"
    printf 'REGEDIT4\n' > "$work/small/system.reg"
    printf 'MZ\n' > "$work/small/drive_c/windows/system32/small.dll"
    qm_check "wine-copy.sh onto /dev/shm" bash "$QM_ROOT/tools/wine-copy.sh" "$work/small" "$other"
    qm_check "every file there" diff -r "$work/small" "$other"
    qm_check_eq "files that are hard links" "$(find "$other" -type f -links +1 | wc -l)" 0
    rm -rf "$other" "$work/small"
else
    echo "      no other file system at /dev/shm: nothing to copy onto"
fi

for copy in one two; do
    WINEPREFIX=$work/$copy wineserver -k 2>/dev/null
done
rm -rf "$work/one" "$work/two"
qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
