#!/usr/bin/env bash
# check_format.sh WORK-DIR RESULT-XML
# tools/check-format.sh in a small checkout of its own: it looks at tracked
# files only, and it refuses a clang-format of another major version with
# one message instead of a list of files.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
work=$1 xml=$2
source "$QM_ROOT/tests/e2e/lib/results.sh"
real_tool=$(command -v clang-format-14 || command -v clang-format)
rm -rf "$work" && mkdir -p "$work"

repo=$work/checkout
mkdir -p "$repo/tools" "$repo/src"
cp "$QM_ROOT/tools/check-format.sh" "$repo/tools/"
cp "$QM_ROOT/.clang-format" "$repo/"
printf 'int main() { return 0; }\n' > "$repo/src/good.cpp"
git_in() { git -C "$repo" -c user.name=test -c user.email=test@example.invalid "$@" >/dev/null; }
git_in init -q
git_in add .
git_in commit -q -m fixture

run_check() {   # [ENV=VALUE...]: sets OUT and STATUS
    OUT=$(env "$@" bash "$repo/tools/check-format.sh" 2>&1)
    STATUS=$?
    printf '%s\n' "$OUT" | sed 's/^/      | /'
}
says() { [[ $OUT == *"$1"* ]]; }
fails() { ! "$@"; }

qm_begin_scenario release_check_format

qm_case "tracked_files_only"
printf 'int  main( ){return 0;}\n' > "$repo/src/untracked.cpp"
run_check
qm_check_eq "an untracked file that differs: exit" "$STATUS" 0
qm_check "counts the one tracked file" says "1 files as .clang-format says"
git_in add src/untracked.cpp
run_check
qm_check_eq "the same file, tracked: exit" "$STATUS" 1
qm_check "names it" says "src/untracked.cpp"
qm_check "and not the file that is in the style" fails says "good.cpp"
rm "$repo/src/untracked.cpp"
run_check
qm_check_eq "tracked but deleted in the tree: exit" "$STATUS" 0

# what the program says it is | exit | words of the message
version_cases() {
    cat <<'ROWS'
Debian clang-format version 14.0.6|0|1 files as .clang-format says (clang-format 14)
Ubuntu clang-format version 14.0.0-1ubuntu1|0|(clang-format 14)
clang-format version 15.0.7|2|formatted by clang-format 14, but
Homebrew clang-format version 18.1.8|2|is clang-format 18
clang-format, a build without a number|2|cannot tell which clang-format
ROWS
}
# Says what the row asks and formats as the real one does.
fake=$work/fake-clang-format
cat > "$fake" <<EOF
#!/usr/bin/env bash
if [ "\${1:-}" = --version ]; then echo "\$FAKE_VERSION"; exit 0; fi
exec "$real_tool" "\$@"
EOF
chmod +x "$fake"
git_in rm -q --cached src/untracked.cpp
while IFS='|' read -r version status words; do
    qm_case "version_${version// /_}"
    run_check QM_CLANG_FORMAT="$fake" FAKE_VERSION="$version"
    qm_check_eq "exit" "$STATUS" "$status"
    qm_check "says: $words" says "$words"
done < <(version_cases)

qm_case "another_version_refused_before_any_file"
printf 'int  main( ){return 0;}\n' > "$repo/src/wrong.cpp"
git_in add src/wrong.cpp
run_check QM_CLANG_FORMAT="$fake" FAKE_VERSION="clang-format version 17.0.1"
qm_check_eq "exit" "$STATUS" 2
qm_check "does not list the file that differs" fails says "wrong.cpp"
run_check QM_CLANG_FORMAT="$fake" FAKE_VERSION="clang-format version 14.0.6"
qm_check_eq "with version 14 the same tree: exit" "$STATUS" 1
qm_check "lists it" says "src/wrong.cpp"

qm_case "a_tree_without_a_repository_of_its_own"
# An unpacked source archive inside some other checkout: every file is
# checked, not the outer repository's list for that folder.
inner=$repo/unpacked
mkdir -p "$inner/tools"
cp "$QM_ROOT/tools/check-format.sh" "$inner/tools/"
cp "$QM_ROOT/.clang-format" "$inner/"
printf 'int  main( ){return 0;}\n' > "$inner/inner.cpp"
OUT=$(bash "$inner/tools/check-format.sh" 2>&1)
STATUS=$?
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "exit" "$STATUS" 1
qm_check "lists its file" says "./inner.cpp"

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
