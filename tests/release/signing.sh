#!/usr/bin/env bash
# signing.sh EXE WORK-DIR RESULT-XML
# tools/sign.sh and signed packaging with a throw-away self-signed
# code-signing certificate made in WORK-DIR (a build folder, never
# committed). Leaves the signed copy as WORK-DIR/QuillmarkSetup.exe for the
# end-to-end run that follows, and the signed package as WORK-DIR/signed.zip
# for the rehearsal of a customer's installation.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1 work=$2 xml=$3
source "$QM_ROOT/tests/e2e/lib/results.sh"
source "$QM_ROOT/tests/release/checkout.sh"
python=/usr/bin/python3   # the system's, which has pefile
sign=$QM_ROOT/tools/sign.sh
rm -rf "$work" && mkdir -p "$work"
signed=$work/QuillmarkSetup.exe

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

# The same certificate without its key, as a PFX can be exported.
make_certificate_without_key() {
    openssl pkcs12 -export -nokeys -in "$work/test.pem" -passout "file:$work/test.password" \
        -out "$work/nokey.pfx"
}

# A time-stamping certificate and the configuration of `openssl ts -reply`
# for the server that stamps.
make_time_stamp_authority() {
    printf '%s\n' '[req]' 'distinguished_name = dn' 'prompt = no' 'x509_extensions = ext' \
        '[dn]' 'CN = Quillmark throw-away test time stamps' \
        '[ext]' 'basicConstraints = critical, CA:FALSE' 'keyUsage = critical, digitalSignature' \
        'extendedKeyUsage = critical, timeStamping' > "$work/tsa.cnf"
    echo 01 > "$work/tsa.serial"
    printf '%s\n' '[tsa]' 'default_tsa = here' '[here]' "serial = $work/tsa.serial" \
        "signer_cert = $work/tsa.pem" "signer_key = $work/tsa.key" 'signer_digest = sha256' \
        'default_policy = 1.2.3.4.1' 'digests = sha256, sha1' 'accuracy = secs:1' \
        'ess_cert_id_alg = sha256' > "$work/ts.cnf"
    openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -noenc -config "$work/tsa.cnf" \
        -keyout "$work/tsa.key" -out "$work/tsa.pem" 2>/dev/null
}

servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done' EXIT
start_server() {   # NAME MODE [CONFIG]: a time-stamp server; sets NAME_port
    local name=$1
    shift
    "$python" "$QM_ROOT/tests/release/tsa_server.py" "$@" >"$work/$name.port" &
    servers+=($!)
    local port="" tries
    for tries in $(seq 100); do
        read -r port <"$work/$name.port" && break
        sleep 0.1
    done
    printf -v "${name}_port" '%s' "$port"
    [[ $port =~ ^[0-9]+$ ]]
}

