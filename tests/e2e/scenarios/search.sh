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
        printf 'MZ acad\n' > "$DRIVE_C/${subs[$i]}/acad.exe"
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
    printf 'MZ acad\n' > "$DRIVE_C/Sub/acad.exe"
    printf 'MZ acad\n' > "$DRIVE_C/ACAD.EXE"
    qm_case "root_copy_falls_back_on_the_registry"
    qm_check "Next, walk done, Install It, done page, Finish" \
        qm_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "record in the registry's folder" "$acad/support/ACAD.RX" 1
    qm_expect_acadrx "C:\\Sub untouched" "$DRIVE_C/Sub/support/ACAD.RX" 0
    qm_expect_marker "REG_SZ 101"
    qm_end_prefix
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
    qm_expect_acadrx "installed during the walk" "$acad/support/ACAD.RX" 1

    qm_case "cancel_on_ready_during_the_walk"
    qm_check "Cancel: the windows go at once, the program ends when the walk does" \
        qm_drive page welcome click 1 page ready sleep 300 click 2 nowindows nopage 1500 exit

    qm_case "finish_on_welcome_cancel_during_the_walk"
    qm_check "Back, then Cancel on the welcome page: no page until the walk ends" \
        qm_drive page welcome click 1 page ready click 1002 page welcome click 2 nopage 1500 exit
    qm_end_prefix
}
