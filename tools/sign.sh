#!/usr/bin/env bash
# sign.sh PFX EXE [PASSWORD-FILE]
# Signs EXE in place with Authenticode (SHA-256) using the certificate and
# key in PFX. The PFX's password is read from PASSWORD-FILE (its first line)
# by osslsigncode itself, so it never appears on a command line; without the
# file the PFX must have no password. QM_TIMESTAMP_URL, if set, names an
# RFC 3161 time-stamp server, so the signature stays valid after the
# certificate expires. EXE is replaced only once the signing has succeeded.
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
osslsigncode "${args[@]}" -in "$exe" -out "$signed" >/dev/null ||
    die "osslsigncode could not sign $exe (wrong password, or no code-signing key in $pfx?)"
chmod --reference="$exe" "$signed"
mv -f "$signed" "$exe"
echo "signed $exe"
