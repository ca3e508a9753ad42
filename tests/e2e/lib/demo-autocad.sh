# A simulated AutoCAD 2004 and the add-in folder, for the demo and the
# screenshots: registry entries in the 32-bit view, AutoCAD 2004's acad.exe
# (qm_acad_exe), a support
# folder whose load list holds a few lines.

DEMO_ACAD_WIN='C:\Program Files\AutoCAD 2004'

qm_demo_autocad() {   # PREFIX
    local c=$1/drive_c
    local acad=$c/Program\ Files/AutoCAD\ 2004
    mkdir -p "$acad/support" "$c/setup"
    qm_acad_exe "$acad/acad.exe" 2004
    printf 'acad.arx\r\nacadapp.arx\r\nacmted.arx\r\n' > "$acad/support/ACAD.RX"
    qm_seed_autocad "$1" "$DEMO_ACAD_WIN"
    mkdir -p "$c/Quillmark"
    printf 'QMARX placeholder for the Quillmark add-in\n' > "$c/Quillmark/quillmark.arx"
    printf 'Quillmark 1.22 for AutoCAD 2004.\r\nAfter setup, copy a table or text and type pait in AutoCAD.\r\n' \
        > "$c/Quillmark/readme.txt"
}

# Drives the wizard through every page, saving a picture of each:
# Next, the walk finding acad.exe, Install It, Finish.
qm_demo_drive() {   # PREFIX DRIVER OUT-DIR NAME-WELCOME NAME-READY NAME-DONE
    local prefix=$1 driver=$2 out=$3
    WINEPREFIX=$prefix wine "$driver" --timeout 30 start 'C:\setup\QuillmarkSetup.exe' 'C:\Quillmark' \
        page welcome shot 'C:\shot-1.bmp' click 1 page ready idle 1500 shot 'C:\shot-2.bmp' \
        click 1 page done shot 'C:\shot-3.bmp' click 1 exit | tr -d '\r'
    local rc=${PIPESTATUS[0]} i=1 name
    for name in "$4" "$5" "$6"; do
        if [ -f "$prefix/drive_c/shot-$i.bmp" ]; then
            convert "$prefix/drive_c/shot-$i.bmp" "$out/$name" && rm -f "$prefix/drive_c/shot-$i.bmp"
        fi
        i=$((i + 1))
    done
    return "$rc"
}
