# The package as users receive it: the exe given is packaged with the sample
# add-in by tools/package.sh, the zip is unpacked on drive C:, and the setup
# runs from the unpacked folder, its current folder. Not in the default
# list; run it by name ("package").

RELEASE_ADDIN=$QM_ROOT/tests/release/addin

scenario_package() {
    qm_new_scenario package || { qm_case setup; qm_fail "no prefix"; return; }
    local zip=$SCN/Quillmark.zip unpacked=$DRIVE_C/Quillmark name
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004

    qm_case "zip_holds_one_folder_with_the_exe_and_the_add_in"
    rm -f "$zip"
    qm_check "tools/package.sh makes the zip" bash "$QM_ROOT/tools/package.sh" --exe "$PRODUCT" "$RELEASE_ADDIN" "$zip"
    qm_check "unzip unpacks it on drive C:" unzip -q "$zip" -d "$DRIVE_C"
    local expected listed
    expected=$( { echo Quillmark/; echo Quillmark/QuillmarkSetup.exe;
                  for name in "$RELEASE_ADDIN"/*; do echo "Quillmark/${name##*/}"; done; } | LC_ALL=C sort)
    listed=$(zipinfo -1 "$zip" | LC_ALL=C sort)
    qm_check_eq "entries of the zip" "$listed" "$expected"
    qm_check "the exe in the zip is the one given" cmp "$PRODUCT" "$unpacked/QuillmarkSetup.exe"
    for name in "$RELEASE_ADDIN"/*; do
        qm_check "${name##*/} unpacked byte for byte" cmp "$name" "$unpacked/${name##*/}"
    done

    qm_case "installs_from_the_unpacked_folder"
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    local SETUP_EXE='C:\Quillmark\QuillmarkSetup.exe'   # read by qm_drive_in
    qm_check "Next, Install It, done page, Finish" \
        qm_drive_in 'C:\Quillmark' page welcome click 1 page ready click 1 page done click 1 exit
    qm_expect_marker "REG_SZ 101"
    qm_expect_acadrx "one record appended" "$acad/support/ACAD.RX" 1
    # Every file of the folder, the setup's own exe among them.
    qm_expect_copied "$unpacked" "$acad/support"
    qm_check "the exe arrived too" cmp "$PRODUCT" "$acad/support/QuillmarkSetup.exe"
    qm_end_prefix
}
