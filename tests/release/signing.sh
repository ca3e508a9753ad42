#!/usr/bin/env bash
# signing.sh EXE WORK-DIR RESULT-XML
# tools/sign.sh and signed packaging with a throw-away self-signed
# code-signing certificate made in WORK-DIR (a build folder, never
# committed). Leaves the signed copy as WORK-DIR/QuillmarkSetup.exe for the
# end-to-end run that follows.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1 work=$2 xml=$3
source "$QM_ROOT/tests/e2e/lib/results.sh"
python=/usr/bin/python3   # the system's, which has pefile
sign=$QM_ROOT/tools/sign.sh
rm -rf "$work" && mkdir -p "$work"
signed=$work/QuillmarkSetup.exe
exe_sum=$(sha256sum < "$exe")

# A key, a certificate for code signing only, and a PFX whose random
# password lives in a file of mode 600.
make_certificate() {   # NAME
    local name=$1
    (umask 077; openssl rand -hex 24 > "$work/$name.password")
    printf '%s\n' '[req]' 'distinguished_name = dn' 'prompt = no' 'x509_extensions = ext' \
        '[dn]' "CN = Quillmark throw-away test signing ($name)" \
        '[ext]' 'basicConstraints = critical, CA:FALSE' 'keyUsage = critical, digitalSignature' \
        'extendedKeyUsage = codeSigning' 'subjectKeyIdentifier = hash' > "$work/$name.cnf"
    openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -noenc -config "$work/$name.cnf" \
            -keyout "$work/$name.key" -out "$work/$name.pem" 2>/dev/null &&
        openssl pkcs12 -export -inkey "$work/$name.key" -in "$work/$name.pem" \
            -passout "file:$work/$name.password" -out "$work/$name.pfx"
}

verify() {   # EXE [CA]: osslsigncode's verdict, with the test certificate as the one trusted
    osslsigncode verify -in "$1" -CAfile "${2:-$work/test.pem}" >"$work/verify.log" 2>&1
}

fails() { ! "$@"; }

# Signing adds the signature and its directory entry and nothing else.
unsigned_is_the_exe() {
    rm -f "$work/removed.exe"
    osslsigncode remove-signature -in "$signed" -out "$work/removed.exe" >/dev/null &&
        cmp "$exe" "$work/removed.exe"
}

flip_byte() {   # IN OUT OFFSET
    "$python" - "$@" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[int(sys.argv[3], 0)] ^= 0x01
open(sys.argv[2], "wb").write(data)
PY
}

pe_offset() {   # EXE WHAT: a file offset inside the part named
    "$python" - "$@" <<'PY'
import sys
import pefile
pe = pefile.PE(sys.argv[1], fast_load=True)
what = sys.argv[2]
if what == "certificate":
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
    print(entry.VirtualAddress + entry.Size // 2 if entry.Size else -1)
else:
    section = next(s for s in pe.sections if s.Name.rstrip(b"\0").decode() == what)
    print(section.PointerToRawData + section.SizeOfRawData // 2)
PY
}

qm_begin_scenario release_signing

qm_case "signs_a_copy_in_place"
qm_check "a throw-away code-signing certificate" make_certificate test
qm_check "another one, trusted by nobody here" make_certificate other
cp "$exe" "$signed"
qm_check "sign.sh PFX EXE PASSWORD-FILE" bash "$sign" "$work/test.pfx" "$signed" "$work/test.password"
qm_check "the signed file is larger" test "$(stat -c %s "$signed")" -gt "$(stat -c %s "$exe")"
qm_check "still executable" test -x "$signed"

qm_case "verifies_with_the_certificate_as_trusted_ca"
qm_check "osslsigncode verify" verify "$signed"
qm_check "SHA-256 digest" grep -q "Message digest algorithm *: SHA256" "$work/verify.log"
qm_check "not trusted under another certificate" fails verify "$signed" "$work/other.pem"
qm_check "without its signature it is the exe's own bytes" unsigned_is_the_exe

qm_case "one_changed_byte_fails_verification"
for part in .text .rsrc certificate; do
    offset=$(pe_offset "$signed" "$part")
    flip_byte "$signed" "$work/changed$part.exe" "$offset"
    qm_check "a byte of $part changed (offset $offset): verification fails" \
        fails verify "$work/changed$part.exe"
done

qm_case "signed_copy_passes_the_resource_and_import_checks"
qm_check "check_resources.py" "$python" "$QM_ROOT/tests/e2e/check_resources.py" "$signed" "$signed"
qm_check "check_imports.py" "$python" "$QM_ROOT/tools/winapi/check_imports.py" "$signed"

qm_case "a_failed_signing_leaves_the_file_as_it_was"
cp "$exe" "$work/unsigned.exe"
printf 'not the password\n' > "$work/wrong.password"
qm_check "a wrong password is refused" fails bash "$sign" "$work/test.pfx" "$work/unsigned.exe" "$work/wrong.password"
qm_check "the file is unchanged" cmp "$exe" "$work/unsigned.exe"
qm_check "a time-stamp address that is no URL is refused" \
    fails env QM_TIMESTAMP_URL=-nest bash "$sign" "$work/test.pfx" "$work/unsigned.exe" "$work/test.password"
qm_check "the file is still unchanged" cmp "$exe" "$work/unsigned.exe"
qm_check_eq "no scratch folder left" "$(ls -A "$work" | grep -c '^\.sign')" 0

qm_case "package_signs_its_copy_of_the_exe"
qm_check "package.sh with QM_SIGN_PFX and QM_SIGN_PASSWORD_FILE" \
    env QM_SIGN_PFX="$work/test.pfx" QM_SIGN_PASSWORD_FILE="$work/test.password" \
    bash "$QM_ROOT/tools/package.sh" --exe "$exe" "$QM_ROOT/tests/release/addin" "$work/signed.zip"
rm -rf "$work/unpacked"
qm_check "unzip" unzip -q "$work/signed.zip" -d "$work/unpacked"
qm_check "the exe in the zip verifies" verify "$work/unpacked/Quillmark/QuillmarkSetup.exe"
qm_check_eq "the exe given is left as it was" "$(sha256sum < "$exe")" "$exe_sum"

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
