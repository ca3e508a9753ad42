# The walk of drive C: for acad.exe, through the real pages.

qm_listing() {   # WINDOWS-FOLDER: names in the order Wine lists them
    wine "$DRIVER" ls "$1" 2>/dev/null | tr -d '\r'
}

# Folders under DIR, spread over a tree so that no folder is huge: the walk
# notifies once per folder, which is what makes it take time.
qm_bulk_folders() {   # DIR COUNT
    python3 - "$1" "$2" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    os.makedirs(os.path.join(root, "g%03d" % (i // 100), "f%03d" % (i % 100)), exist_ok=True)
PY
}

scenario_search() {
    qm_new_scenario search || { qm_case setup; qm_fail "no prefix"; return; }
    # One copy per top-level folder; no copy in the root.
    local tops=("AutoCAD 2002" "Program Files" "Tools") subs=("AutoCAD 2002" "Program Files/AutoCAD 2004" "Tools/CAD")
    local i
    for i in 0 1 2; do
        qm_acad_folder "$DRIVE_C/${subs[$i]}"
        qm_acad_exe "$DRIVE_C/${subs[$i]}/acad.exe" 2004
    done
    # The walk takes a folder's subfolders in listing order, so the copy
    # under the top folder listed last is the last one found.
    local winner="" name
    while read -r name; do
        for i in 0 1 2; do [ "$name" = "${tops[$i]}" ] && winner=${subs[$i]}; done
    done < <(qm_listing 'C:\')
    echo "      listed last: $winner"

    qm_case "installs_into_the_last_found_folder"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "record in C:\\${winner//\//\\}\\support\\ACAD.RX" "$DRIVE_C/$winner/support/ACAD.RX" 1
    qm_expect_copied "$DRIVE_C/addin" "$DRIVE_C/$winner/support"
    for i in 0 1 2; do
        [ "${subs[$i]}" = "$winner" ] && continue
        qm_expect_acadrx "other copy ${subs[$i]} untouched" "$DRIVE_C/${subs[$i]}/support/ACAD.RX" 0
    done
    qm_expect_marker ""
    qm_end_prefix
}

# A copy in the root is found last, and the root is too short a folder: the
# registry decides.
scenario_search_root() {
    qm_new_scenario search_root || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    qm_acad_folder "$DRIVE_C/Sub"
    qm_acad_exe "$DRIVE_C/Sub/acad.exe" 2004
    qm_acad_exe "$DRIVE_C/ACAD.EXE" 2004
    qm_case "root_copy_falls_back_on_the_registry"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "record in the registry's folder" "$acad/support/ACAD.RX" 1
    qm_expect_acadrx "C:\\Sub untouched" "$DRIVE_C/Sub/support/ACAD.RX" 0
    qm_expect_marker "REG_SZ 101"
    qm_end_prefix
}

# How long the walk went on after the last no-page window of the last
# drive: the margin that window had, for the log.
qm_walk_margin() {
    printf '%s\n' "$DRIVE_OUT" | awk '$1 == "ok" && $3 == "nopage" { at = $2 }
        $1 == "ok" && $3 == "exit" && at != "" { printf "      the walk went on %.2f s after the no-page window\n", $2 - at }'
}

# A drive large enough that the walk takes seconds: the pages answer while
# it runs, and the program ends only once every walk has.
scenario_long_walk() {
    qm_new_scenario long_walk || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    qm_bulk_folders "$DRIVE_C/bulk" "${QM_BULK_FOLDERS:-8000}"

    qm_case "nested_walks_then_finish_waits_for_them"
    qm_check "Back/Next twice, Install It, Finish: no page while the walks go on, then exit" \
        qm_drive page welcome click 1 page ready click 1002 page welcome click 1 page ready \
                 click 1002 page welcome click 1 page ready click 1 page done click 1 \
                 nopage 1500 exit
    qm_walk_margin
    qm_expect_acadrx "installed during the walk" "$acad/support/ACAD.RX" 1

    # A walk left to run on alone is quick: on two cores the 8000 folders
    # took under 4 s after Cancel (with the windows gone, several times
    # faster than with a page up), leaving the 1.5 s no-page window a margin
    # of under 2 s that a busy moment of the driver's could eat. Twice the
    # folders for these two cases. The Cancel goes at once: from the ready
    # page on, the walk is the only thing that can take it.
    qm_bulk_folders "$DRIVE_C/bulk" "$((2 * ${QM_BULK_FOLDERS:-8000}))"
    qm_case "cancel_on_ready_during_the_walk"
    qm_check "Cancel: the windows go at once, the program ends when the walk does" \
        qm_drive page welcome click 1 page ready click 2 nowindows nopage 1500 exit
    qm_walk_margin

    qm_case "finish_on_welcome_cancel_during_the_walk"
    qm_check "Back, then Cancel on the welcome page: no page until the walk ends" \
        qm_drive page welcome click 1 page ready click 1002 page welcome click 2 nopage 1500 exit
    qm_walk_margin
    qm_end_prefix
}

# AutoCAD 2004 and 2008 side by side, 2008's folder listed after 2004's: the
# latest match would be 2008's. Of the parents tried, the first where Wine
# lists them in that order is kept (the order is the file system's).
qm_side_by_side() {   # sets SIDE (unix path of the parent) and SIDE_WIN
    local parent listed
    for parent in "Program Files" "Programs" "CAD" "Apps" "Autodesk" "Tools"; do
        mkdir -p "$DRIVE_C/$parent/AutoCAD 2004" "$DRIVE_C/$parent/AutoCAD 2008"
        listed=$(qm_listing "C:\\$parent" | grep -x 'AutoCAD 200[48]' | tr '\n' ' ')
        if [ "$listed" = "AutoCAD 2004 AutoCAD 2008 " ]; then
            SIDE=$DRIVE_C/$parent SIDE_WIN="C:\\$parent"
            return 0
        fi
        rm -rf "$DRIVE_C/$parent/AutoCAD 2004" "$DRIVE_C/$parent/AutoCAD 2008"
        rmdir "$DRIVE_C/$parent" 2>/dev/null
    done
    return 1
}

scenario_search_other_autocad() {
    qm_new_scenario search_other_autocad || { qm_case setup; qm_fail "no prefix"; return; }
    qm_case "2008_listed_after_2004"
    if ! qm_side_by_side; then
        qm_fail "no parent where Wine lists AutoCAD 2008 after AutoCAD 2004"
        qm_end_prefix
        return
    fi
    echo "      side by side in $SIDE_WIN"
    local a2004=$SIDE/AutoCAD\ 2004 a2008=$SIDE/AutoCAD\ 2008
    qm_acad_folder "$a2004"
    qm_acad_folder "$a2008"
    qm_acad_exe "$a2004/acad.exe" 2004
    qm_acad_exe "$a2008/acad.exe" 2008

    # No AutoCAD 2004 entries: its version resource alone tells it apart.
    qm_case "by_version_the_files_go_to_2004"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "record in AutoCAD 2004" "$a2004/support/ACAD.RX" 1
    qm_expect_copied "$DRIVE_C/addin" "$a2004/support"
    qm_expect_acadrx "AutoCAD 2008 untouched" "$a2008/support/ACAD.RX" 0
    qm_expect_not_copied "$DRIVE_C/addin" "$a2008/support"

    # As customers have it: 2004's entries name its folder.
    qm_case "by_registry_the_files_go_to_2004"
    qm_seed_autocad "$WINEPREFIX" "$SIDE_WIN\\AutoCAD 2004"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "second record in AutoCAD 2004" "$a2004/support/ACAD.RX" 2
    qm_expect_acadrx "AutoCAD 2008 still untouched" "$a2008/support/ACAD.RX" 0
    qm_expect_marker "REG_SZ 101"
    qm_end_prefix
}

# Copies of the AutoCAD 2004 folder beside the one its entries name: each
# holds the same acad.exe, whatever order Wine lists them in.
scenario_search_copies() {
    qm_new_scenario search_copies || { qm_case setup; qm_fail "no prefix"; return; }
    local folder dir
    for folder in "AutoCAD 2004" "AutoCAD 2004 - Copy" "Copy of AutoCAD 2004"; do
        dir=$DRIVE_C/Program\ Files/$folder
        qm_acad_folder "$dir"
        qm_acad_exe "$dir/acad.exe" 2004
    done
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    echo "      listed: $(qm_listing 'C:\Program Files' | grep AutoCAD | tr '\n' '|')"
    qm_case "the_registered_folder_wins_over_its_copies"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "record in the registered folder" "$DRIVE_C/Program Files/AutoCAD 2004/support/ACAD.RX" 1
    qm_expect_copied "$DRIVE_C/addin" "$DRIVE_C/Program Files/AutoCAD 2004/support"
    for folder in "AutoCAD 2004 - Copy" "Copy of AutoCAD 2004"; do
        qm_expect_acadrx "$folder untouched" "$DRIVE_C/Program Files/$folder/support/ACAD.RX" 0
    done
    qm_end_prefix
}
