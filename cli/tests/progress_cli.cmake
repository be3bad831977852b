# SPDX-License-Identifier: MIT
# Progress of long work: shown on standard error when it is a terminal (here a
# pseudo-terminal made by `script`), at most four redraws a second, wiped at
# the end; --quiet and a standard error that is no terminal show none.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -DSCRIPT=<script program> -P progress_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

# 6,000 points under 60 stations: more lines than the reader reports at once.
set(body "GTS-7\n")
foreach(s RANGE 1 60)
  string(APPEND body "STN S${s},1.5\n")
  foreach(p RANGE 1 100)
    string(APPEND body "SS P${s}_${p},1.5\nSD 0,100,10\n")
  endforeach()
endforeach()
file(WRITE ${OUT}/grande.gt7 "${body}")

# Runs the command on a terminal; the output (both streams) in TTY_OUTPUT.
function(on_terminal)
  string(JOIN " " line ${RILIEVO} ${ARGN})
  string(TIMESTAMP start "%s")
  execute_process(COMMAND ${SCRIPT} -qec "${line}" /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(TIMESTAMP stop "%s")
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${line}: exit ${rc}\n${out}${err}")
  endif()
  math(EXPR seconds "${stop} - ${start} + 1")
  set(TTY_OUTPUT "${out}${err}" PARENT_SCOPE)
  set(TTY_SECONDS ${seconds} PARENT_SCOPE)
endfunction()

string(ASCII 27 esc)
# (One fragment a call: an unbalanced "[" would join the items of a list.)
on_terminal(import ${OUT}/grande.gt7 -o ${OUT}/grande.libretto)
expect_in("${TTY_OUTPUT}" "importazione [")
expect_in("${TTY_OUTPUT}" "%")
expect_in("${TTY_OUTPUT}" "${esc}[K")
expect_in("${TTY_OUTPUT}" "1 lavori, 60 stazioni, 6000 punti")
string(REGEX MATCHALL "importazione \\[" redraws "${TTY_OUTPUT}")
list(LENGTH redraws n)
math(EXPR most "4 * ${TTY_SECONDS} + 1")
if(n GREATER most)
  message(SEND_ERROR "${n} progress redraws in about ${TTY_SECONDS} s")
endif()

on_terminal(import ${OUT}/grande.gt7 -o ${OUT}/grande2.libretto --quiet)
expect_not_in("${TTY_OUTPUT}" "importazione [")
expect_in("${TTY_OUTPUT}" "1 lavori, 60 stazioni, 6000 punti")

on_terminal(reduce ${OUT}/grande.libretto --station S1=0,0,0)
expect_in("${TTY_OUTPUT}" "elenco delle coordinate [")
expect_in("${TTY_OUTPUT}" "punti con coordinate: 100;")

# Not a terminal: no progress at all.
run(0 "1 lavori, 60 stazioni, 6000 punti" import ${OUT}/grande.gt7 -o ${OUT}/grande3.libretto)
expect_not_in("${RUN_OUTPUT}" "importazione")
expect_not_in("${RUN_OUTPUT}" "${esc}[K")
