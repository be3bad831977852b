# SPDX-License-Identifier: MIT
# The link check of the Markdown pages: every relative link of README.md and
# docs/**/*.md names a file (and a heading) that exists. Included from the
# top-level CMakeLists.txt.
if(RILIEVO_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME docs.links
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/tests/check_links.py ${PROJECT_SOURCE_DIR})
  endif()
endif()
