#!/usr/bin/env bash
# unreadable_folder.sh WINE-RUN FILEUTIL-TESTS-EXE WORK-DIR
# The walk against a folder Linux refuses to list, as Wine run by an
# ordinary user refuses it to a Windows program: made here, outside Wine,
# since Wine cannot open a folder without permissions to give them back.
# Everything made goes again.
set -uo pipefail
wine_run=$1 exe=$2 work=$3
mkdir -p "$work" && work=$(cd "$work" && pwd)
chmod -R u+rwx "$work" 2>/dev/null
find "$work" -mindepth 1 -delete
export QM_WINE_PREFIX=$work/prefix
tree=$QM_WINE_PREFIX/drive_c/qm-unreadable
"$wine_run" "$exe" --gtest_list_tests >/dev/null || { echo "FAIL: no prefix"; exit 1; }
mkdir -p "$tree/locked/inner" "$tree/open"
printf x >"$tree/locked/secret.txt"
printf x >"$tree/locked/inner/deeper.txt"
printf x >"$tree/open/o.txt"
chmod 000 "$tree/locked"
# Root reads every folder: the test shows nothing run as root.
if [ -r "$tree/locked" ]; then
  echo "FAIL: the folder can still be read; run as an ordinary user (tools/as-test-user.sh)"
  exit 1
fi
QM_UNREADABLE_TREE='C:\qm-unreadable\' "$wine_run" "$exe" --gtest_filter='UnreadableFolder.*'
status=$?
chmod -R u+rwx "$tree"
rm -rf "$tree"
exit $status
