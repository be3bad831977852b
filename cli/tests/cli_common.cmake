# SPDX-License-Identifier: MIT
# What the command-line test scripts share: a fresh scratch folder ${OUT} with
# a private settings file, and run(<expected exit status> <fragment expected in
# the output> args...), which runs ${RILIEVO} and reports a mismatch.
#
# The exit status must match exactly and the fragment must be in standard
# output or standard error, so that a crash (a sanitizer report exits with a
# status of its own) never passes for an expected refusal. A sanitizer report
# in the output fails the run whatever the status.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/rilievo.ini "")
set(ENV{RILIEVO_INI} ${OUT}/rilievo.ini)

function(run expected fragment)
  execute_process(COMMAND ${RILIEVO} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  set(RUN_OUTPUT "${all}" PARENT_SCOPE)
  set(RUN_STDOUT "${out}" PARENT_SCOPE)
  set(RUN_STDERR "${err}" PARENT_SCOPE)
  if(NOT rc STREQUAL expected)
    message(SEND_ERROR "rilievo ${ARGN}: exit ${rc}, expected ${expected}\n${all}")
  elseif(all MATCHES "(AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:)")
    message(SEND_ERROR "rilievo ${ARGN}: sanitizer report\n${all}")
  else()
    string(FIND "${all}" "${fragment}" pos)
    if(pos EQUAL -1)
      message(SEND_ERROR "rilievo ${ARGN}: '${fragment}' not in\n${all}")
    endif()
  endif()
endfunction()

# expect_in(<text> <fragment>...): every fragment is in the text.
function(expect_in text)
  foreach(fragment ${ARGN})
    string(FIND "${text}" "${fragment}" pos)
    if(pos EQUAL -1)
      message(SEND_ERROR "'${fragment}' not in\n${text}")
    endif()
  endforeach()
endfunction()

# expect_not_in(<text> <fragment>...): no fragment is in the text.
function(expect_not_in text)
  foreach(fragment ${ARGN})
    string(FIND "${text}" "${fragment}" pos)
    if(NOT pos EQUAL -1)
      message(SEND_ERROR "'${fragment}' unexpectedly in\n${text}")
    endif()
  endforeach()
endfunction()
