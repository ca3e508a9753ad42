# Quick Back and Next clicks while the walk runs: each Next nests another
# walk, up to the program's bound, and past it only shows the ready page.
# The pages must answer to the last click, Install It must install and the
# program must end; the stack the nested walks take is read off the real
# program and must stop growing at the bound.

QM_WALK_BOUND=8   # CWelcomePage::kMaxRunningWalks

# The deepest a walk can go: one-letter folders down to level 126, and there
# a fan of three-letter folders at level 127, whose own listing (the folder,
# "\" and "*.*") would pass MAX_PATH - 1 characters. Each level-127 folder
# is still a walk step, notified and pumped at the full depth; the fan keeps
# every walk there long enough for the next click.
qm_deepest_tree() {   # DRIVE_C FAN
    python3 - "$1" "$2" <<'PY'
import itertools, os, string, sys
drive, fan = sys.argv[1], int(sys.argv[2])
parent = os.path.join(drive, *["d"] * 126)
names = ("".join(p) for p in itertools.product(string.ascii_lowercase + string.digits, repeat=3))
for name in itertools.islice(names, fan):
    os.makedirs(os.path.join(parent, name), exist_ok=True)
listing = "c:\\" + "d\\" * 126  # a level-126 folder, with its backslash
assert len(listing + "*.*") <= 259 < len(listing + "aaa\\*.*")
PY
}

qm_stack_of() {   # NAME: the bytes used at that "stack NAME" step of the last drive
    printf '%s\n' "$DRIVE_OUT" | awk -v name="$1" '$1 == "stack" && $2 == name { print $3 }' | tail -1
}

qm_stack_reserve() {
    printf '%s\n' "$DRIVE_OUT" | awk '$1 == "stack" { print $4 }' | tail -1
}

scenario_nesting() {
    qm_new_scenario nesting || { qm_case setup; qm_fail "no prefix"; return; }
    local acad=$DRIVE_C/Program\ Files/AutoCAD\ 2004
    qm_acad_folder "$acad"
    qm_seed_autocad "$WINEPREFIX" "$ACAD_DIR_WIN"
    local toggles=${QM_TOGGLES:-500}

    qm_case "toggles_${toggles}_during_one_walk"
    qm_bulk_folders "$DRIVE_C/bulk" "${QM_BULK_FOLDERS:-8000}"
    # One walk of these folders takes seconds and the nested ones many
    # times that, against a few milliseconds a toggle: the clicks all come
    # while the first walk runs, and Finish leaves no page until it is over.
    qm_check "$toggles times Back and Next, Install It, Finish: the walks go on, then exit" \
        qm_drive page welcome click 1 page ready toggle "$toggles" page ready click 1 \
                 page done click 1 nopage 1000 exit
    qm_expect_acadrx "installed" "$acad/support/ACAD.RX" 1
    rm -rf "$DRIVE_C/bulk"

    qm_case "stack_stops_growing_at_the_bound_on_the_deepest_tree"
    qm_deepest_tree "$DRIVE_C" "${QM_DEEP_FAN:-20000}"
    # Each Back is clicked once the newest walk has gone deep (its stack has
    # grown by most of a walk), so every walk nests at the full depth. The
    # figures are read once the newest walk is as deep as it goes.
    local steps=(page welcome click 1 page ready deeper 65536 settle 500 stack one) i
    for ((i = 1; i < QM_WALK_BOUND; i++)); do steps+=(toggle 1 deeper 65536); done
    steps+=(settle 500 stack bound toggle "$toggles" settle 500 stack past
            click 1 page done click 1 exit)
    qm_check "Back and Next up to the bound and $toggles times past it, with the stack read" \
        qm_drive "${steps[@]}"
    local one bound past reserve
    one=$(qm_stack_of one) bound=$(qm_stack_of bound) past=$(qm_stack_of past)
    reserve=$(qm_stack_reserve)
    if [ -z "$one" ] || [ -z "$bound" ] || [ -z "$past" ]; then
        qm_fail "no stack figures"
    else
        local per=$(( (bound - one) / (QM_WALK_BOUND - 1) ))
        echo "      stack: one walk $one bytes, $QM_WALK_BOUND walks $bound, after $toggles more toggles $past, of $reserve reserved"
        echo "      stack: one nested walk at the deepest tree $per bytes, $((per / 128)) per walk step"
        qm_check "the walks nested up to the bound" test "$per" -gt 0
        qm_check "no walk past the bound: the stack grew by less than half a walk" \
            test $((past - bound)) -lt $((per / 2))
    fi
    qm_expect_acadrx "installed once more" "$acad/support/ACAD.RX" 2
    qm_end_prefix
}
