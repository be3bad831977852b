# SPDX-License-Identifier: MIT
# The sanitizers' exit statuses: a memory error exits with ${ASAN}, an undefined
# operation with ${UBSAN}, never with the 1 or 2 of a refused input.
#   cmake -DPROBE=<sanitizer_probe> -DASAN=<status> -DUBSAN=<status> -P sanitizer_exit.cmake
cmake_minimum_required(VERSION 3.25)
foreach(case "heap;${ASAN};AddressSanitizer" "int;${UBSAN};runtime error" "ok;0;")
  list(GET case 0 arg)
  list(GET case 1 expected)
  list(GET case 2 report)
  execute_process(COMMAND ${PROBE} ${arg} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected)
    message(SEND_ERROR "sanitizer_probe ${arg}: exit ${rc}, expected ${expected}\n${err}")
  endif()
  if(report AND NOT err MATCHES "${report}")
    message(SEND_ERROR "sanitizer_probe ${arg}: no '${report}' report\n${err}")
  endif()
endforeach()
