# `rilievo dxf info`: a drawing's summary, a refused file with its line and message (text
# and JSON), usage errors.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

set(fixtures ${CMAKE_CURRENT_LIST_DIR}/dxf)
set(malformed ${SOURCE}/lum1core/tests/data/dxf/malformed)
run(0 "versione: AC1009" dxf info ${fixtures}/survey_r12.dxf)
run(0 "POINT      12" dxf info ${fixtures}/survey_r12.dxf)
run(0 "\"attribs\": 12" dxf info --json ${fixtures}/survey_r2018.dxf)
run(1 "circle_without_radius.dxf: riga 14: Campo richiesto non specificato (errore 11)"
    dxf info --strict ${malformed}/circle_without_radius.dxf)
run(1 "{\"error\": {\"code\": 11, \"line\": 14, \"message\": \"Campo richiesto non specificato\", \"kind\": 3, \"mask\": 49}}"
    dxf info --json --strict ${malformed}/circle_without_radius.dxf)
run(1 "riga 0: File non trovato (errore 2)" dxf info ${OUT}/none.dxf)
run(2 "serve il file DXF" dxf info)
run(2 "opzione sconosciuta" dxf info --xml ${fixtures}/survey_r12.dxf)
run(2 "sottocomando sconosciuto" dxf show ${fixtures}/survey_r12.dxf)

# The recovering reading (the default): the damaged record is left out and counted.
run(0 "riparazioni: 1 entità con valori non validi tralasciate (riga" dxf info ${malformed}/circle_without_radius.dxf)
run(0 "\"repairs\": [{\"kind\": \"invalid_entity\", \"count\": 1, \"line\": "
    dxf audit --json ${malformed}/circle_without_radius.dxf)
run(0 "\"lowered\": {}, \"skipped\": {" dxf audit --json ${malformed}/circle_without_radius.dxf)
run(0 "riparazioni: nessuna" dxf audit ${fixtures}/survey_r12.dxf)
run(1 "riga 0: File non trovato (errore 2)" dxf audit ${OUT}/none.dxf)
# Every subcommand answers --help, unknown options and bad values as the other commands.
foreach(sub info audit convert import render)
  run(0 "rilievo dxf audit FILE" dxf ${sub} --help)
  run(2 "opzione sconosciuta: --xml" dxf ${sub} --xml ${fixtures}/survey_r12.dxf)
endforeach()
run(0 "rilievo dxf info FILE" dxf --help)
run(2 "--json non vuole un valore" dxf audit --json=1 ${fixtures}/survey_r12.dxf)
run(2 "--version vuole R12 o R2000: 'R14'" dxf convert --version R14 ${fixtures}/survey_r12.dxf ${OUT}/out.dxf)
run(2 "--version vuole un valore" dxf convert ${fixtures}/survey_r12.dxf ${OUT}/out.dxf --version)
run(2 "serve il file DXF da esaminare" dxf audit)
run(1 "Campo richiesto non specificato (errore 11)"
    dxf convert --strict ${malformed}/circle_without_radius.dxf ${OUT}/strict.dxf)
if(EXISTS ${OUT}/strict.dxf)
  message(SEND_ERROR "a refused convert wrote its output")
endif()
run(0 "scritto" dxf convert ${malformed}/circle_without_radius.dxf ${OUT}/recovered.dxf)
