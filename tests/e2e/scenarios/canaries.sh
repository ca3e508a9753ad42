# No DLL planting: DLLs that Windows programs are known to look for in their
# own folder lie beside the setup program, each leaving a marker when loaded.
# Wine is told to prefer a native DLL of these names, as Windows takes one
# from the program's folder when it is not a known system DLL.
#
# Wine's own system DLLs import some of these names (its user32 imports
# version.dll), which real Windows' do not. A control program with the setup
# program's imports shows which; those names cannot be told apart under Wine
# and are left to the import-table check.

CANARY_NAMES=(version uxtheme dwmapi winmm cryptbase msimg32 userenv setupapi apphelp propsys
              oleacc clbcatq)

qm_overrides_for() {   # NAME...
    local names
    names=$(IFS=,; echo "$*")
    if [ -n "$names" ]; then echo "$WINEDLLOVERRIDES;$names=n,b"; else echo "$WINEDLLOVERRIDES"; fi
}

qm_markers() {   # DIR: the names whose canary was loaded there
    local file found=""
    for file in "$1"/*.dll.loaded; do
        [ -f "$file" ] && found+=" $(basename "$file" .dll.loaded)"
    done
    echo "${found# }"
}

scenario_canaries() {
    qm_new_scenario canaries || { qm_case setup; qm_fail "no prefix"; return; }
    local name
    mkdir -p "$DRIVE_C/control"
    for name in "${CANARY_NAMES[@]}"; do
        cp "$CANARIES/$name.dll" "$DRIVE_C/addin/"
        cp "$CANARIES/$name.dll" "$DRIVE_C/control/"
    done
    cp "$TOOLS/qm_canary_loader.exe" "$DRIVE_C/control/"
    # The usual way to run a setup: from the folder it came in.
    cp "$PRODUCT" "$DRIVE_C/addin/QuillmarkSetup.exe"
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    # Another AutoCAD's program file outside the registered folder: the walk
    # reads its version, so version.dll and what it loads come in during the
    # watched installation. version.dll's own canary cannot be watched here
    # (Wine's user32 imports it); the import check and the stand-in's test
    # of the load by full path hold it.
    qm_acad_exe "$DRIVE_C/Other/AutoCAD 2008/acad.exe" 2008

    qm_case "canaries_report_a_program_that_loads_them"
    WINEDLLOVERRIDES=$(qm_overrides_for "${CANARY_NAMES[@]}") \
        wine 'C:\control\qm_canary_loader.exe' >/dev/null 2>&1
    local wine_own testable=()
    wine_own=$(qm_markers "$DRIVE_C/control")
    echo "      pulled in by Wine's own DLLs: ${wine_own:-none}"
    rm -f "$DRIVE_C/control"/*.loaded
    for name in "${CANARY_NAMES[@]}"; do
        [[ " $wine_own " == *" $name "* ]] || testable+=("$name")
    done
    qm_check "some names are testable" test ${#testable[@]} -gt 0
    WINEDLLOVERRIDES=$(qm_overrides_for "${testable[@]}") \
        wine 'C:\control\qm_canary_loader.exe' "${testable[@]/%/.dll}" >/dev/null 2>&1
    qm_check_eq "markers left by the loader" "$(qm_markers "$DRIVE_C/control")" \
        "$(printf '%s\n' "${testable[@]}" | sort | tr '\n' ' ' | sed 's/ $//')"

    qm_case "whole_installation_loads_no_planted_dll"
    echo "      watched: ${testable[*]}"
    local saved=$SETUP_EXE
    SETUP_EXE='C:\addin\QuillmarkSetup.exe'
    WINEDLLOVERRIDES=$(qm_overrides_for "${testable[@]}") qm_check "Next, Install It, Finish from the add-in folder" \
        qm_drive page welcome click 1 page ready click 1 page done click 1 exit
    SETUP_EXE=$saved
    qm_check_eq "canaries loaded beside QuillmarkSetup.exe" "$(qm_markers "$DRIVE_C/addin")" ""
    qm_expect_acadrx "the installation ran" "$acad/support/ACAD.RX" 1

    # Once more as on a system without SetDefaultDllDirectories: a test build
    # whose lookup of it fails. SetDllDirectoryA("") leaves the exe's folder
    # first in the search; the system DLLs loaded early by full path must
    # keep every canary out all the same.
    qm_case "without_SetDefaultDllDirectories_loads_no_planted_dll"
    cp "$TOOLS/qm_setup_without_default_dll_directories.exe" "$DRIVE_C/addin/QuillmarkSetup.exe"
    rm -f "$DRIVE_C/addin"/*.loaded
    SETUP_EXE='C:\addin\QuillmarkSetup.exe'
    WINEDLLOVERRIDES=$(qm_overrides_for "${testable[@]}") qm_check "Next, Install It, Finish from the add-in folder" \
        qm_drive page welcome click 1 page ready click 1 page done click 1 exit
    SETUP_EXE=$saved
    qm_check_eq "canaries loaded beside the test build" "$(qm_markers "$DRIVE_C/addin")" ""
    qm_expect_acadrx "the installation ran again" "$acad/support/ACAD.RX" 2
    qm_end_prefix
}
