# Cross-builds for 32-bit Windows with Debian's mingw-w64: cmake -DCMAKE_TOOLCHAIN_FILE=<this file>.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(BIRLO_MINGW_TRIPLET i686-w64-mingw32)
# The POSIX-threads flavour: GoogleTest needs std::mutex, which the win32 flavour lacks. Linked
# statically, its thread library adds no DLL.
set(CMAKE_C_COMPILER ${BIRLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BIRLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BIRLO_MINGW_TRIPLET}-windres)
set(CMAKE_ASM_COMPILER ${BIRLO_MINGW_TRIPLET}-gcc-posix)

# Libraries and headers come from the cross sysroot only; programs (python3, the host tools) from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${BIRLO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable is self-contained: the C and C++ runtimes linked in, so that it imports only
# system DLLs and runs under Wine with nothing copied beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The tests run under Wine, each bounded: a hung program or Wine server must not hang the run.
# Their lists are read when they run, not when they are built, since Wine needs the set-up that
# scripts/test-windows.sh makes (a display, a prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR timeout --kill-after=10 300 wine)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
