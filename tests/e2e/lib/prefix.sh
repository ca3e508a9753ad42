# Wine prefixes for the scenarios: one template per shape, shared by every
# run (tools/wine-prefix.sh), copied per scenario (tools/wine-copy.sh).
# Sourced by run.sh and the tools; expects QM_ROOT (the source tree).

qm_wine_env() {   # HOME: a folder of the build's own, never the user's
    export HOME="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
}

# Creates a ready prefix in DIR with tools/wine-prefix.sh (user folders
# emptied, Managed=N, marlett, the Liberation faces for Times New Roman and
# Arial; OPTIONS such as --arch win32 --version winxp pass through), then
# makes sure the window and font settings really took: without them every
# hide stalls and the pages draw in the wrong faces.
qm_make_prefix() {   # DIR [OPTIONS...]
    local dir=$1
    shift
    bash "$QM_ROOT/tools/wine-prefix.sh" "$@" "$dir" || return 1
    if ! grep -q '^"Managed"="N"' "$dir/user.reg" ||
       ! grep -q '^"Times New Roman"="Liberation Serif"' "$dir/user.reg"; then
        local reg="$dir/drive_c/qm-settings.reg"
        printf '%s\r\n' 'REGEDIT4' '' \
            '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
            '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
            '"Times New Roman"="Liberation Serif"' '"Arial"="Liberation Sans"' '' > "$reg"
        WINEPREFIX="$dir" wine regedit /S 'C:\qm-settings.reg' >/dev/null 2>&1
        rm -f "$reg"
        WINEPREFIX="$dir" wineserver -w
    fi
    grep -q '^"Managed"="N"' "$dir/user.reg" && [ -f "$dir/drive_c/windows/Fonts/marlett.ttf" ]
}

# The folder of the template of a shape, made first if need be.
qm_template() {   # [OPTIONS...] such as --arch win32 --version winxp
    bash "$QM_ROOT/tools/wine-prefix.sh" --template "$@"
}

# A fresh copy of the template for one scenario, its own to change.
qm_copy_prefix() {
    local template=$1 dir=$2
    [ -d "$dir" ] && WINEPREFIX="$dir" wineserver -k 2>/dev/null
    rm -rf "$dir"
    bash "$QM_ROOT/tools/wine-copy.sh" "$template" "$dir"
}

# Seeds AutoCAD 2004's registry entries, as a 32-bit program sees them.
# In a 32-bit prefix /reg:32 is taken too and names its only view.
qm_seed_autocad() {   # PREFIX LOCATION (Windows path, no trailing backslash)
    local dir=$1 location=${2//\\/\\\\}
    local reg="$dir/drive_c/qm-autocad.reg"
    printf '%s\r\n' 'REGEDIT4' '' \
        '[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R16.0]' '"CurVer"="ACAD-201:409"' '' \
        '[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R16.0\ACAD-201:409]' \
        "\"AcadLocation\"=\"$location\"" '' > "$reg"
    WINEPREFIX="$dir" wine reg import 'C:\qm-autocad.reg' /reg:32 >/dev/null 2>&1
    rm -f "$reg"
}

# AutoCAD's program file of a release (2004, 2005, 2006, 2007, 2008) at
# FILE: a tiny exe whose version resource says that release, built with the
# e2e tools in QM_ACAD_EXES. The walk takes only AutoCAD 2004's, except in
# the folder the registry names.
qm_acad_exe() {   # FILE [RELEASE]
    local exe=${QM_ACAD_EXES:?the folder of acad-RELEASE.exe}/acad-${2:-2004}.exe
    [ -f "$exe" ] || { echo "qm_acad_exe: no $exe" >&2; return 1; }
    mkdir -p "$(dirname "$1")" && cp "$exe" "$1"
}

# The marker value the installation leaves, or nothing.
qm_query_marker() {   # PREFIX
    WINEPREFIX="$1" wine reg query 'HKLM\Software\Autodesk\AutoCAD\R16.0' /v QuilMrk /reg:32 2>/dev/null |
        tr -d '\r' | awk '$1 == "QuilMrk" { print $2 " " $3 }'
}
