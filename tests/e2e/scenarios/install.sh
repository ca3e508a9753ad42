# Installation through the real pages: the registry route, the warnings,
# and what is left on disk and in the registry afterwards.

scenario_install() {
    qm_new_scenario install || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    # As from a CD: Wine reports a file without write permission read-only,
    # and CopyFileA gives its copy the same attribute.
    chmod a-w "$DRIVE_C/addin/readme.txt"

    qm_case "pages_through_install_and_finish"
    qm_check "Next, Install It, done page (close refused), Finish, exit code 0" \
        qm_drive page welcome samepos click 1 page ready samepos click 1 page done samepos \
                 close page done click 1 exitcode 0
    qm_case "marker_load_list_and_files"
    qm_expect_marker "REG_SZ 101"
    qm_expect_acadrx "one record appended" "$acad/support/ACAD.RX" 1
    qm_expect_copied "$DRIVE_C/addin" "$acad/support"
    qm_check "the copy of a read-only file is left writable" \
        test "$(( 0$(stat -c %a "$acad/support/readme.txt") & 0200 ))" -ne 0

    qm_case "second_run_appends_a_second_record"
    printf 'old\n' > "$acad/support/readme.txt"
    qm_check "second installation" qm_drive page welcome click 1 page ready click 1 page done click 1 exit
    qm_expect_acadrx "two records" "$acad/support/ACAD.RX" 2
    qm_expect_copied "$DRIVE_C/addin" "$acad/support"
    qm_end_prefix
}

scenario_warning() {
    qm_new_scenario warning || { qm_case setup; qm_fail "no prefix"; return; }
    qm_case "no_autocad_warns_and_shows_ready_again"
    qm_check "Install It warns, the ready page comes back, Cancel ends" \
        qm_drive page welcome click 1 page ready click 1 box "Not find AutoCAD2004!" \
                 page ready click 2 nowindows exitcode 2
    qm_case "nothing_written"
    qm_expect_marker ""
    local left
    left=$(find "$DRIVE_C" -iname acad.rx -print | head -3)
    qm_check_eq "no ACAD.RX anywhere" "$left" ""
    qm_end_prefix
}

# A load list that cannot be opened: a folder stands in its place.
scenario_acadrx_failure() {
    qm_new_scenario acadrx_failure || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    mkdir -p "$acad/support/ACAD.RX"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    qm_case "unopenable_load_list_warns"
    qm_check "\"Not find ACAD.RX!\", the ready page again, Cancel ends" \
        qm_drive page welcome click 1 page ready click 1 box "Not find ACAD.RX!" \
                 page ready click 2 nowindows exit
    qm_case "abandoned_before_copying"
    qm_expect_not_copied "$DRIVE_C/addin" "$acad/support"

    qm_case "missing_support_folder_warns"
    rm -rf "$acad/support"
    qm_check "no support folder: \"Not find ACAD.RX!\"" \
        qm_drive page welcome click 1 page ready click 1 box "Not find ACAD.RX!" \
                 page ready click 2 exit
    qm_end_prefix
}

# A file that cannot be replaced: a folder of its name in the support
# folder. It is found before anything is written, with the system's reason.
scenario_copy_failure() {
    qm_new_scenario copy_failure || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    mkdir -p "$acad/support/readme.txt"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    qm_case "unreplaceable_file_warns_and_no_done_page"
    qm_check "the box names the file and why, the ready page again, Cancel ends" \
        qm_drive page welcome click 1 page ready click 1 \
                 box $'The setup cannot install readme.txt:\nAccess denied.\n\nNothing has been installed.' \
                 page ready click 2 exitcode 2
    qm_case "nothing_written"
    qm_expect_acadrx "no record" "$acad/support/ACAD.RX" 0
    qm_expect_marker ""
    qm_check "nothing copied" \
        test ! -e "$acad/support/quillmark.arx" -a ! -e "$acad/support/Quillmark.hlp"
    qm_end_prefix
}
