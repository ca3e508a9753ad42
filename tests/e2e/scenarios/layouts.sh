# The wizard on each Windows a configuration stands for (lib/configs.sh,
# run.sh --config): that Wine shows that Windows, then the registry route,
# the walk route and Cancel during the walk, with AutoCAD where that
# Windows puts it and the marker in the registry view that Windows gives a
# 32-bit program. Under a double-byte code page every folder and add-in
# file name holds a character whose second byte is a backslash's.

QM_LAYOUT_SCENARIOS=(platform registry_route walk_route walk_cancel)

qm_regfile() {
    python3 "$QM_E2E/lib/regfile.py" "$@"
}

qm_win_path() {   # PATH under drive C:, Linux form
    local path=${1//\//\\}
    printf 'C:\\%s' "$path"
}

qm_ansi_hex() {   # TEXT: its bytes in the configuration's ANSI code page
    python3 -c 'import sys; print(sys.argv[1].encode("cp" + sys.argv[2]).hex())' "$1" "$CFG_EXPECT_ACP"
}

# A fresh prefix with the add-in folder of the configuration and its extra
# files; sets ACAD (Linux path), ADDIN (Linux path), ADDIN_WIN.
qm_layout_scenario() {   # NAME
    [ -n "${CFG_NAME:-}" ] || { echo "      this scenario needs run.sh --config"; return 1; }
    qm_new_scenario "$1" || return 1
    ACAD=$DRIVE_C/$CFG_ACAD
    ADDIN=$DRIVE_C/$CFG_ADDIN
    ADDIN_WIN=$(qm_win_path "$CFG_ADDIN")
    if [ "$CFG_ADDIN" != addin ]; then
        mkdir -p "$(dirname "$ADDIN")"
        mv "$DRIVE_C/addin" "$ADDIN"
    fi
    local name
    for name in "${CFG_ADDIN_NAMES[@]}"; do
        printf '%s\r\n\000\377' "$name" > "$ADDIN/$name"
    done
}

qm_layout_drive() {   # STEPS...: the product from C:\setup in the add-in folder
    qm_drive_in "$ADDIN_WIN" "$@"
}

# The registry as saved to disk: the prefix's wineserver ends first.
qm_saved_registry() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    echo "$WINEPREFIX/system.reg"
}

# The support folder holds the load list and exactly the add-in's files,
# under the very names (UTF-8 on the Linux side) and bytes they had.
qm_expect_support_names() {
    local expected actual
    expected=$( { echo ACAD.RX; find "$ADDIN" -maxdepth 1 -type f -printf '%f\n'; } | LC_ALL=C sort)
    actual=$(find "$ACAD/support" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort)
    qm_check_eq "names in the support folder" "$actual" "$expected"
    qm_expect_copied "$ADDIN" "$ACAD/support"
}

qm_expect_nothing_installed() {
    qm_expect_acadrx "load list untouched" "$ACAD/support/ACAD.RX" 0
    qm_expect_not_copied "$ADDIN" "$ACAD/support"
    local reg
    reg=$(qm_saved_registry)
    qm_check_eq "no marker" "$(qm_regfile get "$reg" "$CFG_MARKER_KEY" QuilMrk)" ""
}

# AutoCAD's own entries, written as the 32-bit AutoCAD would: by a 32-bit
# program, in the code page's bytes.
qm_seed_autocad_bytes() {
    qm_regset --delete "$RELEASE_KEY"
    qm_check "CurVer written" qm_regset "$RELEASE_KEY" CurVer sz "$(qm_hex 'ACAD-201:409')00"
    qm_check "AcadLocation written in code page $CFG_EXPECT_ACP" \
        qm_regset "$PRODUCT_KEY" AcadLocation sz "$(qm_ansi_hex "$(qm_win_path "$CFG_ACAD")")00"
}

# Wine takes GetACP from the locale's name alone, but maps file names
# between Linux and Windows only through an installed locale: without it
# a UTF-8 name such as ソフト.txt reaches the program as other bytes.
qm_locale_installed() {
    local wanted=${CFG_LOCALE,,} installed
    wanted=${wanted/utf-8/utf8}
    # Read whole first: grep -q stops early, and run.sh's pipefail would
    # count the writer's broken pipe.
    installed=$(locale -a 2>/dev/null)
    grep -qxF "$wanted" <<<"${installed,,}"
}

