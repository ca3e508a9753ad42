#!/usr/bin/env bash
# packaging.sh EXE WORK-DIR RESULT-XML
# tools/package.sh without Wine, run from a checkout of its own: it packs
# the exe it has just built from the commit, never one left in build/win32;
# it writes the commit and the checksums beside the zip, with the same
# build unstripped and the toolchain; the same inputs give the same bytes;
# a checkout with uncommitted changes is refused unless --allow-dirty, and
# a commit on no remote branch or tag unless --allow-unpublished; a package
# without a signature says UNSIGNED; and every add-in folder or setting that
# the setup could not ship, or that would harm or surprise a customer, is
# refused with a message and nothing left behind. EXE is this build's product, built from the same sources, so the
# packed exe must be the same bytes.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1 work=$2 xml=$3
source "$QM_ROOT/tests/e2e/lib/results.sh"
source "$QM_ROOT/tests/release/checkout.sh"
sample=$QM_ROOT/tests/release/addin
rm -rf "$work" && mkdir -p "$work"
repo=$work/checkout
package=$repo/tools/package.sh
exe_sum=$(sha256sum < "$exe" | cut -d' ' -f1)

run() {   # COMMAND...: sets OUT (stdout and stderr) and STATUS
    OUT=$("$@" 2>&1)
    STATUS=$?
    printf '%s\n' "$OUT" | sed 's/^/      | /'
}
says() { [[ $OUT == *"$1"* ]]; }
fails() { ! "$@"; }
entry_dates() { TZ=UTC zipinfo -T "$1" | awk '/^[-d]/ { print $7 }' | sort -u; }
entries() { zipinfo -1 "$1" | LC_ALL=C sort; }
# What a package of the sample holds: its folder, the exe, the add-in's files.
expected_entries=$( { echo Quillmark/; echo Quillmark/QuillmarkSetup.exe
                      for f in "$sample"/*; do echo "Quillmark/${f##*/}"; done; } | LC_ALL=C sort)
# Everything under the folders given, so a run can be shown to add nothing.
snapshot() { find "$@" 2>/dev/null | LC_ALL=C sort; }

qm_begin_scenario release_packaging

qm_case "a_checkout_of_its_own"
qm_check "the tracked files of this tree, committed" qm_release_checkout "$repo"
commit=$(git -C "$repo" rev-parse HEAD)

qm_case "packs_the_exe_it_builds_from_the_commit"
# Newer than anything, and an untracked source the build's file lists would
# take in: neither may reach the package.
mkdir -p "$repo/build/win32"
printf 'MZ stale, left in build/win32\n' > "$repo/build/win32/QuillmarkSetup.exe"
touch -d '+1 year' "$repo/build/win32/QuillmarkSetup.exe"
printf '#error an untracked file is no part of the commit\n' > "$repo/wizard/Untracked.cpp"
run bash "$package" --unsigned "$sample" "$work/first.zip"
qm_check_eq "exit" "$STATUS" 0
rm -rf "$work/first" && unzip -q "$work/first.zip" -d "$work/first"
qm_check "the exe in the zip is the one these sources build" cmp "$exe" "$work/first/Quillmark/QuillmarkSetup.exe"
qm_check "says the commit" says "commit               $commit (a clean checkout)"
qm_check "says the exe's SHA-256" says "QuillmarkSetup.exe   $exe_sum (as built)"
unsigned="UNSIGNED (--unsigned): a test package, not for customers"
qm_check "says UNSIGNED before it builds" grep -qxF "package.sh: $unsigned" <<<"$OUT"
qm_check "and at the end" grep -qxF "  $unsigned" <<<"$OUT"
qm_check_eq "the zip holds the exe and the add-in's files only" "$(entries "$work/first.zip")" "$expected_entries"
qm_check "the checksums beside it hold (sha256sum -c)" \
    bash -c 'cd "$1" && sha256sum --quiet -c first.zip.sha256' _ "$work"
qm_check "they name the commit" grep -q "^# first.zip: tools/package.sh, commit $commit, a clean checkout$" \
    "$work/first.zip.sha256"
qm_check "and the exe's SHA-256" grep -qx "$exe_sum  first.build/QuillmarkSetup.exe" "$work/first.zip.sha256"
qm_check "and that it is UNSIGNED" grep -qx "# UNSIGNED (--unsigned): a test package, not for customers" "$work/first.zip.sha256"
qm_check "the exe beside the zip is the one packed" cmp "$exe" "$work/first.build/QuillmarkSetup.exe"
qm_check "the stale exe is still there, untouched" grep -q stale "$repo/build/win32/QuillmarkSetup.exe"
qm_check_eq "no build folder left in the checkout" "$(ls -A "$repo/build")" "win32"
rm -f "$repo/wizard/Untracked.cpp"

qm_case "the_same_build_unstripped_and_its_toolchain_beside_it"
debug=$work/first.build/QuillmarkSetup.debug.exe
# The first few functions of the program's own classes: each address must
# name a line of a source file of the tree.
mapfile -t addresses < <(i686-w64-mingw32-nm "$debug" | awk '$2 == "T" && $3 ~ /^__ZN[0-9]+C/ { print "0x" $1 }' | head -n 5)
qm_check "the debug exe has the program's symbols" test ${#addresses[@]} -eq 5
for address in "${addresses[@]}"; do
    line=$(i686-w64-mingw32-addr2line -e "$debug" "$address")
    line=${line%% (*}
    source_file=${line%:*}
    source_file=${source_file#build/./}
    qm_check "$address is $line" test -f "$repo/$source_file" -a "${line##*:}" -gt 0
done
toolchain=$work/first.build/toolchain.txt
qm_check "toolchain.txt names the commit" grep -q "^commit $commit, a clean checkout$" "$toolchain"
for part in "C++ compiler|g++-mingw-w64-i686-win32" "linker|binutils-mingw-w64-i686" \
            "resource compiler|binutils-mingw-w64-i686" "C runtime, import libraries|mingw-w64-i686-dev"; do
    what=${part%|*} pkg=${part#*|}
    version=$(dpkg-query -W -f='${Version}' "$pkg")
    qm_check "$what: $pkg $version" \
        awk -v what="$what" -v pkg="$pkg" -v version="$version" \
            'index($0, what " ") == 1 && index($0, " " pkg " ") && index($0, " " version " ") { found = 1 }
             END { exit !found }' "$toolchain"
done

qm_case "same_inputs_give_the_same_zip"
sleep 1   # a second later, in another zone and umask: no date or mode may leak in
(umask 077; TZ=Asia/Tokyo run bash "$package" --unsigned "$sample" "$work/second.zip")
qm_check "two runs, one byte sequence" cmp "$work/first.zip" "$work/second.zip"
qm_check_eq "every entry dated 2000-01-01 00:00" "$(entry_dates "$work/first.zip")" "20000101.000000"

qm_case "an_earlier_package_of_that_name_is_replaced"
printf 'stale\n' > "$work/stale.txt"
(cd "$work" && zip -q replaced.zip stale.txt)
printf 'stale\n' > "$work/replaced.zip.sha256"
mkdir -p "$work/replaced.build" && printf 'stale\n' > "$work/replaced.build/toolchain.txt"
: > "$work/replaced.build/stale.txt"
# A tag on the commit: the record names it.
qm_release_git "$repo" tag v1.22-test
SOURCE_DATE_EPOCH=1700000000 run bash "$package" --unsigned "$sample" "$work/replaced.zip"
qm_release_git "$repo" tag -d v1.22-test
qm_check "the record names the tag" grep -q "^# replaced.zip: tools/package.sh, commit $commit (tag v1.22-test), a clean checkout$" \
    "$work/replaced.zip.sha256"
qm_check_eq "the new zip holds no entry of the old one" "$(entries "$work/replaced.zip")" "$expected_entries"
qm_check_eq "SOURCE_DATE_EPOCH dates the entries" "$(entry_dates "$work/replaced.zip")" "20231114.221320"
qm_check "new checksums" bash -c 'cd "$1" && sha256sum --quiet -c replaced.zip.sha256' _ "$work"
qm_check_eq "a new build record" "$(ls "$work/replaced.build" | tr '\n' ' ')" \
    "QuillmarkSetup.debug.exe QuillmarkSetup.exe toolchain.txt "

# On a commit of this clone alone, which nobody could rebuild once it is
# gone: changing nothing, so the exe stays this build's.
qm_case "a_checkout_with_uncommitted_changes_of_an_unpublished_commit"
qm_release_git "$repo" commit -q --allow-empty -m "only in this clone"
local_commit=$(git -C "$repo" rev-parse HEAD)
printf 'a change not committed\n' >> "$repo/README.md"
before=$(snapshot "$work" "$repo/build")
run bash "$package" --unsigned "$sample" "$work/dirty.zip"
qm_check "refused" test "$STATUS" != 0
qm_check "names the changed file" says " M README.md"
qm_check "says how to go on" says "commit them, or pass --allow-dirty"
qm_check_eq "nothing left behind" "$(snapshot "$work" "$repo/build")" "$before"
run bash "$package" --unsigned --allow-dirty "$sample" "$work/dirty.zip"
qm_check "--allow-dirty alone: refused" test "$STATUS" != 0
qm_check "says the commit is on no remote branch or pushed tag" \
    says "commit $local_commit is on no remote branch and has no tag a remote holds ($repo): nobody could rebuild it once this clone is gone"
qm_check "says how to go on" says "push it (or push a tag of it), or pass --allow-unpublished"
qm_check_eq "nothing left behind" "$(snapshot "$work" "$repo/build")" "$before"
run bash "$package" --unsigned --allow-dirty --allow-unpublished "$sample" "$work/dirty.zip"
qm_check_eq "--allow-dirty --allow-unpublished: exit" "$STATUS" 0
qm_check "says so" says "--allow-dirty: building commit $local_commit WITH uncommitted changes to:"
qm_check "and which" says " M README.md"
qm_check "says UNPUBLISHED" says "--allow-unpublished: commit $local_commit is on no remote branch or pushed tag"
qm_check "the checksums file says both" \
    grep -q "commit $local_commit, with uncommitted changes to 1 tracked files, by --allow-dirty, UNPUBLISHED (--allow-unpublished: on no remote branch or pushed tag)" \
    "$work/dirty.zip.sha256"
git -C "$repo" checkout -q README.md
qm_release_git "$repo" reset -q --hard "$commit"

# A tag made in the clone goes with it: only once a remote holds the tag
# does the commit count as published.
qm_case "a_tag_counts_once_a_remote_holds_it"
qm_release_git "$repo" commit -q --allow-empty -m "tagged in this clone"
tagged=$(git -C "$repo" rev-parse HEAD)
qm_release_git "$repo" tag v1.23-test
before=$(snapshot "$work" "$repo/build")
run bash "$package" --unsigned "$sample" "$work/tagged.zip"
qm_check "a tag of this clone alone: refused" test "$STATUS" != 0
qm_check "says so" says "commit $tagged is on no remote branch and has no tag a remote holds"
qm_check_eq "nothing left behind" "$(snapshot "$work" "$repo/build")" "$before"
qm_release_git "$repo" push -q origin refs/tags/v1.23-test
run bash "$package" --unsigned "$sample" "$work/tagged.zip"
qm_check_eq "the tag pushed: packaged" "$STATUS" 0
qm_check "the record names the tag" \
    grep -q "^# tagged.zip: tools/package.sh, commit $tagged (tag v1.23-test), a clean checkout$" \
    "$work/tagged.zip.sha256"
qm_release_git "$repo" push -q origin :refs/tags/v1.23-test
qm_release_git "$repo" tag -d v1.23-test
qm_release_git "$repo" reset -q --hard "$commit"
rm -rf "$work/tagged.zip" "$work/tagged.zip.sha256" "$work/tagged.build"

# Checkouts whose build fails, and whose debug build would not describe
# the shipped code; each refusal leaves nothing behind.
qm_case "refuses_a_commit_that_does_not_build"
broken=$work/broken
cp -a "$repo" "$broken"
printf '#error this commit does not build\n' >> "$broken/platform/framework/Entry.cpp"
qm_release_git "$broken" commit -q -a -m "does not build"
mkdir -p "$work/out-broken"
before=$(snapshot "$work/out-broken" "$broken/build")
run bash "$broken/tools/package.sh" --unsigned --allow-unpublished "$sample" "$work/out-broken/Quillmark.zip"
qm_check "refused" test "$STATUS" != 0
qm_check "says: the build failed; nothing packaged" says "the build failed; nothing packaged"
qm_check "shows the compiler's error" says "#error this commit does not build"
qm_check_eq "nothing left behind" "$(snapshot "$work/out-broken" "$broken/build")" "$before"

qm_case "refuses_a_debug_build_that_is_not_the_exe_stripped"
cp -a "$repo" "$work/differs"
printf '%s\n' 'target_link_options(QuillmarkSetup PRIVATE $<$<CONFIG:Debug>:-Wl,--major-os-version,5>)' \
    >> "$work/differs/CMakeLists.txt"
qm_release_git "$work/differs" commit -q -a -m "the debug build links otherwise"
mkdir -p "$work/out-differs"
before=$(snapshot "$work/out-differs" "$work/differs/build")
run bash "$work/differs/tools/package.sh" --unsigned --allow-unpublished "$sample" "$work/out-differs/Quillmark.zip"
qm_check "refused" test "$STATUS" != 0
qm_check "says why" says "the debug build, stripped, is not the exe that ships"
qm_check "and that nothing was packaged" says "the debug build would not describe the exe; nothing packaged"
qm_check "names the field" says "MajorOperatingSystemVersion"
qm_check_eq "nothing left behind" "$(snapshot "$work/out-differs" "$work/differs/build")" "$before"

qm_case "refuses_a_pfx_that_sign_sh_refuses_before_the_build"
mkdir -p "$work/out-unsigned"
before=$(snapshot "$work/out-unsigned" "$repo/build")
run env QM_SIGN_PFX="$sample/readme.txt" bash "$package" --no-timestamp "$sample" "$work/out-unsigned/Quillmark.zip"
qm_check "refused" test "$STATUS" != 0
qm_check "sign.sh's reason" says "not a PFX (PKCS#12) file: $sample/readme.txt"
qm_check "then: nothing built, nothing packaged" says "(the reason above); nothing built, nothing packaged"
qm_check_eq "nothing left behind" "$(snapshot "$work/out-unsigned" "$repo/build")" "$before"

# Refused before anything is built.
# A copy without its repository, inside another checkout.
nogit=$repo/unpacked
mkdir -p "$nogit"
(cd "$repo" && tar --exclude=./.git --exclude=./build --exclude=./unpacked -cf - .) | tar -C "$nogit" -xf -
no_zip_path=$work/path-without-zip
mkdir -p "$no_zip_path"
for tool in /usr/bin/* /bin/*; do
    [ "${tool##*/}" = zip ] || ln -sf "$tool" "$no_zip_path/"
done
# The longest name a file may have in a zip named Quillmark.zip, counted
# by hand: Windows' 259 less the folder Extract All makes for it under a
# long user name, C:\Dokumente und Einstellungen\<20>.<15>\Eigene
# Dateien\Quillmark (1)\Quillmark\ (107).
longest=$(printf 'n%.0s' {1..148}).txt

# name | how the sound inputs go wrong | the message's words
refusal_cases() {
    cat <<'ROWS'
missing_folder|addin=$work/none|no add-in folder
a_file_for_the_folder|addin=$sample/readme.txt|not a folder
empty_folder|empty_addin|holds no files
only_a_subfolder|empty_addin; mkdir "$addin/docs"|docs is not a file
a_subfolder_beside_the_files|copy_addin; mkdir "$addin/docs"|docs is not a file
the_setup_program_s_name|copy_addin; : > "$addin/quillmarksetup.EXE"|take the setup program's place
two_names_one_on_windows|copy_addin; : > "$addin/README.TXT"|are one name on Windows
a_colon_in_a_name|copy_addin; : > "$addin/a:b.txt"|not a name Windows can hold
a_device_name|copy_addin; : > "$addin/aux.txt"|not a name Windows can hold
a_trailing_dot|copy_addin; : > "$addin/notes."|not a name Windows can hold
a_hidden_file|copy_addin; : > "$addin/.DS_Store"|.DS_Store is hidden (its name begins with a dot) and would land in the customer's support folder
a_hidden_folder|copy_addin; mkdir "$addin/.git"|.git is hidden
a_name_in_utf_8|copy_addin; : > "$addin/Handbuch-Übersicht.pdf"|Handbuch-Übersicht.pdf is not a printable ASCII name: the setup copies by ANSI names in the customer's code page
a_name_in_latin_1|copy_addin; : > "$addin/Handbuch-"$'\xdc'"bersicht.pdf"|$'Handbuch-\334bersicht.pdf' is not a printable ASCII name
a_newline_in_a_name|copy_addin; : > "$addin/two"$'\n'"lines"|$'two\nlines' is not a printable ASCII name
a_zip_in_the_folder|copy_addin; : > "$addin/Quillmark-1.21.ZIP"|Quillmark-1.21.ZIP is a zip (an earlier package?): it would be packed into this one
the_zip_inside_the_folder|copy_addin; out=$addin/Quillmark.zip|is inside the add-in folder
the_zip_below_the_folder|copy_addin; mkdir "$addin/out"; out=$addin/out/Quillmark.zip|is inside the add-in folder
not_a_zip_name|out=$dir/Quillmark.tar|must be named *.zip
no_folder_for_the_zip|out=$dir/none/Quillmark.zip|no folder for the package
a_folder_in_the_way_of_the_build_record|mkdir "$dir/Quillmark.build"; : > "$dir/Quillmark.build/mine.txt"|Quillmark.build is in the way
password_without_certificate|export QM_SIGN_PASSWORD_FILE=$sample/readme.txt|which certificate
missing_certificate|export QM_SIGN_PFX=$dir/none.pfx|QM_SIGN_PFX names no file
missing_password_file|flags=(--no-timestamp); export QM_SIGN_PFX=$sample/readme.txt QM_SIGN_PASSWORD_FILE=$dir/none|QM_SIGN_PASSWORD_FILE names no file
password_file_anyone_can_read|flags=(--no-timestamp); export QM_SIGN_PFX=$sample/readme.txt QM_SIGN_PASSWORD_FILE=$dir/pw; echo x > "$dir/pw"; chmod 644 "$dir/pw"|can be read by others (mode 644): chmod 600 it
password_file_its_group_can_read|flags=(--no-timestamp); export QM_SIGN_PFX=$sample/readme.txt QM_SIGN_PASSWORD_FILE=$dir/pw; echo x > "$dir/pw"; chmod 640 "$dir/pw"|can be read by others (mode 640)
no_certificate|flags=()|no certificate: QM_SIGN_PFX is not set (a new shell?); set it and QM_SIGN_PASSWORD_FILE, or pass --unsigned for a test package
unsigned_yet_a_certificate|export QM_SIGN_PFX=$sample/readme.txt|--unsigned, yet QM_SIGN_PFX names a certificate
no_time_stamp_server|flags=(); export QM_SIGN_PFX=$sample/readme.txt|no time-stamp server: QM_TIMESTAMP_URL is not set, and without a time stamp the signature ends with the certificate; set it, or pass --no-timestamp
no_timestamp_yet_a_server|flags=(--no-timestamp); export QM_SIGN_PFX=$sample/readme.txt QM_TIMESTAMP_URL=http://127.0.0.1:9/|--no-timestamp, yet QM_TIMESTAMP_URL names a time-stamp server
an_authenticode_server_alone|flags=(); export QM_SIGN_PFX=$sample/readme.txt QM_AUTHENTICODE_TIMESTAMP_URL=http://127.0.0.1:9/|package.sh: QM_AUTHENTICODE_TIMESTAMP_URL is set but QM_TIMESTAMP_URL is not
a_time_stamp_address_no_url|flags=(); export QM_SIGN_PFX=$sample/readme.txt QM_TIMESTAMP_URL=-nest|package.sh: QM_TIMESTAMP_URL is not an http:// or https:// address: -nest
acad_rx|copy_addin; : > "$addin/ACAD.RX"|ACAD.RX would replace AutoCAD's own acad.rx in the customer's support folder: AutoCAD's list of add-ins loaded at start
acad_rx_in_another_case|copy_addin; : > "$addin/Acad.Rx"|Acad.Rx would replace AutoCAD's own acad.rx
acad_lsp|copy_addin; : > "$addin/acad.lsp"|acad.lsp would replace AutoCAD's own acad.lsp in the customer's support folder: the customer's AutoLISP run when AutoCAD starts
acaddoc_lsp|copy_addin; : > "$addin/ACADDOC.LSP"|ACADDOC.LSP would replace AutoCAD's own acaddoc.lsp
acad_mns|copy_addin; : > "$addin/acad.mns"|acad.mns would replace AutoCAD's own acad.mns in the customer's support folder: the menu AutoCAD keeps the customer's toolbar changes in
acad_pgp|copy_addin; : > "$addin/acad.pgp"|acad.pgp would replace AutoCAD's own acad.pgp in the customer's support folder: the customer's command aliases
no_quillmark_arx|copy_addin; rm "$addin/quillmark.arx"|the setup adds that name to AutoCAD's load list, so AutoCAD would load nothing (the .arx files there: none)
quillmark_arx_misspelt|copy_addin; mv "$addin/quillmark.arx" "$addin/quilmark.arx"|so AutoCAD would load nothing (the .arx files there: quilmark.arx)
only_as_no_checkout_quillmark_arx_in_capitals|copy_addin; mv "$addin/quillmark.arx" "$addin/QUILLMARK.ARX"; package_used=$nogit/tools/package.sh|is not a git checkout with a commit
a_device_name_with_a_blank|copy_addin; : > "$addin/CON .txt"|CON .txt is not a name Windows can hold
the_console_input|copy_addin; : > "$addin/CONIN\$"|CONIN$ is not a name Windows can hold
the_console_output_with_an_extension|copy_addin; : > "$addin/conout\$.log"|conout$.log is not a name Windows can hold
a_name_one_too_long|copy_addin; : > "$addin/n$longest"|n$longest is 153 characters, too long for a customer's machine: the folder Explorer's Extract All makes for Quillmark.zip under a long user name takes 107 more (C:\Dokumente und Einstellungen\<user, 20>.<domain, 15>\Eigene Dateien\Quillmark (1)\Quillmark\), and a Windows path holds 259; at most 152 here
a_name_of_230|copy_addin; : > "$addin/$(printf 'x%.0s' {1..226}).pdf"|is 230 characters, too long for a customer's machine
only_as_no_checkout_the_longest_name|copy_addin; : > "$addin/$longest"; package_used=$nogit/tools/package.sh|is not a git checkout with a commit
a_checksum_record|copy_addin; : > "$addin/Quillmark-1.21.zip.sha256"|Quillmark-1.21.zip.sha256 is a build record (tools/package.sh leaves one beside each zip): it is for you to keep
a_build_record|copy_addin; mkdir "$addin/Quillmark-1.21.build"|Quillmark-1.21.build is a build record
another_run_into_the_folder|exec 8<"$dir"; flock 8|another tools/package.sh is packaging into $dir: one at a time
date_not_a_number|export SOURCE_DATE_EPOCH=yesterday|SOURCE_DATE_EPOCH
date_before_1980|export SOURCE_DATE_EPOCH=0|SOURCE_DATE_EPOCH
an_exe_of_ones_own|args=(--exe "$exe")|unknown option --exe
three_arguments|args=(more)|usage: package.sh [--allow-dirty] [--allow-unpublished] [--unsigned] [--no-timestamp] ADDIN-FOLDER OUT.zip
no_zip_program|path=$no_zip_path|zip is not installed
not_a_git_checkout|package_used=$nogit/tools/package.sh|is not a git checkout with a commit
ROWS
}

while IFS='|' read -r name setup expected; do
    qm_case "refuses_$name"
    dir=$work/refused/$name
    mkdir -p "$dir"
    message=$(
        # Sound inputs, which each row spoils in one way. The names are
        # shown as a UTF-8 terminal shows them.
        export LC_ALL=C.UTF-8
        addin=$sample out=$dir/Quillmark.zip args=() flags=(--unsigned) path=$PATH package_used=$package
        unset QM_SIGN_PFX QM_SIGN_PASSWORD_FILE SOURCE_DATE_EPOCH
        empty_addin() { addin=$dir/addin; mkdir -p "$addin"; }
        copy_addin() { empty_addin; cp "$sample"/* "$addin/"; }
        eval "$setup"
        before=$(snapshot "$dir" "$repo/build")
        PATH=$path "$BASH" "$package_used" "${flags[@]}" "${args[@]}" "$addin" "$out" 2>&1 >/dev/null
        echo "exit $?"
        [ "$(snapshot "$dir" "$repo/build")" = "$before" ] && echo "left nothing" || echo "left something"
    )
    left=${message##*$'\n'}
    message=${message%$'\n'*}
    status=${message##*$'\n'}
    message=${message%$'\n'*}
    printf '%s\n' "$message" | sed 's/^/      | /'
    qm_check "non-zero exit ($status)" test "$status" != "exit 0"
    eval "expected=\"$expected\""
    qm_check "says: $expected" test "${message#*"$expected"}" != "$message"
    qm_check_eq "nothing left behind" "$left" "left nothing"
done < <(refusal_cases)

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
