#!/usr/bin/env bash
# as-test-user.sh [--owns DIR]... [--] CMD [ARGS...]
#   Runs CMD as the unprivileged user the Windows tests run as
#   (QM_TEST_USER, default qmtest), made first when missing. Run by root,
#   each DIR is made and handed to that user, everything below it
#   included, before the switch; run by anyone else, CMD simply runs.
#
# Why: Wine stands for a read-only file with a file without write
# permission, which does not hold root back; as an ordinary user Wine
# refuses to write or replace it as Windows does. Wine also refuses a
# prefix its user does not own.
#
# The environment passes through, but for HOME and USER, which are the
# test user's, and root's X display; nothing of root's groups is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
owns=()
while [ $# -gt 0 ]; do
  case $1 in
    --owns) [ $# -ge 2 ] || { echo "usage: $0 [--owns DIR]... [--] CMD..." >&2; exit 2; }
            owns+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--owns DIR]... [--] CMD..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || exec "$@"

user=$(bash "$here/test-user.sh")
uid=$(id -u "$user")
gid=$(id -g "$user")
for dir in "${owns[@]}"; do
  mkdir -p "$dir"
  # Only what is not the user's yet, such as what an older run made as root.
  if [ -n "$(find "$dir" ! -user "$uid" -print -quit)" ]; then chown -R "$uid:$gid" "$dir"; fi
done
# Root's X display is not the user's to reach: CMD starts one of its own.
exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env -u DISPLAY -u XAUTHORITY HOME="${QM_TEST_USER_HOME:-/tmp}" USER="$user" LOGNAME="$user" "$@"
