# Install rules: one self-contained suite folder.
#
# The shell finds its help file, the suite's tools and documents beside its
# own program file (and in the DOKU and TOOLS folders there), so everything
# goes into one folder:
#
#   POSIX    <prefix>/lib/tavrin/{tavrin, tavrin.txt, DOKU/, TOOLS/}
#            <prefix>/bin/tavrin -> ../lib/tavrin/tavrin   (relative link)
#            <prefix>/share/man/man1/tavrin.1.gz
#   Windows  <prefix>/{tavrin.exe, tavrin.txt, DOKU/, TOOLS/}
#
# The program resolves its own path (/proc/self/exe, links followed), so
# starting it through the link still finds the folder the link points into.
#
# Everything is in the component "tavrin"; the packages take that component
# only, so install rules of bundled third-party code never reach them.
include_guard(GLOBAL)

if(WIN32)
  set(TAVRIN_SUITE_DIR "." CACHE STRING "Suite folder below the install prefix")
else()
  set(TAVRIN_SUITE_DIR "lib/tavrin" CACHE STRING "Suite folder below the install prefix")
  set(TAVRIN_BIN_DIR "bin" CACHE STRING "Folder below the install prefix for the link on PATH")
  set(TAVRIN_MAN_DIR "share/man" CACHE STRING "Manual page root below the install prefix")
endif()

install(TARGETS tavrin RUNTIME DESTINATION ${TAVRIN_SUITE_DIR} COMPONENT tavrin)
if(NOT WIN32 AND CMAKE_STRIP)
  # A stripped install (cmake --install --strip, the packages) also drops the
  # compiler's notes, as Debian's own packages do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TAVRIN_SUITE_DIR}/tavrin${CMAKE_EXECUTABLE_SUFFIX}\")
    endif()
  " COMPONENT tavrin)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/tavrin.txt DESTINATION ${TAVRIN_SUITE_DIR} COMPONENT tavrin)
# Empty folders for the suite's documents and tools.
install(DIRECTORY DESTINATION ${TAVRIN_SUITE_DIR}/DOKU COMPONENT tavrin)
install(DIRECTORY DESTINATION ${TAVRIN_SUITE_DIR}/TOOLS COMPONENT tavrin)

if(NOT WIN32)
  # The link on PATH, relative so that the installed tree (or a package built
  # from it) can be moved as a whole. file(RELATIVE_PATH) needs absolute
  # paths; any common root gives the same answer.
  file(RELATIVE_PATH _tavrin_link_target
       /root/${TAVRIN_BIN_DIR} /root/${TAVRIN_SUITE_DIR}/tavrin${CMAKE_EXECUTABLE_SUFFIX})
  install(CODE "
    set(_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TAVRIN_BIN_DIR}\")
    file(MAKE_DIRECTORY \"\${_dir}\")
    message(STATUS \"Installing: \${_dir}/tavrin -> ${_tavrin_link_target}\")
    file(CREATE_LINK \"${_tavrin_link_target}\" \"\${_dir}/tavrin\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_dir}/tavrin\")
  " COMPONENT tavrin)
  unset(_tavrin_link_target)

  # The manual page, compressed as man-db and Debian expect (-n: no name or
  # time stamp inside, so the package is reproducible).
  find_program(TAVRIN_GZIP gzip)
  if(TAVRIN_GZIP)
    set(_man ${CMAKE_BINARY_DIR}/man/tavrin.1.gz)
    add_custom_command(OUTPUT ${_man}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/tavrin.1 ${CMAKE_BINARY_DIR}/man/tavrin.1
      COMMAND ${TAVRIN_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/tavrin.1
      DEPENDS ${CMAKE_SOURCE_DIR}/docs/tavrin.1
      COMMENT "Compressing the manual page"
      VERBATIM)
    add_custom_target(tavrin_manpage ALL DEPENDS ${_man})
    install(FILES ${_man} DESTINATION ${TAVRIN_MAN_DIR}/man1 COMPONENT tavrin)
    unset(_man)
  else()
    install(FILES ${CMAKE_SOURCE_DIR}/docs/tavrin.1 DESTINATION ${TAVRIN_MAN_DIR}/man1 COMPONENT tavrin)
  endif()
endif()
