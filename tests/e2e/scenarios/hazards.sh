# Drive C: as it can be: link loops, names outside ASCII, a huge folder.
# The walk must end, the pages must answer while it runs, and the one real
# AutoCAD behind all that must still be found.

qm_plant_hazards() {   # DRIVE_C
    local c=$1
    mkdir -p "$c/loops/a/b" "$c/loops/x" "$c/loops/y"
    ln -s .. "$c/loops/a/b/up"                    # to its parent
    ln -s "$c" "$c/loops/a/root"                  # to the root of drive C:
    ln -s ../y/to_x "$c/loops/x/to_y"             # two links, each to the other's folder
    ln -s ../x "$c/loops/y/to_x"
    # Names above 127: one that the ANSI code page can spell, one it cannot,
    # one that is not even UTF-8.
    mkdir -p "$c/café/AutoCAD" "$c/日本語/サブ" "$c/$(printf 'caf\351')/x"
    python3 - "$c/big" <<'PY'
import os, sys
os.makedirs(sys.argv[1], exist_ok=True)
for i in range(50000):
    open(os.path.join(sys.argv[1], "entry%05d.dat" % i), "w").close()
PY
    qm_acad_folder "$c/café/AutoCAD"
    qm_acad_exe "$c/café/AutoCAD/acad.exe" 2004
}

scenario_walk_hazards() {
    qm_new_scenario walk_hazards || { qm_case setup; qm_fail "no prefix"; return; }
    qm_plant_hazards "$DRIVE_C"
    qm_case "walk_ends_pages_answer_and_finds_acad"
    qm_check "Back and Next answer during the walk; it ends; Install It; Finish" \
        qm_drive page welcome click 1 page ready click 1002 page welcome click 1 page ready \
                 idle 3000 click 1 page done click 1 exit
    qm_expect_acadrx "record in C:\\café\\AutoCAD\\support" "$DRIVE_C/café/AutoCAD/support/ACAD.RX" 1
    qm_expect_copied "$DRIVE_C/addin" "$DRIVE_C/café/AutoCAD/support"
    qm_end_prefix
}
