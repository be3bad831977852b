# SPDX-License-Identifier: MIT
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
run(1 "{\"error\": {\"code\": 11, \"line\": 14, \"message\": \"Campo richiesto non specificato\", \"kind\": 3, \"mask\": 49, \"detail\": \"\"}}"
    dxf info --json --strict ${malformed}/circle_without_radius.dxf)
run(1 "riga 0: File non trovato (errore 2)" dxf info ${OUT}/none.dxf)
# The strict refusal names the record and the value at fault; the recovering reading mends it
# and tells the repair with the line of the record.
run(1 "layer_colour_0.dxf: riga 16: Valore non valido: piano \"A\": colore 0 (da 1 a 255) (errore 9)"
    dxf info --strict ${malformed}/layer_colour_0.dxf)
run(1 "\"detail\": \"piano \\\"A\\\" senza tipo di linea (gruppo 6)\"}}"
    dxf info --strict --json ${malformed}/layer_without_linetype.dxf)
run(0 "riparazioni: 1 piani di colore non valido messi a colore 7 (riga 9)" dxf info ${malformed}/layer_colour_0.dxf)
run(0 "riparazioni: 1 inserimenti che chiudevano un ciclo di blocchi tralasciati (riga 5)"
    dxf info ${malformed}/block_inserting_itself.dxf)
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
# A sound drawing: info says nothing of repairs.
run(0 "versione: AC1009" dxf info ${fixtures}/survey_r12.dxf)
expect_not_in("${RUN_OUTPUT}" "riparazioni")
# A file that exists but that even the recovering reading cannot load: exit 1, its line.
run(1 "riga 2: Formato file non valido: atteso \"0 SECTION\", trovato \"0 LINE\" (errore 7)"
    dxf audit ${malformed}/no_section.dxf)
run(1 "{\"error\": {\"code\": 7, \"line\": 2," dxf audit --json ${malformed}/no_section.dxf)

# audit --json is one object of exactly four members: repairs (each exactly kind, count,
# line), lowered and skipped, by DXF name, and skipped_lines (the line of each kind's first
# record left out).
function(expect_audit_json file kind count line lowered_name lowered_count)
  run(0 "{\"repairs\": [" dxf audit --json ${file})
  set(j "${RUN_STDOUT}")
  string(JSON n LENGTH "${j}")
  set(members "")
  foreach(i 0 1 2 3)
    string(JSON m ERROR_VARIABLE none MEMBER "${j}" ${i})
    list(APPEND members "${m}")
  endforeach()
  list(SORT members)
  if(NOT n EQUAL 4 OR NOT members STREQUAL "lowered;repairs;skipped;skipped_lines")
    message(SEND_ERROR "audit --json of ${file}: members ${members} (${n})\n${j}")
  endif()
  string(JSON repairs LENGTH "${j}" repairs)
  if(kind STREQUAL "")
    if(NOT repairs EQUAL 0)
      message(SEND_ERROR "audit --json of ${file}: repairs where none were expected\n${j}")
    endif()
  else()
    string(JSON fields LENGTH "${j}" repairs 0)
    string(JSON k GET "${j}" repairs 0 kind)
    string(JSON c GET "${j}" repairs 0 count)
    string(JSON l GET "${j}" repairs 0 line)
    if(NOT repairs EQUAL 1 OR NOT fields EQUAL 3 OR NOT k STREQUAL kind OR NOT c EQUAL count OR NOT l EQUAL line)
      message(SEND_ERROR "audit --json of ${file}: expected ${kind} ${count} at line ${line}\n${j}")
    endif()
  endif()
  string(JSON lowered LENGTH "${j}" lowered)
  if(lowered_name STREQUAL "")
    if(NOT lowered EQUAL 0)
      message(SEND_ERROR "audit --json of ${file}: lowered where none were expected\n${j}")
    endif()
  else()
    string(JSON got GET "${j}" lowered ${lowered_name})
    if(NOT lowered EQUAL 1 OR NOT got EQUAL lowered_count)
      message(SEND_ERROR "audit --json of ${file}: expected ${lowered_count} ${lowered_name} lowered\n${j}")
    endif()
  endif()
  string(JSON skipped TYPE "${j}" skipped)
  if(NOT skipped STREQUAL "OBJECT")
    message(SEND_ERROR "audit --json of ${file}: skipped is ${skipped}\n${j}")
  endif()
endfunction()
# Two ellipses of ratio 2, the first record at line 5, and an MTEXT; survey_r2018.dxf holds
# one MTEXT and nothing damaged.
set(ellipse "  0\nELLIPSE\n  8\n0\n 10\n0\n 20\n0\n 11\n2\n 21\n0\n 40\n2\n 41\n0\n 42\n6.283185307179586\n")
file(WRITE ${OUT}/ellipses.dxf "  0\nSECTION\n  2\nENTITIES\n${ellipse}${ellipse}"
     "  0\nMTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\nuno\\Pdue\n  0\nENDSEC\n  0\nEOF\n")
expect_audit_json(${OUT}/ellipses.dxf ellipse_ratio 2 5 MTEXT 1)
expect_audit_json(${fixtures}/survey_r2018.dxf "" 0 0 MTEXT 1)
# Two LINEs with the same handle: the second, at line 19, is given a new one.
set(line2a "  0\nLINE\n  5\n2A\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n")
file(WRITE ${OUT}/twice.dxf "  0\nSECTION\n  2\nENTITIES\n${line2a}${line2a}  0\nENDSEC\n  0\nEOF\n")
expect_audit_json(${OUT}/twice.dxf duplicate_handle 1 19 "" 0)
run(0 "riparazioni: 1 handle ripetuti rinnovati (riga 19)" dxf audit ${OUT}/twice.dxf)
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
