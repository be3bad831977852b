# Every public instrument sample through every record-accumulating format:
# `rilievo import` ends with exit 0 (imported) or 1 (refused), never a crash,
# a sanitizer report or a hang. Skips when the sample folder is not at hand.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -DCORPUS=<corpus folder> -P corpus_import.cmake
if(NOT IS_DIRECTORY "${CORPUS}/instruments")
  message("campioni non disponibili (${CORPUS}/instruments): prova saltata")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/rilievo.ini "")
set(ENV{RILIEVO_INI} ${OUT}/rilievo.ini)
# A sanitizer report must not pass for a refused file.
set(ENV{ASAN_OPTIONS} "exitcode=86")
set(ENV{UBSAN_OPTIONS} "exitcode=86:halt_on_error=1")

file(GLOB_RECURSE samples LIST_DIRECTORIES false "${CORPUS}/instruments/*")
set(count 0)
foreach(sample IN LISTS samples)
  foreach(format 2 4 5 6 8 9 10 11 12 mm2 mmt scr)
    execute_process(COMMAND ${RILIEVO} import ${sample} --format ${format} -o ${OUT}/book.libretto
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc MATCHES "^[01]$")
      message(SEND_ERROR "${sample} --format ${format}: exit '${rc}'\n${out}${err}")
    endif()
    file(REMOVE ${OUT}/book.libretto)
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()
message("${count} importazioni provate")
