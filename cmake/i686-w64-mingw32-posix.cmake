# The toolchain of the Windows test programs: MinGW-w64 with the posix
# thread model, because GoogleTest needs std::mutex, which GCC 12's win32
# model lacks. Nothing built with it is shipped.
set(QM_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW-i686.cmake)
