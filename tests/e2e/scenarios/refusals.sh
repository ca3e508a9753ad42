# What the setup refuses before it writes anything, on the real exe: run
# without the add-in beside it, and an upgrade while AutoCAD holds the
# add-in open. And what it replaces that it used to refuse or ruin: an
# older install's read-only files, a package's own ACAD.RX.

QM_NO_ADDIN=$'The add-in\'s files are not beside the setup: quillmark.arx is missing from its folder.\n\nExtract all files of the package into one folder, then run QuillmarkSetup.exe from that folder.'
QM_IN_USE=$'quillmark.arx is in use by another program, so it cannot be replaced.\n\nClose AutoCAD, then press "Install It" again.'

qm_expect_nothing_written() {   # ACAD-FOLDER RECORDS-BEFORE
    qm_expect_acadrx "the load list as it was" "$1/support/ACAD.RX" "$2"
    qm_check_eq "files in the support folder" "$(ls "$1/support" | tr '\n' ' ')" "${3:-ACAD.RX }"
}

scenario_not_beside() {
    qm_new_scenario not_beside || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"

    # Windows runs a setup double-clicked inside a zip alone, from a
    # temporary folder of its own.
    qm_case "alone_in_a_temporary_folder"
    mkdir -p "$DRIVE_C/Temp/Temp1_quillmark.zip"
    cp "$PRODUCT" "$DRIVE_C/Temp/Temp1_quillmark.zip/QuillmarkSetup.exe"
    qm_check "the box, the ready page again, Cancel ends" \
        qm_drive_in 'C:\Temp\Temp1_quillmark.zip' page welcome click 1 page ready click 1 \
                    box "$QM_NO_ADDIN" page ready click 2 nowindows exit
    qm_expect_marker ""
    qm_expect_nothing_written "$acad" 0

    qm_case "copied_to_the_desktop"
    local desk=$DRIVE_C/users/Public/Desktop
    mkdir -p "$desk/quillmark.arx"   # a folder of the add-in's name is no add-in
    cp "$PRODUCT" "$desk/QuillmarkSetup.exe"
    printf 'figures\n' > "$desk/Budget 2004.xls"
    printf 'JFIF\n' > "$desk/holiday.jpg"
    qm_check "the same box, the same way back" \
        qm_drive_in 'C:\users\Public\Desktop' page welcome click 1 page ready click 1 \
                    box "$QM_NO_ADDIN" page ready click 2 exit
    qm_expect_marker ""
    qm_expect_nothing_written "$acad" 0

    qm_case "a_folder_with_nothing_in_it"
    mkdir -p "$DRIVE_C/empty"
    qm_check "the same box" \
        qm_drive_in 'C:\empty' page welcome click 1 page ready click 1 \
                    box "$QM_NO_ADDIN" page ready click 2 exit
    qm_expect_nothing_written "$acad" 0
    qm_end_prefix
}

qm_held_first() {   # the first step of the last drive held the file, the second started the setup
    printf '%s\n' "$DRIVE_OUT" | awk '$1 == "ok" && n++ < 2 { print $3 }' | tr '\n' ' ' |
        grep -qx 'hold start '
}

scenario_upgrade() {
    qm_new_scenario upgrade || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    local held="$ACAD_DIR_WIN\\support\\quillmark.arx"
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    qm_case "older_install"
    qm_check "installed once" qm_drive page welcome click 1 page ready click 1 page done click 1 exit
    printf 'QMARX newer add-in\n' > "$DRIVE_C/addin/quillmark.arx"
    printf 'Quillmark 1.23\r\n' > "$DRIVE_C/addin/readme.txt"

    # AutoCAD running holds its loaded add-in open.
    qm_case "held_add_in_refuses_and_writes_nothing"
    qm_check "the box names the file, the ready page again" \
        qm_drive_held "$held" page welcome click 1 page ready click 1 box "$QM_IN_USE" \
                 page ready click 2 exit
    qm_check "the add-in was held before the setup started" qm_held_first
    qm_expect_acadrx "still the one record" "$acad/support/ACAD.RX" 1
    qm_check "the old add-in and readme stay" \
        bash -c "grep -q placeholder \"\$1/quillmark.arx\" && grep -q 1.22 \"\$1/readme.txt\"" _ "$acad/support"

    qm_case "closed_then_install_it_again"
    qm_check "box, AutoCAD lets go, Install It again, done page" \
        qm_drive_held "$held" page welcome click 1 page ready click 1 box "$QM_IN_USE" \
                 page ready release click 1 page done click 1 exit
    qm_expect_acadrx "one more record, not two" "$acad/support/ACAD.RX" 2
    qm_expect_copied "$DRIVE_C/addin" "$acad/support"

    # Files copied from a CD arrive read-only (Wine: no write permission),
    # and a package may carry an ACAD.RX of its own.
    qm_case "read_only_older_files_and_a_packaged_load_list"
    chmod a-w "$acad/support/quillmark.arx" "$acad/support/readme.txt"
    printf 'QMARX newest add-in\n' > "$DRIVE_C/addin/quillmark.arx"
    printf 'vendor.arx\n' > "$DRIVE_C/addin/ACAD.RX"
    qm_check "installs" qm_drive page welcome click 1 page ready click 1 page done click 1 exit
    rm -f "$DRIVE_C/addin/ACAD.RX"
    qm_expect_copied "$DRIVE_C/addin" "$acad/support"
    qm_expect_acadrx "AutoCAD's lines kept, one more record" "$acad/support/ACAD.RX" 3
    qm_end_prefix
}
