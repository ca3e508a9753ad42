#!/usr/bin/env bash
# run.sh BUILD --exe EXE --tools DIR --canaries DIR [--config NAME] [SCENARIO...]
# Runs every end-to-end scenario (or the ones named) against the real
# QuillmarkSetup.exe under Wine, prints one PASS/FAIL line per scenario and
# writes BUILD/test-results/e2e.xml in GoogleTest's shape.
#
# --config NAME runs in a prefix of that Windows (lib/configs.sh: xp, 2000,
# win7, win10, cp932, cp936) instead of the default 64-bit one, the layout
# scenarios unless others are named, with its own work folder BUILD/e2e-NAME
# and results BUILD/test-results/e2e_NAME.xml, so configurations can run at
# the same time.
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

QM_E2E=$(cd "$(dirname "$0")" && pwd)
QM_ROOT=$(cd "$QM_E2E/../.." && pwd)
BUILD=$(cd "$1" && pwd)
shift
PRODUCT="" TOOLS="" CANARIES="" CONFIG=""
ONLY=()
while [ $# -gt 0 ]; do
    case $1 in
        --exe) PRODUCT=$2; shift 2 ;;
        --tools) TOOLS=$2; shift 2 ;;
        --canaries) CANARIES=$2; shift 2 ;;
        --config) CONFIG=$2; shift 2 ;;
        *) ONLY+=("$1"); shift ;;
    esac
done
export QM_ROOT

source "$QM_E2E/lib/configs.sh"
source "$QM_E2E/lib/prefix.sh"
source "$QM_E2E/lib/results.sh"
source "$QM_E2E/lib/scenario.sh"
for file in "$QM_E2E"/scenarios/*.sh; do source "$file"; done

# Order matters only for reading the log: static checks first.
SCENARIOS=(resources pages install warning acadrx_failure copy_failure
           not_beside upgrade search search_root search_other_autocad search_copies
           long_walk nesting registry_values walk_hazards canaries)
WORK=$BUILD/e2e
RESULTS=$BUILD/test-results/e2e.xml
PREFIX_OPTIONS=()
if [ -n "$CONFIG" ]; then
    if ! qm_config "$CONFIG"; then
        echo "run.sh: no configuration named $CONFIG (${QM_CONFIGS[*]})" >&2
        exit 2
    fi
    SCENARIOS=("${QM_LAYOUT_SCENARIOS[@]}")
    WORK=$BUILD/e2e-$CONFIG
    RESULTS=$BUILD/test-results/e2e_$CONFIG.xml
    PREFIX_OPTIONS=(--arch "$CFG_ARCH" --version "$CFG_VERSION")
    # Wine takes the ANSI code page from the locale; LC_ALL so that none
    # of the caller's settings outweighs it.
    export LANG=$CFG_LOCALE LC_ALL=$CFG_LOCALE
    QM_XML_SUITE=e2e_$CONFIG
fi
if [ ${#ONLY[@]} -gt 0 ]; then SCENARIOS=("${ONLY[@]}"); fi

mkdir -p "$WORK"
# Scenarios copy the shared template of their shape; a template of the
# work folder's own is a left-over of older runs, a gigabyte for nothing.
rm -rf "$WORK/template"
qm_wine_env "$WORK/home"
DRIVER=$TOOLS/qm_e2e_driver.exe
REGSET=$TOOLS/qm_regset.exe
export QM_ACAD_EXES=$TOOLS/acad

if [ ! -f "$PRODUCT" ]; then
    echo "run.sh: no product at $PRODUCT" >&2
fi
if ! TEMPLATE=$(qm_template "${PREFIX_OPTIONS[@]}" 2>"$WORK/template.log"); then
    echo "run.sh: cannot make the template prefix (see $WORK/template.log)" >&2
fi

start=$SECONDS
for name in "${SCENARIOS[@]}"; do
    qm_begin_scenario "$name"
    # In this shell, not a pipeline, so that the results it records stay.
    if declare -F "scenario_$name" >/dev/null; then
        "scenario_$name" >"$WORK/$name.log" 2>&1
    else
        { qm_case exists; qm_fail "no scenario named $name"; } >"$WORK/$name.log"
    fi
    qm_end_case >>"$WORK/$name.log"
    sed 's/^/  /' "$WORK/$name.log"
    qm_end_scenario
done
qm_write_xml "$RESULTS"
echo "$QM_XML_SUITE: $QM_TESTS check groups, $QM_FAILURES failed, $((SECONDS - start)) s"
[ "$QM_FAILURES" = 0 ]
