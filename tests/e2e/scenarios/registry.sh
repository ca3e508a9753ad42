# AutoCAD's registry values as they are found in the wild, written byte for
# byte: the wizard must not crash, and a folder it cannot use must end in
# "Not find AutoCAD2004!".

RELEASE_KEY='Software\Autodesk\AutoCAD\R16.0'
PRODUCT_KEY='Software\Autodesk\AutoCAD\R16.0\ACAD-201:409'

qm_hex() {   # TEXT: its bytes as hex, no NUL added
    printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'
}

qm_repeat() {   # CHAR COUNT
    head -c "$2" /dev/zero | tr '\0' "$1"
}

# name | value of | type | hex bytes | outcome: done, warn, or any (either,
# the wizard having a sound choice; a crash or hang fails in every row) |
# the folder under drive C: that a done installation must have used, made
# beforehand with its support folder, so that only the value's form decides
qm_registry_cases() {
    local loc curver x96 x97 x300 a100 a300
    loc=$(qm_hex "$ACAD_DIR_WIN")
    curver=$(qm_hex 'ACAD-201:409')
    x96=$(qm_hex "C:\\$(qm_repeat x 96)")
    x97=$(qm_hex "C:\\$(qm_repeat x 97)")
    x300=$(qm_hex "C:\\$(qm_repeat x 300)")
    a100=$(qm_hex "$(qm_repeat A 100)")
    a300=$(qm_hex "$(qm_repeat A 300)")
    cat <<ROWS
plain_values|AcadLocation|sz|${loc}00|done
curver_without_nul|CurVer|sz|${curver}|done
location_without_nul|AcadLocation|sz|${loc}|done
location_filling_100_bytes_without_nul|AcadLocation|sz|${x97}|any|$(qm_repeat x 97)
location_of_99_characters|AcadLocation|sz|${x96}00|any|$(qm_repeat x 96)
location_longer_than_max_path|AcadLocation|sz|${x300}00|warn
location_empty|AcadLocation|sz|00|warn
location_no_bytes|AcadLocation|sz||warn
location_expand_sz|AcadLocation|expand_sz|${loc}00|done
location_dword|AcadLocation|dword|01000000|warn
location_multi_sz|AcadLocation|multi_sz|${loc}0000|any
curver_filling_100_bytes_without_nul|CurVer|sz|${a100}|any
curver_longer_than_max_path|CurVer|sz|${a300}00|done
curver_empty|CurVer|sz|00|any
curver_dword|CurVer|dword|01000000|any
ROWS
}

qm_regset() {
    wine "$REGSET" "$@" >/dev/null 2>&1
}

scenario_registry_values() {
    qm_new_scenario registry_values || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    local name value type bytes outcome folder result stray list
    local -A records=()
    while IFS='|' read -r name value type bytes outcome folder; do
        qm_case "$name"
        folder=$DRIVE_C/${folder:-Program Files/AutoCAD 2004}
        [ -d "$folder/support" ] || qm_acad_folder "$folder"
        qm_regset --delete "$RELEASE_KEY"
        qm_regset "$RELEASE_KEY" CurVer sz "$(qm_hex 'ACAD-201:409')00"
        qm_regset "$PRODUCT_KEY" AcadLocation sz "$(qm_hex "$ACAD_DIR_WIN")00"
        qm_check "write $value ($type, $(( ${#bytes} / 2 )) bytes)" qm_regset \
            "$([ "$value" = CurVer ] && echo "$RELEASE_KEY" || echo "$PRODUCT_KEY")" "$value" "$type" "$bytes"
        qm_check "Install It, then end the wizard without a crash" \
            qm_drive page welcome click 1 page ready click 1 result finish
        result=$(printf '%s\n' "$DRIVE_OUT" | sed -n 's/^result //p' | head -1)
        case $outcome in
            done) qm_check_eq "outcome" "$result" "done" ;;
            warn) qm_check_eq "outcome" "$result" "box Not find AutoCAD2004!" ;;
            any) qm_check "outcome '$result' is the done page or the warning" \
                     test "$result" = done -o "$result" = "box Not find AutoCAD2004!" ;;
        esac
        list=$folder/support/ACAD.RX
        [ "$result" = done ] && records[$list]=$(( ${records[$list]:-0} + 1 ))
        qm_expect_acadrx "load list of the folder named" "$list" "${records[$list]:-0}"
        stray=$(find "$DRIVE_C" -iname acad.rx ! -path "$acad/support/ACAD.RX" \
                     ! -path "$DRIVE_C/xxx*/support/ACAD.RX" -print | head -3)
        qm_check_eq "no load list anywhere else" "$stray" ""
    done < <(qm_registry_cases)
    qm_end_prefix
}
