# SPDX-License-Identifier: MIT
# The optional parts of the build. Configuring needs only the compiler and
# CMake: every library of the system and the main job (import, reduction,
# PREGEO, drawing, terrain) build on the standard library alone. What needs a
# library of the system (GIS export on GDAL, LandXML on expat, the tests on
# GoogleTest, the benchmarks on Google Benchmark...) is built when that
# library is found and left out, with one line of the configure summary,
# when it is not:
#
#   -- Parti facoltative:
#   --   esportazione GIS: sì
#   --   LandXML: no — manca libexpat1-dev
#
# A command whose part was left out stays in the program and says so in one
# line, with the package to install (cli/command.cpp).
#
# RILIEVO_ALL_PARTS (the test and clang presets, so CI): every optional part
# is required, and a missing one stops the configure instead of being left out.
option(RILIEVO_ALL_PARTS "Require every optional part (a missing one is an error)" OFF)

# rilievo_optional_part(TEXT FOUND PACKAGE)
# Records one optional part for the summary: its Italian name, whether what
# it needs was found, and the Debian package that brings it.
function(rilievo_optional_part text found package)
  if(found)
    set(line "${text}: sì")
  else()
    set(line "${text}: no — manca ${package}")
    if(RILIEVO_ALL_PARTS)
      message(FATAL_ERROR "${line} (RILIEVO_ALL_PARTS: ogni parte facoltativa è richiesta)")
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY RILIEVO_OPTIONAL_SUMMARY "${line}")
endfunction()

# Prints the summary; called once at the end of the top level.
function(rilievo_optional_summary)
  get_property(lines GLOBAL PROPERTY RILIEVO_OPTIONAL_SUMMARY)
  message(STATUS "Parti facoltative:")
  foreach(line IN LISTS lines)
    message(STATUS "  ${line}")
  endforeach()
endfunction()
