# `rilievo dxf info`: a drawing's summary, a refused file with its line and message (text
# and JSON), usage errors.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

set(fixtures ${CMAKE_CURRENT_LIST_DIR}/dxf)
set(malformed ${SOURCE}/lum1core/tests/data/dxf/malformed)
run(0 "versione: AC1009" dxf info ${fixtures}/survey_r12.dxf)
run(0 "POINT      12" dxf info ${fixtures}/survey_r12.dxf)
run(0 "\"attribs\": 12" dxf info --json ${fixtures}/survey_r2018.dxf)
run(1 "circle_without_radius.dxf: riga 14: Campo richiesto non specificato (errore 11)"
    dxf info ${malformed}/circle_without_radius.dxf)
run(1 "{\"error\": {\"code\": 11, \"line\": 14, \"message\": \"Campo richiesto non specificato\", \"kind\": 3, \"mask\": 49}}"
    dxf info --json ${malformed}/circle_without_radius.dxf)
run(1 "riga 0: File non trovato (errore 2)" dxf info ${OUT}/none.dxf)
run(2 "serve il file DXF" dxf info)
run(2 "opzione sconosciuta" dxf info --xml ${fixtures}/survey_r12.dxf)
run(2 "sottocomando sconosciuto" dxf show ${fixtures}/survey_r12.dxf)
