# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the posix
# thread flavour, which has std::thread and std::mutex).  The programs it makes
# run under Wine, which ctest calls for every test program.
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DAERO_WINDOWS_DEPS=$(scripts/build-windows-deps --prefix)
#
# AERO_WINDOWS_DEPS is the prefix of the Qt, libcurl and QCustomPlot that
# scripts/build-windows-deps builds; without it only the core is built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW sysroot and the libraries' prefix
# only; programs (ccache, python, Qt's moc and uic) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AERO_WINDOWS_DEPS)
if(AERO_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${AERO_WINDOWS_DEPS})
  # The host Qt (Debian's, the same version) runs moc, uic and rcc.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt and QCustomPlot are DLLs that load the compiler's runtime (libstdc++,
# libgcc, winpthread) as DLLs; the programs do the same, so that a process has
# one C++ runtime, and the zip carries those DLLs beside the programs.  The
# core-only build links the runtime in, so that its programs run from any
# folder alone.
if(NOT AERO_WINDOWS_DEPS)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# ctest and test discovery start the Windows programs through Wine.
find_program(WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
