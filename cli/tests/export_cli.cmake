# SPDX-License-Identifier: MIT
# `rilievo export` and `rilievo landxml export`: options that do not hold for the
# source refused with the reason, a DXF read as every command reads one, the
# temporary folders a killed export leaves removed by the next.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

set(malformed ${SOURCE}/lum1core/tests/data/dxf/malformed)
# One source of each kind.
run(0 "" import ${SOURCE}/examples/rilievo.gt7 -o ${OUT}/l.libretto)
file(WRITE ${OUT}/gps.csv "G1,45.4642035,9.1899815,150.25,1.5\nG2,45.4651,9.1911,151.0,1.5\n")
run(0 "" gps import ${OUT}/gps.csv -o ${OUT}/g.gps --group Cantiere)
file(WRITE ${OUT}/asse.txt "V1 1000 2000\nV2 1300 2050 150 80 90\nV3 1500 2400 200 100 100\nV4 1900 2420\n")
run(0 "" road align ${OUT}/asse.txt -o ${OUT}/s.prf)
file(WRITE ${OUT}/m.off "OFF\n4 2 0\n0 0 0\n10 0 1\n10 10 2\n0 10 1\n3 0 1 2\n3 0 2 3\n")
file(WRITE ${OUT}/brk.txt "0 0 0\n10 10 2\n")
set(dxf ${malformed}/circle_without_radius.dxf)

# source | options (comma-separated) | exit | what the command says. Each refusal writes nothing.
set(cases
  "l.libretto|--contours,1|2|--contours vale solo per un modello del terreno (OFF o punti): ${OUT}/l.libretto (libretto) non lo è"
  "l.libretto|--strict|2|--strict vale solo per un disegno DXF: ${OUT}/l.libretto (libretto) non lo è"
  "g.gps|--contours,1,--index,5|2|--contours vale solo per un modello del terreno (OFF o punti): ${OUT}/g.gps (libretto GPS)"
  "s.prf|--breaklines,${OUT}/brk.txt|2|--breaklines vale solo per un modello del terreno (OFF o punti): ${OUT}/s.prf (file dei profili)"
  "m.off|--strict|2|--strict vale solo per un disegno DXF: ${OUT}/m.off non lo è"
  "${dxf}|--breaklines,${OUT}/brk.txt|2|--breaklines vale solo per un modello del terreno (OFF o punti): ${dxf} (disegno DXF)"
  "${dxf}|--contours,1|2|--contours vale solo per un modello del terreno"
  "m.off|--contours,1,--index,5,--breaklines,${OUT}/brk.txt|0|livello contours:"
  "${dxf}||0|riparazioni: 1 entità con valori non validi tralasciate (riga 5)"
  "${dxf}|--strict|1|riga 14: Campo richiesto non specificato (errore 11)")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 src)
  list(GET f 1 opts)
  list(GET f 2 rc)
  list(GET f 3 says)
  string(REPLACE "," ";" opts "${opts}")
  if(NOT IS_ABSOLUTE "${src}")
    set(src ${OUT}/${src})
  endif()
  math(EXPR n "${n} + 1")
  set(out ${OUT}/caso${n}.geojson)
  run(${rc} "${says}" export ${src} -o ${out} ${opts})
  if(rc EQUAL 0 AND NOT EXISTS ${out})
    message(SEND_ERROR "case ${n}: ${out} not written")
  elseif(NOT rc EQUAL 0 AND EXISTS ${out})
    message(SEND_ERROR "case ${n}: refused, yet ${out} written")
  endif()
endforeach()
# The DXF read with its repair: its one point exported.
file(READ ${OUT}/caso9.geojson j)
expect_in("${j}" "\"Point\"")

# landxml export reads the DXF the same way.
run(0 "riparazioni: 1 entità con valori non validi tralasciate (riga 5)" landxml export ${dxf} -o ${OUT}/d.xml)
run(0 "gruppi di punti: 1 (punti: 1)" landxml export ${dxf} -o ${OUT}/d.xml)
run(1 "riga 14: Campo richiesto non specificato (errore 11)" landxml export --strict ${dxf} -o ${OUT}/ds.xml)
run(2 "--strict vale solo per un disegno DXF" landxml export --strict ${OUT}/m.off -o ${OUT}/ds.xml)
if(EXISTS ${OUT}/ds.xml)
  message(SEND_ERROR "a refused landxml export wrote its file")
endif()

# The temporary folder of a killed export (its process gone: no process has id
# 2147483646) goes with the next export to that folder; a live process's (id 1)
# stays, and nothing else of the export's is left behind.
set(dest ${OUT}/dest)
file(MAKE_DIRECTORY ${dest}/.rilievo-export.salva-2147483646-1-1/dentro ${dest}/.rilievo-export.salva-1-1-1)
file(WRITE ${dest}/.rilievo-export.salva-2147483646-1-1/dentro/m.geojson "mezzo")
run(0 "scritto ${dest}/m.geojson" export ${OUT}/m.off -o ${dest}/m.geojson)
file(GLOB left RELATIVE ${dest} LIST_DIRECTORIES true ${dest}/.*)
if(NOT left STREQUAL ".rilievo-export.salva-1-1-1")
  message(SEND_ERROR "left in the destination: ${left}")
endif()
