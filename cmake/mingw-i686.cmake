# Cross build for 32-bit Windows (console subsystem) with Debian's mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TAVRIN_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# A document of a gigabyte and more is read into memory of its own on
# Windows: the 32-bit program asks for the whole 4 GiB address space that a
# 64-bit Windows gives a large-address-aware one, instead of 2 GiB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--large-address-aware")
# Every processor that runs a Windows still in use has SSE2 (Windows 8 and
# later require it): the search and the line splitting take their SIMD paths
# in the 32-bit program too. Built for the first processor that had it: with
# the compiler's default (a processor without it) its register allocation
# copied each loaded block through the stack in the search's loop, which took
# 1.7 times as long as now.
set(CMAKE_C_FLAGS_INIT "-msse2 -march=pentium4")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -march=pentium4")