# A port nothing listens on: one the system just gave out and took back.
free_port() {
    "$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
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

qm_case "time_stamped_by_the_server_named"
qm_check "a throw-away time-stamp authority" make_time_stamp_authority
qm_check "a server that stamps" start_server stamping stamp "$work/ts.cnf"
cp "$exe" "$work/stamped.exe"
qm_check "sign.sh with QM_TIMESTAMP_URL" env QM_TIMESTAMP_URL="http://127.0.0.1:$stamping_port/" \
    bash "$sign" "$work/test.pfx" "$work/stamped.exe" "$work/test.password"
verify_stamped() {
    osslsigncode verify -in "$work/stamped.exe" -CAfile "$work/test.pem" -TSA-CAfile "$work/tsa.pem" \
        >"$work/verify-stamped.log" 2>&1
}
qm_check "verifies, the time stamp too" verify_stamped
qm_check "the time stamp is in the signature" \
    grep -q "Timestamp Server Signature verification: ok" "$work/verify-stamped.log"

# Every refusal: a sound call (the test PFX, a copy of the exe, the right
# password file, no time-stamp server) spoilt in one way by each row. The
# file to sign must come out as it went in, with no scratch folder beside it.
qm_case "what_the_refusals_need"
qm_check "the certificate without its key" make_certificate_without_key
qm_check "a server that refuses every request" start_server refusing refuse
qm_check "a server that answers with no time stamp" start_server junk junk
closed_port=$(free_port)
printf 'not the password\n' > "$work/wrong.password"
mkdir -p "$work/empty-path"

# name | how the row spoils the call | the message's words
sign_refusal_cases() {
    cat <<'ROWS'
no_arguments|args=()|usage: sign.sh PFX EXE [PASSWORD-FILE]
four_arguments|args+=(more)|usage: sign.sh
no_osslsigncode|path=$work/empty-path|osslsigncode is not installed
no_certificate_file|args[0]=$work/none.pfx|no readable certificate file: $work/none.pfx
no_file_to_sign|args[1]=$dir/none.exe|no writable file to sign: $dir/none.exe
no_password_file|args[2]=$work/none.password|no readable password file: $work/none.password
wrong_password|args[2]=$work/wrong.password|wrong password for $work/test.pfx (the first line of $work/wrong.password)
password_file_not_given|unset 'args[2]'|$work/test.pfx has a password: name the file holding it
certificate_without_its_key|args[0]=$work/nokey.pfx|no code-signing key in $work/nokey.pfx
not_a_pfx|args[0]=$exe|not a PFX (PKCS#12) file: $exe
time_stamp_address_no_url|ts=-nest|QM_TIMESTAMP_URL is not an http:// or https:// address: -nest
time_stamp_server_not_listening|ts=http://127.0.0.1:$closed_port/|the time-stamp server http://127.0.0.1:$closed_port/ could not be reached or refused the request (connection refused)
time_stamp_server_refuses|ts=http://127.0.0.1:$refusing_port/tsa|the time-stamp server http://127.0.0.1:$refusing_port/tsa could not be reached or refused the request (it answered HTTP 403 Forbidden)
time_stamp_server_answers_no_stamp|ts=http://127.0.0.1:$junk_port/|the time-stamp server http://127.0.0.1:$junk_port/ could not be reached or refused the request (its answer is no time stamp)
ROWS
}

while IFS='|' read -r name spoil words; do
    qm_case "refuses_$name"
    dir=$work/refused/$name
    mkdir -p "$dir"
    cp "$exe" "$dir/target.exe"
    args=("$work/test.pfx" "$dir/target.exe" "$work/test.password") path=$PATH ts=""
    eval "$spoil"
    eval "expected=\"$words\""
    message=$(PATH=$path QM_TIMESTAMP_URL=$ts "$BASH" "$sign" "${args[@]}" 2>&1 >/dev/null)
    status=$?
    printf '%s\n' "$message" | sed 's/^/      | /'
    qm_check "non-zero exit" test "$status" != 0
    qm_check "says: $expected" test "${message#*"$expected"}" != "$message"
    qm_check "one line" test "$(printf '%s\n' "$message" | wc -l)" = 1
    qm_check "the file is unchanged" cmp "$exe" "$dir/target.exe"
    qm_check_eq "no scratch folder left" "$(ls -A "$dir" | grep -c '^\.sign')" 0
done < <(sign_refusal_cases)

qm_case "package_signs_its_copy_of_the_exe"
# package.sh builds from the commit of its own checkout.
qm_check "a checkout of its own" qm_release_checkout "$work/checkout"
qm_check "package.sh with QM_SIGN_PFX and QM_SIGN_PASSWORD_FILE" \
    env QM_SIGN_PFX="$work/test.pfx" QM_SIGN_PASSWORD_FILE="$work/test.password" \
    bash "$work/checkout/tools/package.sh" "$QM_ROOT/tests/release/addin" "$work/signed.zip"
rm -rf "$work/unpacked"
qm_check "unzip" unzip -q "$work/signed.zip" -d "$work/unpacked"
qm_check "the exe in the zip verifies" verify "$work/unpacked/Quillmark/QuillmarkSetup.exe"
rm -f "$work/unpacked/removed.exe"
qm_check "without its signature it is the exe as built" \
    osslsigncode remove-signature -in "$work/unpacked/Quillmark/QuillmarkSetup.exe" -out "$work/unpacked/removed.exe"
qm_check "and that is this build's exe" cmp "$exe" "$work/unpacked/removed.exe"
qm_check "the exe beside the zip is left unsigned" cmp "$exe" "$work/signed.build/QuillmarkSetup.exe"
qm_check "the checksums name the signed copy" \
    grep -q "^# Quillmark/QuillmarkSetup.exe in the zip, signed: $(sha256sum < "$work/unpacked/Quillmark/QuillmarkSetup.exe" | cut -d' ' -f1)$" \
    "$work/signed.zip.sha256"
rm -rf "$work/checkout"

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
