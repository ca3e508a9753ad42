# What the scenarios share: a fresh prefix with the product in C:\setup, an
# add-in folder as the current folder, a simulated AutoCAD, the driver.

SETUP_EXE='C:\setup\QuillmarkSetup.exe'
ACAD_DIR_WIN='C:\Program Files\AutoCAD 2004'
ACAD_RX_BEFORE=$'acad.arx\r\nacadapp.arx\r\n'
RECORD=$'\nquillmark.arx\n'

qm_new_scenario() {   # NAME: sets SCN, WINEPREFIX and DRIVE_C
    SCN=$WORK/$1
    mkdir -p "$SCN"
    qm_copy_prefix "$TEMPLATE" "$SCN/prefix" || return 1
    export WINEPREFIX=$SCN/prefix
    DRIVE_C=$WINEPREFIX/drive_c
    mkdir -p "$DRIVE_C/setup"
    cp "$PRODUCT" "$DRIVE_C/setup/QuillmarkSetup.exe"
    qm_addin_folder "$DRIVE_C/addin"
}

qm_end_prefix() {
    wineserver -k 2>/dev/null
    [ -n "${QM_E2E_KEEP:-}" ] || rm -rf "$SCN/prefix"
}

# The add-in's files as they would ship, with a subfolder that the
# installation must leave alone.
qm_addin_folder() {   # DIR
    mkdir -p "$1/docs"
    printf 'QMARX\000\001\002\377 placeholder add-in\n' > "$1/quillmark.arx"
    printf 'Quillmark 1.22\r\nType pait in AutoCAD.\r\n' > "$1/readme.txt"
    head -c 3000 /dev/zero | tr '\0' 'q' > "$1/Quillmark.hlp"
    printf 'not to be copied\n' > "$1/docs/notes.txt"
}

# An AutoCAD folder with its support folder and load list.
qm_acad_folder() {   # DIR (unix path)
    mkdir -p "$1/support"
    printf '%s' "$ACAD_RX_BEFORE" > "$1/support/ACAD.RX"
}

qm_drive() {   # STEPS...: the product from C:\setup in C:\addin
    qm_drive_in 'C:\addin' "$@"
}

qm_drive_in() {   # CURRENT-FOLDER STEPS...
    qm_drive_from "" "$@"
}

# As AutoCAD does, the file is held open before the product starts, so the
# product never runs a moment without it held.
qm_drive_held() {   # WINDOWS-FILE STEPS...: the product in C:\addin
    qm_drive_from "$1" 'C:\addin' "${@:2}"
}

qm_drive_from() {   # HELD-FILE-OR-EMPTY CURRENT-FOLDER STEPS...
    local held=$1 folder=$2
    shift 2
    local out rc before=()
    [ -z "$held" ] || before=(hold "$held")
    out=$(wine "$DRIVER" --timeout "${QM_STEP_TIMEOUT:-20}" "${before[@]}" start "$SETUP_EXE" "$folder" "$@" 2>&1)
    rc=$?
    DRIVE_OUT=$(printf '%s\n' "$out" | tr -d '\r')
    printf '%s\n' "$DRIVE_OUT" | sed 's/^/      | /'
    return $rc
}

# The load list holds what it held before plus one record per installation.
qm_expect_acadrx() {   # WHAT FILE RECORDS
    local what=$1 file=$2 records=$3 expected i
    expected=$ACAD_RX_BEFORE
    for ((i = 0; i < records; i++)); do expected+=$RECORD; done
    if [ ! -f "$file" ]; then
        qm_fail "$what: $file is missing"
    elif cmp -s "$file" <(printf '%s' "$expected"); then
        echo "      ok: $what"
    else
        qm_fail "$what: ACAD.RX holds $(od -An -c "$file" | tr -s ' ' | head -c 200)"
    fi
}

# Every file of the add-in folder is in the support folder, byte for byte;
# the subfolder is not.
qm_expect_copied() {   # SOURCE DEST
    local file bad=""
    for file in "$1"/*; do
        [ -f "$file" ] || continue
        cmp -s "$file" "$2/$(basename "$file")" || bad+=" $(basename "$file")"
    done
    if [ -n "$bad" ]; then qm_fail "files not copied:$bad"; else echo "      ok: every file copied"; fi
    if [ -e "$2/docs" ] || [ -e "$2/notes.txt" ]; then qm_fail "the subfolder was copied"; fi
}

qm_expect_not_copied() {   # SOURCE DEST
    local file found=""
    for file in "$1"/*; do
        [ -f "$file" ] && [ -e "$2/$(basename "$file")" ] && found+=" $(basename "$file")"
    done
    if [ -n "$found" ]; then qm_fail "copied although abandoned:$found"; else echo "      ok: nothing copied"; fi
}

qm_expect_marker() {   # "REG_SZ 101" or ""
    qm_check_eq "marker value" "$(qm_query_marker "$WINEPREFIX")" "$1"
}

qm_said() {   # GLOB: the last driver run printed something matching it
    # shellcheck disable=SC2053
    [[ $DRIVE_OUT == *$1* ]]
}
