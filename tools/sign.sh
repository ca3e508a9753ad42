#!/usr/bin/env bash
# sign.sh PFX EXE [PASSWORD-FILE]
# Signs EXE in place with Authenticode (SHA-256) using the certificate and
# key in PFX. The PFX's password is read from PASSWORD-FILE (its first line)
# by osslsigncode itself, so it never appears on a command line; without the
# file the PFX must have no password. QM_TIMESTAMP_URL, if set, names an
# RFC 3161 time-stamp server, so the signature stays valid after the
# certificate expires. EXE is replaced only once the signing has succeeded.
# A failure says which of the inputs failed: the time-stamp server (with its
# address), the password, the PFX's key, or the PFX itself.
set -euo pipefail

die() { echo "sign.sh: $*" >&2; exit 1; }

[ $# -ge 2 ] && [ $# -le 3 ] || die "usage: sign.sh PFX EXE [PASSWORD-FILE]"
pfx=$1 exe=$2 password_file=${3:-}
command -v osslsigncode >/dev/null || die "osslsigncode is not installed (tools/install-deps.sh installs it)"
[ -f "$pfx" ] && [ -r "$pfx" ] || die "no readable certificate file: $pfx"
[ -f "$exe" ] && [ -w "$exe" ] || die "no writable file to sign: $exe"
args=(sign -pkcs12 "$pfx" -h sha256 -n "Quillmark Setup")
if [ -n "$password_file" ]; then
    [ -f "$password_file" ] && [ -r "$password_file" ] || die "no readable password file: $password_file"
    args+=(-readpass "$password_file")
fi
if [ -n "${QM_TIMESTAMP_URL:-}" ]; then
    # Checked, so that a value cannot pass for another option of osslsigncode.
    [[ $QM_TIMESTAMP_URL =~ ^https?://[^[:space:]]+$ ]] ||
        die "QM_TIMESTAMP_URL is not an http:// or https:// address: $QM_TIMESTAMP_URL"
    args+=(-ts "$QM_TIMESTAMP_URL")
fi

# Beside EXE, so that the final rename stays on one file system; a new
# folder, because osslsigncode writes no file that exists already.
scratch=$(mktemp -d "$(dirname "$exe")/.sign.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
signed=$scratch/signed.exe
log=$scratch/osslsigncode.log

said() { grep -q -e "$1" "$log"; }

# osslsigncode fails with one exit code for every cause; its messages tell
# them apart, and the vendor needs to know where to look.
explain_failure() {
    if said 'timestamping failed'; then
        local reason
        reason=$(grep -o -m1 -E 'code=[0-9]+, reason=[^:]*|Connection refused|Name or service not known|No route to host|Connection timed out|Failed to convert timestamp reply' "$log")
        case $reason in
            code=*) reason=${reason#code=}; reason="it answered HTTP ${reason/, reason=/ }" ;;
            "Failed to convert timestamp reply") reason="its answer is no time stamp" ;;
            "Name or service not known") reason="no such host" ;;
            "") reason="no answer" ;;
            *) reason=${reason,,} ;;
        esac
        die "the time-stamp server $QM_TIMESTAMP_URL could not be reached or refused the request ($reason); $exe is left as it was"
    elif said 'Wrong password?' || said 'mac verify failure'; then
        [ -n "$password_file" ] || die "$pfx has a password: name the file holding it (sign.sh PFX EXE PASSWORD-FILE)"
        die "wrong password for $pfx (the first line of $password_file)"
    elif said 'consistency of a private key' || said 'key values mismatch'; then
        die "no code-signing key in $pfx: it holds no private key that belongs to its certificate"
    elif said 'Failed to extract PKCS#12 data'; then
        die "not a PFX (PKCS#12) file: $pfx"
    fi
    die "osslsigncode could not sign $exe: $(grep -v -m1 -e '^$' "$log")"
}

osslsigncode "${args[@]}" -in "$exe" -out "$signed" >"$log" 2>&1 || explain_failure
chmod --reference="$exe" "$signed"
mv -f "$signed" "$exe"
echo "signed $exe"
