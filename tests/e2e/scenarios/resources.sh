# The built exe itself: templates, side picture, icon, version block,
# manifest, imports and size, read from the file.

scenario_resources() {
    local stripped=$WORK/QuillmarkSetup.stripped.exe line group
    i686-w64-mingw32-strip -o "$stripped" "$PRODUCT" || { qm_case strip; qm_fail "cannot strip $PRODUCT"; return; }
    local out
    out=$(python3 "$QM_E2E/check_resources.py" "$PRODUCT" "$stripped" 2>&1)
    [ -n "$out" ] || out="FAIL check: no output"
    # One case per group, in the order printed.
    local seen=""
    while IFS= read -r line; do
        if [[ $line != "ok   "* && $line != "FAIL "* ]]; then line="FAIL check: $line"; fi
        group=${line#ok   }
        group=${group#FAIL }
        group=${group%%:*}
        [[ " $seen " == *" $group "* ]] || { qm_case "$group"; seen+=" $group"; }
        echo "      $line"
        [[ $line == FAIL* ]] && qm_fail "${line#FAIL }"
    done <<<"$out"
}
