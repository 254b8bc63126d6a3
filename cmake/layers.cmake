# tavrin_layer(<target> PREFIX <include prefix>
#              [HEADERS h...] [SOURCES s...] [USES target...] [LINKS target...])
#
# One layer of the program as a library of its own. The layer's headers are
# published, and only they, in an include root of the target's own under
# build/include/<target>/<prefix>/ (links to the sources), so that
#   #include "<prefix>/<header>"
# finds a header only in the layers that the includer USES. An include
# against the layers finds no file and fails to build.
#   USES  the layers whose headers this one includes (public: who uses this
#         layer may include them too, as its headers include theirs);
#   LINKS libraries needed only at link time (a platform's implementation
#         behind an interface declared in a lower layer): linked, headers
#         not visible.
# A layer without SOURCES is an interface (headers only).
function(tavrin_layer target)
  cmake_parse_arguments(L "" "PREFIX" "HEADERS;SOURCES;USES;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header ${L_HEADERS})
    get_filename_component(dir ${root}/${L_PREFIX}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${L_PREFIX}/${header} SYMBOLIC)
  endforeach()
  if(L_SOURCES)
    add_library(${target} STATIC ${L_SOURCES} ${L_HEADERS})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${L_USES})
    foreach(lib ${L_LINKS})
      target_link_libraries(${target} INTERFACE $<LINK_ONLY:${lib}>)
    endforeach()
  else()
    add_library(${target} INTERFACE ${L_HEADERS})
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${L_USES})
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVRIN_LAYERS ${target})
endfunction()
