# SPDX-License-Identifier: MIT
# The replay driver stops an input that takes longer than its time limit, with
# exit status 3 and the input's name, and passes inputs that do not.
#   cmake -DPROBE=<replay_probe> -DOUT=<scratch folder> -P replay_limit.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/ok ${OUT}/hang)
file(WRITE ${OUT}/ok/a "fine")
file(WRITE ${OUT}/hang/a "fine")
file(WRITE ${OUT}/hang/b-hang "hang")

execute_process(COMMAND ${PROBE} --time-limit 1 ${OUT}/ok RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "0" OR NOT out MATCHES "replayed 1 inputs")
  message(SEND_ERROR "replay of a sound input: exit ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${PROBE} --time-limit 1 ${OUT}/hang RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "3" OR NOT err MATCHES "time limit exceeded on input .*/hang/b-hang")
  message(SEND_ERROR "replay of a hanging input: exit ${rc}, expected 3\n${out}${err}")
endif()
execute_process(COMMAND ${PROBE} --time-limit 1 ${OUT}/missing RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "1" OR NOT err MATCHES "cannot read")
  message(SEND_ERROR "replay of a missing input: exit ${rc}, expected 1\n${out}${err}")
endif()
execute_process(COMMAND ${PROBE} --time-limit x ${OUT}/ok RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "2")
  message(SEND_ERROR "replay with a bad time limit: exit ${rc}, expected 2\n${out}${err}")
endif()
