# Results of the scenarios: each scenario holds check groups, each group
# becomes one testcase in GoogleTest's XML shape.

QM_XML_CASES=""
QM_TESTS=0
QM_FAILURES=0
QM_SCENARIO=""
QM_SCENARIO_FAILED=0
QM_CASE=""
QM_CASE_FAILURE=""
QM_XML_SUITE=e2e   # the suite's name, and the start of every class name

qm_xml_escape() {
    printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' |
        tr -d '\000-\010\013\014\016-\037'
}

qm_end_case() {
    [ -n "$QM_CASE" ] || return 0
    QM_TESTS=$((QM_TESTS + 1))
    local name classname
    name=$(qm_xml_escape "$QM_CASE")
    classname=$(qm_xml_escape "$QM_XML_SUITE.$QM_SCENARIO")
    if [ -n "$QM_CASE_FAILURE" ]; then
        QM_FAILURES=$((QM_FAILURES + 1))
        QM_SCENARIO_FAILED=1
        local message
        message=$(qm_xml_escape "$QM_CASE_FAILURE")
        QM_XML_CASES+="    <testcase name=\"$name\" classname=\"$classname\" status=\"run\"><failure message=\"$message\"/></testcase>"$'\n'
        echo "    case $QM_CASE: FAIL"
    else
        QM_XML_CASES+="    <testcase name=\"$name\" classname=\"$classname\" status=\"run\"/>"$'\n'
        echo "    case $QM_CASE: ok"
    fi
    QM_CASE=""
    QM_CASE_FAILURE=""
}

qm_case() {   # NAME: the check group that the following checks belong to
    qm_end_case
    QM_CASE=$1
    QM_CASE_FAILURE=""
}

qm_fail() {   # MESSAGE
    echo "      FAIL: $*"
    if [ -z "$QM_CASE_FAILURE" ]; then QM_CASE_FAILURE=$*; else QM_CASE_FAILURE+="; $*"; fi
}

qm_check() {  # WHAT COMMAND...: fails the group unless the command succeeds
    local what=$1
    shift
    if "$@"; then echo "      ok: $what"; else qm_fail "$what"; fi
}

qm_check_eq() {   # WHAT ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then
        echo "      ok: $1"
    else
        qm_fail "$1: got '$2', expected '$3'"
    fi
}

qm_begin_scenario() {
    QM_SCENARIO=$1
    QM_SCENARIO_FAILED=0
    echo "== $1"
}

qm_end_scenario() {
    qm_end_case
    if [ "$QM_SCENARIO_FAILED" = 0 ]; then
        echo "PASS $QM_SCENARIO"
    else
        echo "FAIL $QM_SCENARIO"
    fi
}

qm_write_xml() {  # FILE
    mkdir -p "$(dirname "$1")"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo "<testsuites tests=\"$QM_TESTS\" failures=\"$QM_FAILURES\" disabled=\"0\" errors=\"0\" name=\"AllTests\">"
        echo "  <testsuite name=\"$QM_XML_SUITE\" tests=\"$QM_TESTS\" failures=\"$QM_FAILURES\" disabled=\"0\" errors=\"0\">"
        printf '%s' "$QM_XML_CASES"
        echo "  </testsuite>"
        echo "</testsuites>"
    } > "$1"
}
