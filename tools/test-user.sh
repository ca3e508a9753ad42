#!/usr/bin/env bash
# test-user.sh: prints the name of the unprivileged user the Windows tests
# run as (QM_TEST_USER, default qmtest), making it first when it is missing
# and this runs as root: a system user with no home and no login shell.
set -euo pipefail
user=${QM_TEST_USER:-qmtest}
[[ $user =~ ^[a-z_][a-z0-9_-]*$ ]] || { echo "test-user.sh: bad user name '$user'" >&2; exit 2; }
if ! id -u "$user" >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "test-user.sh: no user $user; run as root: useradd --system --user-group --no-create-home --shell /usr/sbin/nologin $user" >&2
    exit 1
  fi
  # Two callers at once make it once.
  exec 9>>/run/lock/quillmark-test-user.lock
  flock 9
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user"
fi
[ "$(id -u "$user")" -ne 0 ] || { echo "test-user.sh: $user is root" >&2; exit 1; }
echo "$user"
