# Packages made with CPack from the install rules of cmake/install.cmake:
#   POSIX build      cpack -G DEB   -> tavrin_<version>-<revision>_<arch>.deb
#   win32/win64      cpack          -> tavrin-<version>-win32.zip / -win64.zip
# Run cpack in the build folder after building (cmake --build <dir>).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)

set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VENDOR "Tavrin developers")
set(CPACK_PACKAGE_CONTACT "Tavrin developers <dev@tavrin.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Text-mode menu shell for a suite of command-line tools")
# The long description, one paragraph in lines that fit a terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tavrin shows a full-screen desktop in a terminal: a German menu bar with"
  "a clock, a status line and overlapping windows. From its menus it starts"
  "the suite's command-line tools, shows their documents in scrollable"
  "windows and opens a command shell. The suite's documents and tools go"
  "into /usr/lib/tavrin/DOKU and /usr/lib/tavrin/TOOLS.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tavrin)
set(CPACK_STRIP_FILES ON)
# Only our own component: bundled third-party code may bring install rules.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};tavrin;/")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  # tavrin-1.0.0-win32.zip holding the folder tavrin-1.0.0-win32\ with
  # tavrin.exe, tavrin.txt, DOKU\ and TOOLS\.
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_NAME tavrin)
  # The package's revision of this version: the top entry of
  # cmake/debian/changelog is "tavrin (<version>-<revision>)".
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrin developers <dev@tavrin.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavrin.example/")
  # Exact library versions from dpkg-shlibdeps (package dpkg-dev) where it is
  # installed; otherwise the libraries the program links, by name.
  find_program(TAVRIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(TAVRIN_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    # libvterm0: the interpreter of what a tool printed.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libvterm0")
  endif()
  # Copyright, changelog and lintian overrides, in a component of their own.
  include(${CMAKE_CURRENT_LIST_DIR}/debian-docs.cmake)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
endif()

include(CPack)
