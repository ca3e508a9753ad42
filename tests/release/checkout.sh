# A checkout of its own for the tests that run tools/package.sh, which
# builds from the commit of the checkout it lies in and refuses one with
# uncommitted changes: the tracked files of this tree as they are now,
# committed in a fresh repository and pushed to a bare one beside it
# (DIR.origin.git), as a clone of the published commit is. Sourced;
# expects QM_ROOT.

qm_release_checkout() {   # DIR
    local dir=$1
    rm -rf "$dir" && mkdir -p "$dir" || return 1
    git -C "$QM_ROOT" ls-files -z | (cd "$QM_ROOT" && tar --null -T - --ignore-failed-read -cf - 2>/dev/null) |
        tar -C "$dir" -xf - &&
        qm_release_git "$dir" init -q &&
        qm_release_git "$dir" add -A &&
        qm_release_git "$dir" commit -q -m "the tree under test" &&
        qm_release_publish "$dir"
}

qm_release_publish() {   # DIR: its commit on a remote branch, origin/main
    rm -rf "$1.origin.git" &&
        git init -q --bare "$1.origin.git" &&
        qm_release_git "$1" remote add origin "$1.origin.git" &&
        qm_release_git "$1" push -q origin HEAD:refs/heads/main &&
        qm_release_git "$1" fetch -q origin
}

qm_release_git() {   # DIR GIT-ARGS...: with an identity of its own, whatever the machine's
    local dir=$1
    shift
    git -C "$dir" -c user.name="release test" -c user.email=release-test@example.invalid "$@" >/dev/null
}
