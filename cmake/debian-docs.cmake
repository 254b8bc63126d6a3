# What Debian policy asks of a package's documentation folder, for the .deb
# only (component "debian", left out of a plain `cmake --install`):
#
#   usr/share/doc/tavrin/copyright             machine-readable (DEP-5), with
#                                              the licence text of LICENSE
#   usr/share/doc/tavrin/changelog.Debian.gz   cmake/debian/changelog, gzip -9n
#   usr/share/lintian/overrides/tavrin         what lintian flags on purpose
#
# Included by packaging.cmake after the CPACK_DEBIAN_* fields are set.
include_guard(GLOBAL)

set(_debian_src ${CMAKE_SOURCE_DIR}/cmake/debian)
set(_debian_out ${CMAKE_BINARY_DIR}/debian)

# The copyright holders and the licence text come from LICENSE, so the two
# cannot drift apart. DEP-5 indents the text by one blank and writes an empty
# line as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _found "${_license}")
string(FIND "${_license}" "Permission is hereby granted" _text_start)
if(NOT _found OR _text_start EQUAL -1)
  message(FATAL_ERROR "LICENSE is not the MIT licence with a copyright line")
endif()
set(TAVRIN_COPYRIGHT "${CMAKE_MATCH_1}")
string(SUBSTRING "${_license}" ${_text_start} -1 _text)
string(STRIP "${_text}" _text)
string(REPLACE "\n\n" "\n.\n" _text "${_text}")
string(REPLACE "\n" "\n " _text "${_text}")
set(TAVRIN_LICENSE_TEXT " ${_text}")
configure_file(${_debian_src}/copyright.in ${_debian_out}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

set(_doc_dir share/doc/${CPACK_DEBIAN_PACKAGE_NAME})
install(FILES ${_debian_out}/copyright DESTINATION ${_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${_debian_src}/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ${CPACK_DEBIAN_PACKAGE_NAME} COMPONENT debian EXCLUDE_FROM_ALL)

# -n: no name or time stamp inside, so the package is reproducible.
find_program(TAVRIN_GZIP gzip)
if(TAVRIN_GZIP)
  set(_changelog ${_debian_out}/changelog.Debian.gz)
  add_custom_command(OUTPUT ${_changelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${_debian_src}/changelog ${_debian_out}/changelog.Debian
    COMMAND ${TAVRIN_GZIP} -9nf ${_debian_out}/changelog.Debian
    DEPENDS ${_debian_src}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(tavrin_debian_changelog ALL DEPENDS ${_changelog})
  install(FILES ${_changelog} DESTINATION ${_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
else()
  message(WARNING "gzip not found: the Debian package will lack its changelog")
endif()

unset(_debian_src)
unset(_debian_out)
unset(_doc_dir)
unset(_changelog)
unset(_license)
unset(_text)
