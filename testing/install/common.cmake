# SPDX-License-Identifier: MIT
# What the install tests share: a scratch folder outside the source tree,
# running a command with its output shown on failure, and skipping (or
# failing under CI) when a tool is missing.

# A fresh folder under the system's temporary folder (never under the sources).
function(scratch_folder out name)
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(tmp "$ENV{TMPDIR}")
  else()
    set(tmp /tmp)
  endif()
  string(RANDOM LENGTH 8 tag)
  set(dir ${tmp}/rilievo-${name}-${tag})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# must(WHAT text COMMAND ...): runs the command; failure stops the test with its output.
# The output is left in MUST_OUTPUT.
function(must)
  cmake_parse_arguments(ARG "" "WHAT;WORKING_DIRECTORY" "COMMAND" ${ARGN})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  execute_process(COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARG_WHAT}: exit ${rc}\n${out}\n${err}")
  endif()
  set(MUST_OUTPUT "${out}${err}" PARENT_SCOPE)
endfunction()

# A tool the test needs is missing: skipped, or failed under CI, which installs it.
function(missing_tool what)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${what} non trovato: CI lo installa (.ci/run)")
  endif()
  message("SALTATO: ${what} non trovato")
endfunction()
