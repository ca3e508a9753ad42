#!/usr/bin/env bash
# signing.sh EXE WORK-DIR RESULT-XML
# tools/sign.sh and signed packaging with throw-away self-signed
# certificates made in WORK-DIR (a build folder, never committed), and
# local time-stamp servers of both kinds (tsa_server.py). Every exe is
# signed twice, SHA-1 then a nested SHA-256, each with its time stamp.
# Leaves the signed copy as WORK-DIR/QuillmarkSetup.exe for the end-to-end
# run that follows, and the signed package as WORK-DIR/signed.zip for the
# rehearsal of a customer's installation.
set -uo pipefail
QM_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1 work=$2 xml=$3
source "$QM_ROOT/tests/e2e/lib/results.sh"
source "$QM_ROOT/tests/release/checkout.sh"
python=/usr/bin/python3   # the system's, which has pefile
sign=$QM_ROOT/tools/sign.sh
rm -rf "$work" && mkdir -p "$work"
signed=$work/QuillmarkSetup.exe

# A key, a certificate (for code signing only unless PURPOSES say
# otherwise, valid for 60 days from now unless dated), and a PFX whose
# random password lives in a file of mode 600.
make_certificate() {   # NAME [PURPOSES [DAYS | FROM UNTIL]]: dates as openssl ca takes them
    local name=$1 purposes=${2:-codeSigning} days=${3:-60} until=${4:-}
    (umask 077; openssl rand -hex 24 > "$work/$name.password")
    printf '%s\n' '[req]' 'distinguished_name = dn' 'prompt = no' 'x509_extensions = ext' \
        '[dn]' "CN = Quillmark throw-away test signing ($name)" \
        '[ext]' 'basicConstraints = critical, CA:FALSE' 'keyUsage = critical, digitalSignature' \
        "extendedKeyUsage = $purposes" 'subjectKeyIdentifier = hash' \
        '[ca]' 'default_ca = here' '[here]' "database = $work/$name.index" "new_certs_dir = $work" \
        "serial = $work/$name.serial" 'default_md = sha256' 'policy = any' '[any]' 'commonName = supplied' \
        > "$work/$name.cnf"
    if [ -z "$until" ]; then
        openssl req -x509 -newkey rsa:2048 -sha256 -days "$days" -noenc -config "$work/$name.cnf" \
            -keyout "$work/$name.key" -out "$work/$name.pem" 2>/dev/null
    else   # dated otherwise than from now: signed by itself as a CA would
        : > "$work/$name.index" && echo 01 > "$work/$name.serial" &&
            openssl req -new -newkey rsa:2048 -noenc -config "$work/$name.cnf" \
                -keyout "$work/$name.key" -out "$work/$name.csr" 2>/dev/null &&
            openssl ca -batch -selfsign -notext -config "$work/$name.cnf" -keyfile "$work/$name.key" \
                -in "$work/$name.csr" -startdate "$days" -enddate "$until" -extensions ext \
                -out "$work/$name.pem" 2>/dev/null
    fi &&
        openssl pkcs12 -export -inkey "$work/$name.key" -in "$work/$name.pem" \
            -passout "file:$work/$name.password" -out "$work/$name.pfx"
}

# The same certificate without its key, as a PFX can be exported.
make_certificate_without_key() {
    openssl pkcs12 -export -nokeys -in "$work/test.pem" -passout "file:$work/test.password" \
        -out "$work/nokey.pfx"
}

servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done' EXIT
start_server() {   # NAME MODE [AUTHORITY-DIR]: a time-stamp server; sets NAME_port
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
    osslsigncode verify -in "$1" -CAfile "${2:-$work/test.pem}" -TSA-CAfile "$work/tsa/tsa.pem" \
        >"$work/verify.log" 2>&1
}
# Both signatures verified. osslsigncode leaves a signature it cannot read
# out of its count, and ends in "Succeeded" when one of two has a digest
# that does not match ("MISMATCH!!!"): each must say "ok" for itself.
verify_both() {   # EXE [CA]
    verify "$@" && grep -qx "Number of verified signatures: 2" "$work/verify.log" &&
        test "$(grep -c "^Signature verification: ok$" "$work/verify.log")" = 2 &&
        ! grep -q "MISMATCH" "$work/verify.log"
}
# What osslsigncode verify said of signature INDEX (0: the primary).
signature() {   # INDEX
    awk -v index_line="Signature Index: $1" \
        'index($0, "Signature Index: ") == 1 { on = index($0, index_line) == 1 } on' "$work/verify.log"
}
signature_says() { signature "$1" | grep -q -e "$2"; }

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

pe_offset() {   # EXE WHAT [HEX]: a file offset inside the part named
    "$python" - "$@" <<'PY'
import sys
import pefile
pe = pefile.PE(sys.argv[1], fast_load=True)
what = sys.argv[2]
if what == "certificate":   # inside the signed digest HEX that the certificate table holds
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
    data = open(sys.argv[1], "rb").read()
    at = data.find(bytes.fromhex(sys.argv[3]), entry.VirtualAddress, entry.VirtualAddress + entry.Size)
    print(at + 1 if entry.Size and at >= 0 else -1)
else:
    section = next(s for s in pe.sections if s.Name.rstrip(b"\0").decode() == what)
    print(section.PointerToRawData + section.SizeOfRawData // 2)
PY
}

qm_begin_scenario release_signing

qm_case "signs_a_copy_in_place_twice_and_time_stamps_both"
qm_check "a throw-away code-signing certificate" make_certificate test
qm_check "another one, trusted by nobody here" make_certificate other
# One server of each kind, so that a request sent to the wrong one fails.
qm_check "an Authenticode time-stamp server" start_server authenticode authenticode "$work/tsa"
qm_check "an RFC 3161 time-stamp server" start_server rfc3161 rfc3161 "$work/tsa"
authenticode_url=http://127.0.0.1:$authenticode_port/
rfc3161_url=http://127.0.0.1:$rfc3161_port/tsa
cp "$exe" "$signed"
run_sign() {   # sign.sh's output in OUT
    OUT=$(QM_AUTHENTICODE_TIMESTAMP_URL=$authenticode_url QM_TIMESTAMP_URL=$rfc3161_url \
          bash "$sign" "$work/test.pfx" "$signed" "$work/test.password" 2>&1)
}
qm_check "sign.sh PFX EXE PASSWORD-FILE" run_sign
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "says what it made, one line" "$OUT" \
    "signed $signed: SHA-1, time-stamped by $authenticode_url; SHA-256, time-stamped by $rfc3161_url"
qm_check "the signed file is larger" test "$(stat -c %s "$signed")" -gt "$(stat -c %s "$exe")"
qm_check "still executable" test -x "$signed"

qm_case "verifies_both_signatures_with_the_certificate_as_trusted_ca"
qm_check "osslsigncode verify, each of two signatures ok" verify_both "$signed"
sed 's/^/      | /' "$work/verify.log" | grep -E 'Signature Index|digest algorithm  |Hash Algorithm|serial number|verification: ok|verified signatures'
qm_check "the primary: a SHA-1 file digest" signature_says 0 "^Message digest algorithm  : SHA1$"
qm_check "its time stamp verifies" signature_says 0 "^Timestamp Server Signature verification: ok$"
qm_check "an Authenticode time stamp, of SHA-1 (no RFC 3161 serial number)" \
    eval 'signature_says 0 "Hash Algorithm: sha1" && ! signature_says 0 "Timestamp serial number"'
qm_check "the nested one: a SHA-256 file digest" signature_says 1 "^Message digest algorithm  : SHA256$"
qm_check "its time stamp verifies" signature_says 1 "^Timestamp Server Signature verification: ok$"
qm_check "an RFC 3161 time stamp of SHA-256" \
    eval 'signature_says 1 "Hash Algorithm: sha256" && signature_says 1 "^Timestamp serial number: "'
qm_check "both by the one certificate" \
    test "$(grep -c "Subject: /CN=Quillmark throw-away test signing (test)" "$work/verify.log")" -ge 2
qm_check "not trusted under another certificate" fails verify "$signed" "$work/other.pem"
qm_check "without its signatures it is the exe's own bytes" unsigned_is_the_exe

qm_case "one_changed_byte_fails_verification"
verify "$signed"
mapfile -t digests < <(sed -n 's/^Current message digest *: \([0-9A-F]*\) *$/\1/p' "$work/verify.log")
qm_check "the digests each signature signs" test ${#digests[@]} = 2
for part in .text .rsrc "certificate ${digests[0]:-}" "certificate ${digests[1]:-}"; do
    offset=$(pe_offset "$signed" $part)
    what=${part%% *}
    [ "$what" = "$part" ] || what="the digest ${part#* } signed"
    flip_byte "$signed" "$work/changed.exe" "$offset"
    qm_check "a byte of $what changed (offset $offset): verification fails" fails verify_both "$work/changed.exe"
done

qm_case "signed_copy_passes_the_resource_and_import_checks"
qm_check "check_resources.py" "$python" "$QM_ROOT/tests/e2e/check_resources.py" "$signed" "$signed"
qm_check "check_imports.py" "$python" "$QM_ROOT/tools/winapi/check_imports.py" "$signed"

qm_case "one_server_for_both_kinds_of_time_stamp"
# As most CAs serve both at one address: QM_TIMESTAMP_URL alone.
qm_check "a server that answers both kinds" start_server stamping stamp "$work/tsa"
stamping_url=http://127.0.0.1:$stamping_port/
cp "$exe" "$work/stamped.exe"
qm_check "sign.sh with QM_TIMESTAMP_URL alone" env -u QM_AUTHENTICODE_TIMESTAMP_URL QM_TIMESTAMP_URL="$stamping_url" \
    bash "$sign" "$work/test.pfx" "$work/stamped.exe" "$work/test.password"
qm_check "verifies, each of two signatures" verify_both "$work/stamped.exe"
qm_check "both time-stamped" \
    test "$(grep -c "^Timestamp Server Signature verification: ok$" "$work/verify.log")" = 2

qm_case "without_a_time_stamp_server_it_says_so"
cp "$exe" "$work/not-stamped.exe"
OUT=$(env -u QM_TIMESTAMP_URL -u QM_AUTHENTICODE_TIMESTAMP_URL \
      bash "$sign" "$work/test.pfx" "$work/not-stamped.exe" "$work/test.password" 2>&1)
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check "says NOT TIME-STAMPED, and until when it holds" \
    test "${OUT#*"signed $work/not-stamped.exe: SHA-1 and SHA-256, NOT TIME-STAMPED: the signatures end with the certificate (valid from "}" != "$OUT"
qm_check "two signatures all the same" verify_both "$work/not-stamped.exe"
qm_check "neither time-stamped" fails grep -q "Timestamp Server Signature verification" "$work/verify.log"

qm_case "a_certificate_near_its_end_signs_with_a_warning"
qm_check "a certificate valid for 10 more days" make_certificate soon codeSigning 10
cp "$exe" "$work/soon.exe"
OUT=$(QM_TIMESTAMP_URL=$stamping_url bash "$sign" "$work/soon.pfx" "$work/soon.exe" "$work/soon.password" 2>&1)
STATUS=$?
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "exit" "$STATUS" 0
qm_check "warns, naming the days left" \
    test "${OUT#*"sign.sh: warning: the certificate in $work/soon.pfx expires in 10 days (valid from "}" != "$OUT"
qm_check "signed" verify_both "$work/soon.exe" "$work/soon.pem"

# Every refusal: a sound call (the test PFX, a copy of the exe, the right
# password file, no time-stamp server) spoilt in one way by each row. The
# file to sign must come out as it went in, with no scratch folder beside it.
qm_case "what_the_refusals_need"
qm_check "the certificate without its key" make_certificate_without_key
qm_check "a certificate valid from 2090" make_certificate future codeSigning 20900101000000Z 20910101000000Z
qm_check "one that expired in 2021" make_certificate expired codeSigning 20200101000000Z 20210101000000Z
qm_check "one for TLS only" make_certificate tls serverAuth,clientAuth
qm_check "a server that refuses every request" start_server refusing refuse
qm_check "a server that answers with no time stamp" start_server junk junk
qm_check "a server that takes the request and never answers" start_server silent silent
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
certificate_not_valid_yet|args=("$work/future.pfx" "$dir/target.exe" "$work/future.password")|the certificate in $work/future.pfx is not valid yet: valid from 2090-01-01 00:00:00 UTC to 2091-01-01 00:00:00 UTC; nothing signed
certificate_expired|args=("$work/expired.pfx" "$dir/target.exe" "$work/expired.password")|the certificate in $work/expired.pfx has expired: valid from 2020-01-01 00:00:00 UTC to 2021-01-01 00:00:00 UTC; nothing signed
certificate_for_tls_only|args=("$work/tls.pfx" "$dir/target.exe" "$work/tls.password")|the certificate in $work/tls.pfx is not for code signing: its purposes are TLS Web Server Authentication, TLS Web Client Authentication; nothing signed
time_stamp_address_no_url|ts=-nest|QM_TIMESTAMP_URL is not an http:// or https:// address: -nest
authenticode_address_no_url|ts=$rfc3161_url legacy=-pkcs12|QM_AUTHENTICODE_TIMESTAMP_URL is not an http:// or https:// address: -pkcs12
an_authenticode_server_alone|legacy=$authenticode_url|QM_AUTHENTICODE_TIMESTAMP_URL is set but QM_TIMESTAMP_URL is not: the SHA-256 signature would have no time stamp
time_stamp_server_not_listening|ts=http://127.0.0.1:$closed_port/|the Authenticode time-stamp server http://127.0.0.1:$closed_port/ could not be reached or refused the request (connection refused); $dir/target.exe is left as it was
authenticode_server_refuses|ts=http://127.0.0.1:$refusing_port/tsa|the Authenticode time-stamp server http://127.0.0.1:$refusing_port/tsa could not be reached or refused the request (it answered HTTP 403 Forbidden)
rfc3161_server_refuses|legacy=$authenticode_url ts=http://127.0.0.1:$refusing_port/tsa|the RFC 3161 time-stamp server http://127.0.0.1:$refusing_port/tsa could not be reached or refused the request (it answered HTTP 403 Forbidden)
authenticode_answer_no_time_stamp|ts=http://127.0.0.1:$junk_port/|the Authenticode time-stamp server http://127.0.0.1:$junk_port/ could not be reached or refused the request (its answer is no time stamp)
rfc3161_answer_no_time_stamp|legacy=$authenticode_url ts=http://127.0.0.1:$junk_port/|the RFC 3161 time-stamp server http://127.0.0.1:$junk_port/ could not be reached or refused the request (its answer is no time stamp)
an_rfc3161_only_server_for_both|ts=$rfc3161_url|the Authenticode time-stamp server $rfc3161_url could not be reached or refused the request (it answered HTTP 415 Unsupported Media Type)
a_tls_error|ts=https://127.0.0.1:$stamping_port/|the Authenticode time-stamp server https://127.0.0.1:$stamping_port/ could not be reached or refused the request (a TLS error: wrong version number)
a_tls_error_of_the_rfc3161_server|legacy=$authenticode_url ts=https://127.0.0.1:$stamping_port/|the RFC 3161 time-stamp server https://127.0.0.1:$stamping_port/ could not be reached or refused the request (a TLS error: wrong version number)
authenticode_server_never_answers|limit=2 ts=http://127.0.0.1:$silent_port/|the Authenticode time-stamp server http://127.0.0.1:$silent_port/ gave no answer within 2 s (QM_TIMESTAMP_TIMEOUT); $dir/target.exe is left as it was
rfc3161_server_never_answers|limit=2 legacy=$authenticode_url ts=http://127.0.0.1:$silent_port/|the RFC 3161 time-stamp server http://127.0.0.1:$silent_port/ gave no answer within 2 s (QM_TIMESTAMP_TIMEOUT)
timeout_not_a_number|limit=soon ts=$rfc3161_url|QM_TIMESTAMP_TIMEOUT must be a whole number of seconds: soon
ROWS
}

while IFS='|' read -r name spoil words; do
    qm_case "refuses_$name"
    dir=$work/refused/$name
    mkdir -p "$dir"
    cp "$exe" "$dir/target.exe"
    args=("$work/test.pfx" "$dir/target.exe" "$work/test.password") path=$PATH ts="" legacy="" limit=""
    eval "$spoil"
    eval "expected=\"$words\""
    message=$(PATH=$path QM_TIMESTAMP_URL=$ts QM_AUTHENTICODE_TIMESTAMP_URL=$legacy QM_TIMESTAMP_TIMEOUT=${limit:-60} \
              "$BASH" "$sign" "${args[@]}" 2>&1 >/dev/null)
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
OUT=$(env QM_SIGN_PFX="$work/test.pfx" QM_SIGN_PASSWORD_FILE="$work/test.password" QM_TIMESTAMP_URL="$stamping_url" \
      bash "$work/checkout/tools/package.sh" "$QM_ROOT/tests/release/addin" "$work/signed.zip" 2>&1)
STATUS=$?
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "package.sh with QM_SIGN_PFX, QM_SIGN_PASSWORD_FILE and QM_TIMESTAMP_URL" "$STATUS" 0
signing="signed with SHA-1 (time stamp: $stamping_url) and SHA-256 (time stamp: $stamping_url)"
qm_check "says how it is signed" grep -qxF "  $signing" <<<"$OUT"
qm_check "and so does the record" grep -qxF "# $signing" "$work/signed.zip.sha256"
rm -rf "$work/unpacked"
qm_check "unzip" unzip -q "$work/signed.zip" -d "$work/unpacked"
qm_check "the exe in the zip verifies, each of two signatures" verify_both "$work/unpacked/Quillmark/QuillmarkSetup.exe"
qm_check "both time-stamped" \
    test "$(grep -c "^Timestamp Server Signature verification: ok$" "$work/verify.log")" = 2
rm -f "$work/unpacked/removed.exe"
qm_check "without its signature it is the exe as built" \
    osslsigncode remove-signature -in "$work/unpacked/Quillmark/QuillmarkSetup.exe" -out "$work/unpacked/removed.exe"
qm_check "and that is this build's exe" cmp "$exe" "$work/unpacked/removed.exe"
qm_check "the exe beside the zip is left unsigned" cmp "$exe" "$work/signed.build/QuillmarkSetup.exe"
qm_check "the checksums name the signed copy" \
    grep -q "^# Quillmark/QuillmarkSetup.exe in the zip, signed: $(sha256sum < "$work/unpacked/Quillmark/QuillmarkSetup.exe" | cut -d' ' -f1)$" \
    "$work/signed.zip.sha256"

qm_case "package_without_a_time_stamp_by_no_timestamp_says_so"
OUT=$(env -u QM_TIMESTAMP_URL -u QM_AUTHENTICODE_TIMESTAMP_URL \
      QM_SIGN_PFX="$work/test.pfx" QM_SIGN_PASSWORD_FILE="$work/test.password" \
      bash "$work/checkout/tools/package.sh" --no-timestamp "$QM_ROOT/tests/release/addin" "$work/not-stamped.zip" 2>&1)
STATUS=$?
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check_eq "exit" "$STATUS" 0
signing="signed, NOT TIME-STAMPED (--no-timestamp): the signatures end with the certificate"
qm_check "says so before it builds" grep -qxF "package.sh: $signing" <<<"$OUT"
qm_check "and at the end" grep -qxF "  $signing" <<<"$OUT"
qm_check "and so does the record" grep -qxF "# $signing" "$work/not-stamped.zip.sha256"
rm -rf "$work/unpacked"
qm_check "unzip" unzip -q "$work/not-stamped.zip" -d "$work/unpacked"
qm_check "the exe in the zip verifies, each of two signatures" verify_both "$work/unpacked/Quillmark/QuillmarkSetup.exe"
qm_check "neither time-stamped" fails grep -q "Timestamp Server Signature verification" "$work/verify.log"
qm_case "package_refuses_when_signing_fails_after_the_build"
# The certificate passes the check before the build; the time-stamp server
# refuses only once the exe is built.
mkdir -p "$work/out-late"
before=$(find "$work/out-late" "$work/checkout/build" | LC_ALL=C sort)
OUT=$(QM_SIGN_PFX="$work/test.pfx" QM_SIGN_PASSWORD_FILE="$work/test.password" QM_TIMESTAMP_URL=http://127.0.0.1:$refusing_port/tsa \
      bash "$work/checkout/tools/package.sh" "$QM_ROOT/tests/release/addin" "$work/out-late/Quillmark.zip" 2>&1)
STATUS=$?
printf '%s\n' "$OUT" | sed 's/^/      | /'
qm_check "refused" test "$STATUS" != 0
qm_check "after the build" grep -q "^package.sh: building QuillmarkSetup.exe from commit" <<<"$OUT"
qm_check "sign.sh's reason" grep -qF "(it answered HTTP 403 Forbidden)" <<<"$OUT"
qm_check "then: signing failed; nothing packaged" grep -qxF "package.sh: signing failed; nothing packaged" <<<"$OUT"
qm_check_eq "nothing left behind" "$(find "$work/out-late" "$work/checkout/build" | LC_ALL=C sort)" "$before"

qm_case "check_only_signs_nothing_and_leaves_nothing"
# sign.sh --check-only PFX [PASSWORD-FILE]: its scratch, even for the probe
# that tells a PFX without its key, goes in TMPDIR and goes again.
mkdir -p "$work/tmp"
for pfx in test nokey; do
    OUT=$(TMPDIR=$work/tmp bash "$sign" --check-only "$work/$pfx.pfx" "$work/test.password" 2>&1)
    STATUS=$?
    printf '%s\n' "$OUT" | sed 's/^/      | /'
    if [ $pfx = test ]; then
        qm_check_eq "$pfx.pfx: exit" "$STATUS" 0
        qm_check "says it can sign, and until when" \
            grep -q "^the certificate in $work/test.pfx can sign: code signing, valid from .* UTC to .* UTC$" <<<"$OUT"
    else
        qm_check "$pfx.pfx: refused" test "$STATUS" != 0
        qm_check "with sign.sh's reason" grep -qxF "sign.sh: no code-signing key in $work/nokey.pfx: it holds no private key that belongs to its certificate" <<<"$OUT"
    fi
    qm_check_eq "nothing left in TMPDIR" "$(ls -A "$work/tmp")" ""
done

# package.sh runs sign.sh --check-only before it builds. In a checkout
# whose build-release.sh only notes that it ran, then fails, the note shows
# whether a build was started.
qm_case "package_checks_the_certificate_before_it_builds"
spied=$work/spied
make_spied_checkout() {
    rm -rf "$spied" && cp -a "$work/checkout" "$spied" &&
        printf '%s\n' '#!/usr/bin/env bash' "echo started >> '$work/builds'" 'exit 1' > "$spied/tools/build-release.sh" &&
        qm_release_git "$spied" commit -q -a -m "a build that notes that it started"
}
qm_check "a checkout whose build notes each start" make_spied_checkout
(umask 077; printf 'not the password\n' > "$work/wrong-private.password")

# name | QM_SIGN_PFX | QM_SIGN_PASSWORD_FILE | builds started | the message's words
package_certificate_cases() {
    cat <<'ROWS'
expired|$work/expired.pfx|$work/expired.password|0|sign.sh: the certificate in $work/expired.pfx has expired: valid from 2020-01-01 00:00:00 UTC to 2021-01-01 00:00:00 UTC
not_valid_yet|$work/future.pfx|$work/future.password|0|sign.sh: the certificate in $work/future.pfx is not valid yet: valid from 2090-01-01 00:00:00 UTC to 2091-01-01 00:00:00 UTC
for_tls_only|$work/tls.pfx|$work/tls.password|0|sign.sh: the certificate in $work/tls.pfx is not for code signing: its purposes are TLS Web Server Authentication, TLS Web Client Authentication
wrong_password|$work/test.pfx|$work/wrong-private.password|0|sign.sh: wrong password for $work/test.pfx (the first line of $work/wrong-private.password)
no_password_file|$work/test.pfx||0|sign.sh: $work/test.pfx has a password: name the file holding it
not_a_pfx|$QM_ROOT/tests/release/addin/readme.txt||0|sign.sh: not a PFX (PKCS#12) file: $QM_ROOT/tests/release/addin/readme.txt
without_its_key|$work/nokey.pfx|$work/test.password|0|sign.sh: no code-signing key in $work/nokey.pfx
sound|$work/test.pfx|$work/test.password|1|package.sh: the build failed; nothing packaged
near_its_end|$work/soon.pfx|$work/soon.password|1|sign.sh: warning: the certificate in $work/soon.pfx expires in 10 days
ROWS
}

while IFS='|' read -r name pfx password builds words; do
    qm_case "package_with_a_certificate_$name"
    eval "pfx=\"$pfx\" password=\"$password\" expected=\"$words\""
    dir=$work/refused-package/$name
    mkdir -p "$dir"
    rm -f "$work/builds"
    before=$(find "$dir" "$spied/build" 2>/dev/null | LC_ALL=C sort)
    OUT=$(env -u QM_TIMESTAMP_URL -u QM_AUTHENTICODE_TIMESTAMP_URL -u QM_SIGN_PASSWORD_FILE QM_SIGN_PFX="$pfx" \
          ${password:+QM_SIGN_PASSWORD_FILE="$password"} \
          bash "$spied/tools/package.sh" --no-timestamp --allow-unpublished "$QM_ROOT/tests/release/addin" "$dir/Quillmark.zip" 2>&1)
    STATUS=$?
    printf '%s\n' "$OUT" | sed 's/^/      | /'
    qm_check "refused" test "$STATUS" != 0
    qm_check "says: $expected" grep -qF "$expected" <<<"$OUT"
    qm_check_eq "builds started" "$(cat "$work/builds" 2>/dev/null | wc -l)" "$builds"
    if [ "$builds" = 0 ]; then
        qm_check "then: nothing built" grep -qxF "package.sh: sign.sh would not sign with $pfx (the reason above); nothing built, nothing packaged" <<<"$OUT"
    fi
    qm_check_eq "nothing left behind" "$(find "$dir" "$spied/build" 2>/dev/null | LC_ALL=C sort)" "$before"
    qm_check "the folder is not left locked" flock -n "$dir" true
done < <(package_certificate_cases)
rm -rf "$spied"
rm -rf "$work/checkout"

qm_end_scenario
qm_write_xml "$xml"
[ "$QM_FAILURES" = 0 ]
