# The product's toolchain: MinGW-w64 with the win32 thread model. Its
# runtime imports nothing newer than Windows 2000; the posix model's
# threading library brings in GetTickCount64 (Vista) and the vectored
# exception handler calls (XP), and the exe would not load on 2000 or XP.
set(QM_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW-i686.cmake)
