# Shared part of the mingw-w64 cross toolchains. The including file sets
# TAVRIN_MINGW_TRIPLET (i686-w64-mingw32 or x86_64-w64-mingw32) first.
#
# The -posix compilers are used because their C++ library has std::thread,
# std::mutex and friends; the winpthread runtime they need is linked
# statically together with libgcc and libstdc++, so tavrin.exe needs no DLL
# beyond the system's.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TAVRIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRIN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVRIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs (GoogleTest discovery, ctest) run under wine, in a prefix of
# their own inside the build tree so that no user's ~/.wine is touched.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix ${CMAKE_BINARY_DIR}/wineprefix)
