# A page that cannot be made, shown on the real program: a copy of it whose
# template of one page names a control class that does not exist, so that
# the system makes no dialog from it. The wizard ends by itself before it
# shows anything or writes anything.

scenario_damaged_templates() {
    qm_new_scenario damaged_templates || { qm_case setup; qm_fail "no prefix"; return; }
    qm_acad_folder "$DRIVE_C/Program Files/AutoCAD 2004"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    local page id
    for page in welcome:102 ready:130 done:131; do
        id=${page#*:}
        page=${page%:*}
        qm_case "no_${page}_page_ends_at_once"
        # The system's Python, which has pefile.
        if ! /usr/bin/python3 "$QM_E2E/lib/damage_dialog.py" "$PRODUCT" \
                "$DRIVE_C/setup/QuillmarkSetup.exe" "$id"; then
            qm_fail "could not damage the $page page's template"
            continue
        fi
        # A wizard that showed a page would wait there for a click.
        QM_STEP_TIMEOUT=5 qm_check "ends with no page and no box" qm_drive exit
        qm_expect_marker ""
        qm_expect_acadrx "the load list as it was" \
            "$DRIVE_C/Program Files/AutoCAD 2004/support/ACAD.RX" 0
    done
    qm_end_prefix
}
