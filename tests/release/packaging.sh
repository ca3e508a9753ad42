#!/usr/bin/env bash
# packaging.sh EXE WORK-DIR RESULT-XML
# tools/package.sh without Wine: the same inputs give the same bytes, an old
# zip of the same name is replaced, and every add-in folder or setting the
# setup could not ship is refused with a message and no zip.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1 work=$2 xml=$3
source "$QM_ROOT/tests/e2e/lib/results.sh"
package=$QM_ROOT/tools/package.sh
sample=$QM_ROOT/tests/release/addin
rm -rf "$work" && mkdir -p "$work"

qm_begin_scenario release_packaging

qm_case "same_inputs_give_the_same_zip"
bash "$package" --exe "$exe" "$sample" "$work/first.zip" >/dev/null
sleep 1   # a second later, in another zone and umask: no date or mode may leak in
(umask 077; TZ=Asia/Tokyo bash "$package" --exe "$exe" "$sample" "$work/second.zip" >/dev/null)
qm_check "two runs, one byte sequence" cmp "$work/first.zip" "$work/second.zip"
qm_check_eq "every entry dated 2000-01-01 00:00" \
    "$(TZ=UTC zipinfo -T "$work/first.zip" | awk '/^[-d]/ { print $7 }' | sort -u)" "20000101.000000"
SOURCE_DATE_EPOCH=1700000000 bash "$package" --exe "$exe" "$sample" "$work/dated.zip" >/dev/null
qm_check_eq "SOURCE_DATE_EPOCH dates the entries" \
    "$(TZ=UTC zipinfo -T "$work/dated.zip" | awk '/^[-d]/ { print $7 }' | sort -u)" "20231114.221320"

qm_case "an_old_zip_of_that_name_is_replaced"
printf 'stale\n' > "$work/stale.txt"
(cd "$work" && zip -q replaced.zip stale.txt)
bash "$package" --exe "$exe" "$sample" "$work/replaced.zip" >/dev/null
qm_check "the new zip holds no entry of the old one" cmp "$work/first.zip" "$work/replaced.zip"

# name | how the sound inputs go wrong | the message's words
refusal_cases() {
    cat <<'ROWS'
missing_folder|addin=$work/none|no add-in folder
a_file_for_the_folder|addin=$sample/readme.txt|not a folder
empty_folder|empty_addin|holds no files
only_a_subfolder|empty_addin; mkdir "$addin/docs"|docs is not a file
a_subfolder_beside_the_files|copy_addin; mkdir "$addin/docs"|docs is not a file
the_setup_program_s_name|copy_addin; : > "$addin/quillmarksetup.EXE"|take the setup program's place
two_names_one_on_windows|copy_addin; : > "$addin/README.TXT"|are one name on Windows
a_colon_in_a_name|copy_addin; : > "$addin/a:b.txt"|not a name Windows can hold
a_device_name|copy_addin; : > "$addin/aux.txt"|not a name Windows can hold
a_trailing_dot|copy_addin; : > "$addin/notes."|not a name Windows can hold
a_newline_in_a_name|copy_addin; : > "$addin/two"$'\n'"lines"|not a name Windows can hold
no_exe|exe_given=$dir/none.exe|no setup program
not_an_exe|exe_given=$sample/readme.txt|not a Windows program
not_a_zip_name|out=$dir/Quillmark.tar|must be named *.zip
no_folder_for_the_zip|out=$dir/none/Quillmark.zip|no folder for the package
password_without_certificate|export QM_SIGN_PASSWORD_FILE=$sample/readme.txt|which certificate
missing_certificate|export QM_SIGN_PFX=$dir/none.pfx|QM_SIGN_PFX names no file
date_not_a_number|export SOURCE_DATE_EPOCH=yesterday|SOURCE_DATE_EPOCH
date_before_1980|export SOURCE_DATE_EPOCH=0|SOURCE_DATE_EPOCH
ROWS
}

while IFS='|' read -r name setup expected; do
    qm_case "refuses_$name"
    dir=$work/$name
    mkdir -p "$dir"
    message=$(
        # Sound inputs, which each row spoils in one way.
        addin=$sample exe_given=$exe out=$dir/Quillmark.zip
        unset QM_SIGN_PFX QM_SIGN_PASSWORD_FILE SOURCE_DATE_EPOCH
        empty_addin() { addin=$dir/addin; mkdir -p "$addin"; }
        copy_addin() { empty_addin; cp "$sample"/* "$addin/"; }
        eval "$setup"
        bash "$package" --exe "$exe_given" "$addin" "$out" 2>&1 >/dev/null
        echo "exit $?"
        ls -A "$dir" | grep -c '\.zip$\|^\.package'
    )
    left=${message##*$'\n'}
    message=${message%$'\n'*}
    status=${message##*$'\n'}
    message=${message%$'\n'*}
    printf '%s\n' "$message" | sed 's/^/      | /'
    qm_check "non-zero exit ($status)" test "$status" != "exit 0"
    qm_check "says: $expected" test "${message#*"$expected"}" != "$message"
    qm_check_eq "no zip or scratch folder left" "$left" 0
done < <(refusal_cases)

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