scenario_platform() {
    qm_layout_scenario platform || { qm_case setup; qm_fail "no prefix"; return; }
    qm_case "wine_shows_the_configured_windows"
    qm_check "Linux locale $CFG_LOCALE installed (Debian: locales-all)" qm_locale_installed
    local out
    out=$(wine "$DRIVER" platform 2>&1 | tr -d '\r' | sed 's/ *$//')
    printf '%s\n' "$out" | sed 's/^/      | /'
    qm_check_eq "version (RtlGetVersion)" "$(sed -n 's/^version //p' <<<"$out")" "$CFG_EXPECT_VERSION"
    qm_check_eq "version an unmanifested program is told (GetVersionEx)" \
        "$(sed -n 's/^reported //p' <<<"$out")" "$CFG_EXPECT_REPORTED"
    qm_check_eq "runs under WoW64" "$(sed -n 's/^wow64 //p' <<<"$out")" "$CFG_EXPECT_WOW64"
    qm_check_eq "ANSI code page (GetACP)" "$(sed -n 's/^acp //p' <<<"$out")" "$CFG_EXPECT_ACP"
    qm_check_eq "cmd /c ver" "$(wine cmd /c ver 2>/dev/null | tr -d '\r' | sed '/^$/d')" "$CFG_EXPECT_VER"

    qm_case "prefix_has_the_layout_of_that_windows"
    local folder present
    for folder in "Program Files (x86)" windows/syswow64; do
        present=no
        [ -d "$DRIVE_C/$folder" ] && present=yes
        qm_check_eq "C:\\${folder//\//\\} present" "$present" "$CFG_EXPECT_WOW64"
    done
    qm_end_prefix
}

scenario_registry_route() {
    qm_layout_scenario registry_route || { qm_case setup; qm_fail "no prefix"; return; }
    qm_acad_folder "$ACAD"   # no acad.exe: the walk finds nothing
    qm_case "seeded_in_the_view_of_a_32_bit_program"
    qm_seed_autocad_bytes
    local reg product_key=$CFG_MARKER_KEY\\ACAD-201:409
    reg=$(qm_saved_registry)
    qm_check_eq "AcadLocation in system.reg, as text" \
        "$(qm_regfile get "$reg" "$product_key" AcadLocation)" "$(qm_win_path "$CFG_ACAD")"

    qm_case "install_it_with_nothing_found"
    qm_check "Next, Install It at once, done page, Finish (the product under WoW64: $CFG_EXPECT_WOW64)" \
        qm_layout_drive page welcome wow64 "$CFG_EXPECT_WOW64" click 1 page ready click 1 \
                        page done click 1 exit

    qm_case "marker_in_the_view_of_this_windows"
    reg=$(qm_saved_registry)
    qm_check_eq "QuilMrk under $CFG_MARKER_KEY" "$(qm_regfile get "$reg" "$CFG_MARKER_KEY" QuilMrk)" "101"
    if [ "$CFG_ARCH" = win64 ]; then
        qm_check "the 64-bit view holds no AutoCAD key" \
            test "$(qm_regfile has "$reg" 'Software\Autodesk\AutoCAD\R16.0'; echo $?)" = 1
    else
        qm_check "a 32-bit Windows has no Wow6432Node" test "$(grep -ci wow6432node "$reg")" = 0
    fi

    qm_case "load_list_and_files"
    qm_expect_acadrx "one record appended" "$ACAD/support/ACAD.RX" 1
    qm_expect_support_names
    qm_end_prefix
}

scenario_walk_route() {
    qm_layout_scenario walk_route || { qm_case setup; qm_fail "no prefix"; return; }
    qm_acad_folder "$ACAD"
    qm_acad_exe "$ACAD/acad.exe" 2004
    qm_case "the_walk_finds_acad_exe_and_installs_there"
    qm_check "Next, the walk ends, Install It, done page, Finish" \
        qm_layout_drive page welcome click 1 page ready idle 1500 click 1 page done click 1 exit
    qm_expect_acadrx "one record in $(qm_win_path "$CFG_ACAD")\\support" "$ACAD/support/ACAD.RX" 1
    qm_expect_support_names
    local reg
    reg=$(qm_saved_registry)
    qm_check_eq "no marker without AutoCAD's key" \
        "$(qm_regfile get "$reg" "$CFG_MARKER_KEY" QuilMrk)" ""
    qm_end_prefix
}

scenario_walk_cancel() {
    qm_layout_scenario walk_cancel || { qm_case setup; qm_fail "no prefix"; return; }
    qm_acad_folder "$ACAD"
    qm_acad_exe "$ACAD/acad.exe" 2004
    qm_bulk_folders "$DRIVE_C/bulk" "$CFG_WALK_FOLDERS"
    qm_case "cancel_during_the_walk_installs_nothing"
    qm_seed_autocad_bytes
    qm_check "Cancel: the windows go at once, the program ends when the walk does" \
        qm_layout_drive page welcome click 1 page ready click 2 nowindows nopage 500 exit
    qm_expect_nothing_installed
    qm_end_prefix
}
