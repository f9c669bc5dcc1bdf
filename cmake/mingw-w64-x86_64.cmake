# Cross-compiling for 64-bit Windows with MinGW-w64 (Debian g++-mingw-w64-x86-64-posix:
# the posix thread model, which std::thread needs), and running what is built under Wine,
# so that ctest and gtest_discover_tests run the Windows test programs on this machine.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DROCKPILE_QT=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROCKPILE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROCKPILE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROCKPILE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROCKPILE_MINGW_PREFIX}-windres)

# Headers and libraries of the target only; programs (and packages built beside, such as
# GoogleTest) from anywhere.
set(CMAKE_FIND_ROOT_PATH /usr/${ROCKPILE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The compiler's own run-time (libstdc++, libgcc, winpthread) linked into each program,
# so that a program runs without its DLLs being found on a path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine's 64-bit loader directly (the "wine" wrapper asks for the 32-bit half as well).
find_program(ROCKPILE_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib/wine64 NO_CMAKE_FIND_ROOT_PATH)
if(ROCKPILE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ROCKPILE_WINE})
endif()
