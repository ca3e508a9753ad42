#!/usr/bin/env bash
# sign.sh PFX EXE [PASSWORD-FILE]
# sign.sh --check-only PFX [PASSWORD-FILE]
# Signs EXE in place with Authenticode, twice with the one certificate and
# key in PFX: first with a SHA-1 file digest, the only kind Windows XP
# before SP3 and 2000 read, then a nested SHA-256 signature, which Windows 7
# with its SHA-2 update and later read (XP SP3 reads both and takes the
# first). The PFX's password is read from PASSWORD-FILE (its first line) by
# osslsigncode itself, so it never appears on a command line; without the
# file the PFX must have no password.
#
# Time stamps, so that the signatures stay valid after the certificate
# expires:
#   QM_TIMESTAMP_URL               an RFC 3161 server, for the SHA-256 one
#   QM_AUTHENTICODE_TIMESTAMP_URL  an Authenticode (legacy) server, for the
#                                  SHA-1 one, the kind XP reads; default
#                                  QM_TIMESTAMP_URL, as most CAs answer
#                                  both kinds at one address
#   QM_TIMESTAMP_TIMEOUT           seconds to wait for a server (default 60)
# Without QM_TIMESTAMP_URL the file is signed without time stamps, and the
# last line says so.
#
# The certificate is checked first: one not valid yet, expired, or without
# the code-signing purpose is refused; one that expires within 30 days signs
# with a warning. EXE is replaced only once both signatures are made. A
# failure says which input failed: the time-stamp server (with its
# address), the certificate, the password, the PFX's key, or the PFX itself.
# --check-only makes those checks of the PFX and its password and signs
# nothing: tools/package.sh runs it before its build.
set -euo pipefail

die() { echo "sign.sh: $*" >&2; exit 1; }

