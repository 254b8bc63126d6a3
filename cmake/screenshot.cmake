# The desktop picture in the README (docs/desktop.svg), drawn by the program
# itself from the headless driver's screen:
#   cmake --build <dir> --target screenshot
# The tool is built with everything else, so it keeps compiling as the shell
# changes; the picture is only rewritten when the target is asked for.
include_guard(GLOBAL)
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_subdirectory(${CMAKE_SOURCE_DIR}/tools/screenshot ${CMAKE_BINARY_DIR}/tools/screenshot)

add_custom_target(screenshot
  COMMAND tavrin_screenshot --data ${CMAKE_SOURCE_DIR}/data --out ${CMAKE_SOURCE_DIR}/docs/desktop.svg
  DEPENDS tavrin_screenshot
  COMMENT "Drawing docs/desktop.svg"
  VERBATIM)

if(TAVRIN_TESTS)
  # The whole shell drawn headless into a picture.
  add_test(NAME screenshot_draws
    COMMAND tavrin_screenshot --data ${CMAKE_SOURCE_DIR}/data --out ${CMAKE_BINARY_DIR}/tools/screenshot/desktop.svg)
  set_tests_properties(screenshot_draws PROPERTIES
    PASS_REGULAR_EXPRESSION "wrote .*desktop.svg")
endif()
