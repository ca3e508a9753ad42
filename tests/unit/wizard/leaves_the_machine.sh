#!/usr/bin/env bash
# leaves_the_machine.sh WINE-RUN WIZARD-TESTS-EXE WORK-DIR
# The wizard tests on a machine that already has AutoCAD 2004's registry
# entries and folders of the names the tests use: a whole run of
# wizard_tests.exe passes and leaves every one of them as it was, and leaves
# nothing of its own. Then, with an acad.exe on drive C: that no test put
# there, the tests refuse to run and that AutoCAD's load list stays as it was.
set -uo pipefail
wine_run=$1 exe=$2 work=$3
# The folder is given, and may not be made again: empty it.
mkdir -p "$work" && work=$(cd "$work" && pwd) && find "$work" -mindepth 1 -delete
export QM_WINE_PREFIX=$work/prefix
c=$QM_WINE_PREFIX/drive_c
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

wine_do() { # ARGS...: wine in the test's prefix, its output without CRs
  WINEPREFIX=$QM_WINE_PREFIX WINEDEBUG=-all HOME=$work/home wine "$@" 2>/dev/null | tr -d '\r'
}
reg_add() { # KEY NAME DATA, in the view a 32-bit program sees
  wine_do reg add "$1" /v "$2" /d "$3" /f /reg:32 >/dev/null
}
state() { # what the run must leave as it found it
  wine_do reg query 'HKLM\Software\Autodesk' /s /reg:32
  wine_do reg query 'HKCU\Software\QuillmarkTests' /s
  (cd "$c" && find addin Reg AutoCAD qm-wizard-* acad.exe -printf '%p %s %m\n' 2>/dev/null |
     LC_ALL=C sort && find addin Reg AutoCAD -type f -exec md5sum {} + 2>/dev/null | LC_ALL=C sort)
}

mkdir -p "$work/home"
# The prefix, made as wine-run.sh makes every test's, before anything is put in it.
"$wine_run" "$exe" --gtest_list_tests >/dev/null || { echo "FAIL: no prefix"; exit 1; }

release='HKLM\Software\Autodesk\AutoCAD\R16.0'
reg_add "$release" CurVer ACAD-201:409
reg_add "$release\\ACAD-201:409" AcadLocation 'C:\Reg'
reg_add 'HKLM\Software\Autodesk\Other' Kept yes
mkdir -p "$c/addin" "$c/Reg/support" "$c/AutoCAD/support/sub"
printf 'mine\n' >"$c/addin/readme.txt"
printf 'theirs.arx\n' >"$c/Reg/support/ACAD.RX"
printf 'kept\n' >"$c/AutoCAD/support/sub/kept.txt"
chmod a-w "$c/addin/readme.txt"
WINEPREFIX=$QM_WINE_PREFIX wineserver -w
before=$(state)
grep -q 'AcadLocation' <<<"$before" || fail "the registry entries were not planted"

echo "== wizard_tests.exe on a machine with AutoCAD's entries and the tests' folder names"
if ! "$wine_run" "$exe" >"$work/run.log" 2>&1; then
  tail -40 "$work/run.log"
  fail "wizard_tests.exe failed on that machine"
fi
WINEPREFIX=$QM_WINE_PREFIX wineserver -w
after=$(state)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after")
  fail "the run changed what it found"
fi

echo "== with an acad.exe on drive C: that no test put there"
printf 'MZ' >"$c/AutoCAD/acad.exe"
printf 'acad.arx\n' >"$c/AutoCAD/support/ACAD.RX"
WINEPREFIX=$QM_WINE_PREFIX wineserver -w
before=$(state)
if "$wine_run" "$exe" --gtest_filter='WizardFixture.*' >"$work/refused.log" 2>&1; then
  fail "the tests ran with AutoCAD on the drive"
fi
grep -q 'finds an acad.exe no test put there' "$work/refused.log" ||
  { tail -20 "$work/refused.log"; fail "no word of the acad.exe that stopped the run"; }
WINEPREFIX=$QM_WINE_PREFIX wineserver -w
after=$(state)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after")
  fail "the refused run changed what it found"
fi

WINEPREFIX=$QM_WINE_PREFIX wineserver -k 2>/dev/null
[ $failures -eq 0 ] && echo "machine left as found"
exit $((failures > 0))