usage="usage: sign.sh PFX EXE [PASSWORD-FILE], or sign.sh --check-only PFX [PASSWORD-FILE]"
if [ "${1:-}" = --check-only ]; then
    shift
    [ $# -ge 1 ] && [ $# -le 2 ] || die "$usage"
    check_only=yes pfx=$1 exe="" password_file=${2:-}
else
    [ $# -ge 2 ] && [ $# -le 3 ] || die "$usage"
    check_only=no pfx=$1 exe=$2 password_file=${3:-}
fi
for tool in osslsigncode openssl timeout; do
    command -v "$tool" >/dev/null || die "$tool is not installed (tools/install-deps.sh installs it)"
done
[ -f "$pfx" ] && [ -r "$pfx" ] || die "no readable certificate file: $pfx"
[ $check_only = yes ] || { [ -f "$exe" ] && [ -w "$exe" ]; } || die "no writable file to sign: $exe"
base=(sign -pkcs12 "$pfx" -n "Quillmark Setup")
passin=(-passin pass:)
if [ -n "$password_file" ]; then
    [ -f "$password_file" ] && [ -r "$password_file" ] || die "no readable password file: $password_file"
    base+=(-readpass "$password_file")
    passin=(-passin "file:$password_file")
fi
rfc3161_url=${QM_TIMESTAMP_URL:-}
legacy_url=${QM_AUTHENTICODE_TIMESTAMP_URL:-$rfc3161_url}
if [ -z "$rfc3161_url" ] && [ -n "$legacy_url" ]; then
    die "QM_AUTHENTICODE_TIMESTAMP_URL is set but QM_TIMESTAMP_URL is not: the SHA-256 signature would have no time stamp"
fi
# Checked, so that a value cannot pass for another option of osslsigncode.
for setting in QM_TIMESTAMP_URL QM_AUTHENTICODE_TIMESTAMP_URL; do
    value=${!setting:-}
    [ -z "$value" ] || [[ $value =~ ^https?://[^[:space:]]+$ ]] ||
        die "$setting is not an http:// or https:// address: $value"
done
limit=${QM_TIMESTAMP_TIMEOUT:-60}
[[ $limit =~ ^[1-9][0-9]*$ ]] || die "QM_TIMESTAMP_TIMEOUT must be a whole number of seconds: $limit"

# Beside EXE, so that the final rename stays on one file system; a new
# folder, because osslsigncode writes no file that exists already.
if [ $check_only = yes ]; then
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/sign.XXXXXX")
else
    scratch=$(mktemp -d "$(dirname "$exe")/.sign.XXXXXX")
fi
trap 'rm -rf "$scratch"' EXIT
log=$scratch/osslsigncode.log

said() { grep -q -e "$1" "$log"; }
first_match() { grep -o -m1 -E "$1" "$log" || true; }

# Why a time-stamp server gave no time stamp, from osslsigncode's messages:
# 2.6 and later speak through OpenSSL's HTTP client, 2.5 (Debian 12's own)
# through curl. The first that matches, in this order.
time_stamp_reason() {
    local found
    found=$(first_match 'code=[0-9]+, reason=[^:]*|HTTP status [0-9]+')
    if [ -n "$found" ] && [ "$found" != "HTTP status 200" ]; then   # 200: it answered, with no time stamp
        found=${found#code=} found=${found#HTTP status }
        echo "it answered HTTP ${found/, reason=/ }"
        return
    fi
    found=$(first_match 'SSL routines:[^:]*:[^:]*')
    [ -z "$found" ] || { echo "a TLS error: ${found##*:}"; return; }
    found=$(first_match "Connection refused|Couldn't connect to server|Name or service not known|Could not resolve host|No route to host|Connection timed out")
    case $found in
        "Couldn't connect to server") echo "connection refused"; return ;;
        "Name or service not known"|"Could not resolve host") echo "no such host"; return ;;
        ?*) echo "${found,,}"; return ;;
    esac
    if said 'Failed to convert timestamp reply' || said 'unexpected content type'; then
        echo "its answer is no time stamp"
    elif said 'HTTP failure' || said 'CURL failure'; then
        found=$(grep -m1 -e 'error:' -e 'CURL failure' "$log" || true)
        echo "no answer it could read${found:+: ${found##*:}}"
    else
        echo "its answer is no time stamp"   # the exchange went through
    fi
}

# osslsigncode fails with one exit code for every cause; its messages tell
# them apart, and the vendor needs to know where to look.
explain_failure() {   # KIND URL
    if said 'timestamping failed'; then
        local reason
        reason=$(time_stamp_reason)
        die "the $1 time-stamp server $2 could not be reached or refused the request ($reason); $exe is left as it was"
    elif said 'Wrong password?' || said 'mac verify failure'; then
        [ -n "$password_file" ] || die "$pfx has a password: name the file holding it (sign.sh PFX EXE PASSWORD-FILE)"
        die "wrong password for $pfx (the first line of $password_file)"
    elif said 'consistency of a private key' || said 'key values mismatch'; then
        die "no code-signing key in $pfx: it holds no private key that belongs to its certificate"
    elif said 'Failed to extract PKCS#12 data'; then
        die "not a PFX (PKCS#12) file: $pfx"
    fi
    die "osslsigncode could not sign ${exe:-with $pfx}: $(grep -v -m1 -e '^$' "$log" || true)"
}

sign() {   # KIND URL IN OUT OSSLSIGNCODE-ARGS...: one signature; a server gets QM_TIMESTAMP_TIMEOUT
    local kind=$1 url=$2 in=$3 out=$4 status=0
    shift 4
    timeout "$limit" osslsigncode "${base[@]}" "$@" -in "$in" -out "$out" >"$log" 2>&1 || status=$?
    [ $status -ne 0 ] || return 0
    if [ $status -eq 124 ] && [ -n "$url" ]; then
        die "the $kind time-stamp server $url gave no answer within $limit s (QM_TIMESTAMP_TIMEOUT); $exe is left as it was"
    fi
    explain_failure "$kind" "$url"
}

# The certificate that signs: the one the key belongs to.
cert=$scratch/certificate.pem
read_certificate() {   # [-legacy]: older PFX files need OpenSSL's legacy ciphers
    openssl pkcs12 "$@" -in "$pfx" -nokeys -clcerts "${passin[@]}" -out "$cert" >/dev/null 2>&1 &&
        grep -q 'BEGIN CERTIFICATE' "$cert"
}
# The smallest PE osslsigncode signs, headers alone, to try the key on
# without EXE. Offset=bytes: MZ, e_lfanew; PE, i386, optional header size,
# flags; PE32, section and file alignment, image and headers size, GUI, 16
# data directories.
blank_pe() {   # FILE
    local field
    head -c 512 /dev/zero >"$1"
    for field in 0=MZ 0x3c='\x40' 0x40='PE\0\0\x4c\x01' 0x54='\xe0\0\x02\x01' 0x58='\x0b\x01' \
                 0x78='\0\x10\0\0\0\x02' 0x90='\0\x02\0\0\0\x02' 0x9c='\x02' 0xb4='\x10'; do
        printf "${field#*=}" | dd of="$1" bs=1 seek=$((${field%%=*})) conv=notrunc status=none
    done
}
if ! read_certificate && ! read_certificate -legacy; then
    # osslsigncode tells a wrong password, a missing key and a file that is
    # no PFX apart; should it sign where openssl could not read, say so.
    blank_pe "$scratch/blank.exe"
    sign "" "" "$scratch/blank.exe" "$scratch/probe.exe" -h sha256
    die "openssl cannot read the certificate in $pfx, so it cannot be checked; nothing signed"
fi
date_of() {   # -startdate|-enddate: seconds since 1970
    local line
    line=$(openssl x509 -in "$cert" -noout "$1") && date -u -d "${line#*=}" +%s ||
        die "cannot read the dates of the certificate in $pfx"
}
from=$(date_of -startdate)
until=$(date_of -enddate)
now=$(date +%s)
valid="valid from $(date -u -d "@$from" '+%F %T UTC') to $(date -u -d "@$until" '+%F %T UTC')"
[ "$now" -ge "$from" ] || die "the certificate in $pfx is not valid yet: $valid; nothing signed"
[ "$now" -lt "$until" ] || die "the certificate in $pfx has expired: $valid; nothing signed"
# No purposes named means every purpose (RFC 5280); otherwise code signing
# must be among them, or Windows rejects the signature.
purposes=$(openssl x509 -in "$cert" -noout -ext extendedKeyUsage 2>/dev/null | sed -n '2,$p' | sed 's/^ *//' || true)
if [ -n "$purposes" ] && [[ $purposes != *"Code Signing"* && $purposes != *"Any Extended Key Usage"* ]]; then
    die "the certificate in $pfx is not for code signing: its purposes are $purposes; nothing signed"
fi
days_left=$(( (until - now + 86399) / 86400 ))
if [ $((until - now)) -lt $((30 * 86400)) ]; then
    echo "sign.sh: warning: the certificate in $pfx expires in $days_left days ($valid); signing all the same, renew it before the next release" >&2
fi
if [ $check_only = yes ]; then
    echo "the certificate in $pfx can sign: code signing, $valid"
    exit 0
fi

sha1_args=(-h sha1) sha256_args=(-nest -h sha256)
[ -z "$legacy_url" ] || sha1_args+=(-t "$legacy_url")
[ -z "$rfc3161_url" ] || sha256_args+=(-ts "$rfc3161_url")
sign Authenticode "$legacy_url" "$exe" "$scratch/sha1.exe" "${sha1_args[@]}"
sign "RFC 3161" "$rfc3161_url" "$scratch/sha1.exe" "$scratch/signed.exe" "${sha256_args[@]}"
chmod --reference="$exe" "$scratch/signed.exe"
mv -f "$scratch/signed.exe" "$exe"
if [ -n "$rfc3161_url" ]; then
    echo "signed $exe: SHA-1, time-stamped by $legacy_url; SHA-256, time-stamped by $rfc3161_url"
else
    echo "signed $exe: SHA-1 and SHA-256, NOT TIME-STAMPED: the signatures end with the certificate ($valid)"
fi
