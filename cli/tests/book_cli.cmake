# SPDX-License-Identifier: MIT
# `rilievo book` and `rilievo entity` on the fixtures of the field-book tests.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -DBOOKS=<book fixtures> -DENTITIES=<entity fixtures>
#         -DSRC=<cli sources> -P book_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

run(0 "Libretto ${BOOKS}/book_690.lib (versione 690)" book show ${BOOKS}/book_690.lib)
expect_in("${RUN_STDOUT}" "Punto 101  codice \"PO Spigolo\"  dist.incl 123.4560  zenit 99.8765  oriz 250.1234"
          "Totale: 2 lavori, 2 stazioni, 2 punti")
# Invalid coordinates are shown as "-".
run(0 "Stazione S2  iden \"\"  h.str 1.600  X - Y - Z -" book show ${BOOKS}/book_720.lib)
expect_in("${RUN_STDOUT}" "località Bologna")
expect_not_in("${RUN_STDOUT}" "e+200" "17000000")
run(0 "${BOOKS}/book_720.lib: versione 720, integro (2 lavori, 2 stazioni, 2 punti, 1 punti di orientamento)"
    book check ${BOOKS}/book_720.lib)

# Files that are no books, or cannot be read, are refused with exit 1 and the
# file's name and the reason.
run(1 "rilievo book check: '${SRC}/book_cmd.cpp' non è un libretto leggibile: "
    book check ${SRC}/book_cmd.cpp)
run(1 "rilievo book show: impossibile leggere '${OUT}/manca.lib': il file non esiste" book show ${OUT}/manca.lib)
run(1 "rilievo book check: impossibile leggere '${OUT}': è una cartella, non un file" book check ${OUT})
# A sound book with bytes after it.
file(WRITE ${OUT}/coda.bin "xyz")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${BOOKS}/book_720.lib ${OUT}/coda.bin OUTPUT_FILE ${OUT}/extra.lib)
run(1 "versione 720, letto, ma seguono 3 byte estranei: file danneggiato" book check ${OUT}/extra.lib)
run(2 "servono un'azione (show, check, points o dxf) e un file" book show)
run(2 "azione sconosciuta: look" book look ${BOOKS}/book_720.lib)
run(2 "opzione sconosciuta: --all" book show --all ${BOOKS}/book_720.lib)

# entity: the records of the entity fixture; the CP1252 "è" in UTF-8 and the
# invalid coordinates as "-" (never the 201 digits of 1.7e200).
run(0 "P12              OR.QU Via Roma è        X=1234.5670 Y=-765.4321 Z=- codici=0x2403"
    entity ${ENTITIES}/egn_720.bin)
expect_in("${RUN_STDOUT}" "X=- Y=- Z=- codici=0x0" "2 record letti")
expect_not_in("${RUN_STDOUT}" "170000000000")
# entity: a file of no records, a non-numeric version, a missing file.
file(WRITE ${OUT}/vuoto.bin "")
run(0 "0 record letti" entity ${OUT}/vuoto.bin)
run(2 "versione non valida: abc" entity ${OUT}/vuoto.bin abc)
run(1 "rilievo entity: impossibile leggere '${OUT}/manca.bin': il file non esiste" entity ${OUT}/manca.bin)

# points: the computed stations and points as `rilievo reduce` lists them, or E N H lines.
run(0 "nome,est,nord,quota,codice\nS1,1000.0000,2000.0000,100.0000,Stazione uno\n" book points ${BOOKS}/book_720.lib)
run(0 "punti: 1 (senza quota: 0) in ${OUT}/punti.xyz" book points ${BOOKS}/book_720.lib --format xyz -o ${OUT}/punti.xyz)
file(READ ${OUT}/punti.xyz xyz)
if(NOT xyz STREQUAL "1000.0000 2000.0000 100.0000\n")
  message(SEND_ERROR "punti.xyz: '${xyz}'")
endif()
run(2 "--format vuole csv o xyz" book points ${BOOKS}/book_720.lib --format dwg)
