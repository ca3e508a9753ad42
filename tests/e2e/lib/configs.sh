# The Windows that AutoCAD 2004 runs on, as Wine can show them: 32-bit XP
# and 2000 (no WoW64), 64-bit 7 and 10 (the setup program under WoW64, its
# registry view Wow6432Node, AutoCAD under Program Files (x86)), and the
# Japanese and Chinese ANSI code pages, whose double-byte characters can
# end in the byte of a backslash.
#
# qm_config NAME sets, for run.sh and the layout scenarios:
#   CFG_ARCH, CFG_VERSION       the prefix: wine-prefix.sh --arch, --version
#   CFG_LOCALE                  the Linux locale Wine takes the code page from
#   CFG_EXPECT_VERSION          what RtlGetVersion says (major.minor.build)
#   CFG_EXPECT_REPORTED         what GetVersionEx tells an unmanifested program
#   CFG_EXPECT_VER              the first line of `cmd /c ver`
#   CFG_EXPECT_WOW64, CFG_EXPECT_ACP
#   CFG_ACAD                    AutoCAD's folder under drive C: (Linux form)
#   CFG_ADDIN                   the add-in folder, the current folder of setup
#   CFG_ADDIN_NAMES             names of extra add-in files (Linux UTF-8 form)
#   CFG_MARKER_KEY              where the marker lands in system.reg
#   CFG_WALK_FOLDERS            folders the cancel scenario gives the walk
qm_config() {   # NAME
    CFG_NAME=$1
    CFG_LOCALE=C.UTF-8
    CFG_EXPECT_ACP=1252
    CFG_ADDIN=addin
    CFG_ADDIN_NAMES=()
    CFG_WALK_FOLDERS=${QM_CANCEL_FOLDERS:-8000}
    case $1 in
        xp|2000|cp932)
            CFG_ARCH=win32
            CFG_EXPECT_WOW64=no
            CFG_ACAD="Program Files/AutoCAD 2004" ;;
        win7|win10|cp936)
            CFG_ARCH=win64
            CFG_EXPECT_WOW64=yes
            CFG_ACAD="Program Files (x86)/AutoCAD 2004" ;;
        *) return 1 ;;
    esac
    case $1 in
        xp|cp932)
            CFG_VERSION=winxp
            CFG_EXPECT_VERSION=5.1.2600
            CFG_EXPECT_REPORTED="5.1.2600 Service Pack 3" ;;
        2000)
            CFG_VERSION=win2k
            CFG_EXPECT_VERSION=5.0.2195
            CFG_EXPECT_REPORTED="5.0.2195 Service Pack 4" ;;
        win7|cp936)
            CFG_VERSION=win7
            CFG_EXPECT_VERSION=6.1.7601
            CFG_EXPECT_REPORTED="6.1.7601 Service Pack 1" ;;
        win10)
            CFG_VERSION=win10
            CFG_EXPECT_VERSION=10.0.18362
            # As on Windows 10: a program that does not declare it in its
            # manifest is told 8.
            CFG_EXPECT_REPORTED="6.2.9200" ;;
    esac
    CFG_EXPECT_VER="Microsoft Windows $CFG_EXPECT_VERSION"
    # Every name below holds a character whose second byte is 0x5C, the
    # backslash, in its code page; some end in one, where a path that is
    # read byte by byte seems to end in a separator already.
    case $1 in
        cp932)
            # ソ 83 5C, 表 95 5C, 能 94 5C
            CFG_LOCALE=ja_JP.UTF-8
            CFG_EXPECT_ACP=932
            CFG_ACAD="ソフト表/AutoCAD 2004"
            CFG_ADDIN="アドイン表"
            CFG_ADDIN_NAMES=("ソース.txt" "機能表.dat" "能") ;;
        cp936)
            # 乗 81 5C, 淺 9C 5C
            CFG_LOCALE=zh_CN.UTF-8
            CFG_EXPECT_ACP=936
            CFG_ACAD="Program Files (x86)/软件乗/AutoCAD 2004"
            CFG_ADDIN="插件淺"
            CFG_ADDIN_NAMES=("乗法.txt" "说明淺.dat" "淺") ;;
    esac
    if [ "$CFG_ARCH" = win64 ]; then
        CFG_MARKER_KEY='Software\Wow6432Node\Autodesk\AutoCAD\R16.0'
    else
        CFG_MARKER_KEY='Software\Autodesk\AutoCAD\R16.0'
    fi
}

QM_CONFIGS=(xp 2000 win7 win10 cp932 cp936)
