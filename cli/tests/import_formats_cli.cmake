# SPDX-License-Identifier: MIT
# `rilievo import` on the record-accumulating formats: the choice of the
# converter (by number, by name in any case, by the file name's ending) and
# what `rilievo book show` prints of the imported book.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -DDATA=<zor5uflc folder> -P import_formats_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

# run_show(<fragment>... ) on ${BOOK}: every fragment must be in the listing.
function(show_has book)
  execute_process(COMMAND ${RILIEVO} book show ${book} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "book show ${book}: exit ${rc}\n${out}${err}")
  endif()
  foreach(fragment IN LISTS ARGN)
    string(FIND "${out}" "${fragment}" pos)
    if(pos EQUAL -1)
      message(SEND_ERROR "'${fragment}' not in the listing of ${book}:\n${out}")
    endif()
  endforeach()
endfunction()

run(0 "1 lavori, 2 stazioni, 4 punti" import ${DATA}/sdr/tests/data/tos_long_crlf.sdr --format 10 -o ${OUT}/sdr.libretto)
show_has(${OUT}/sdr.libretto
  "Lavoro 1: RILIEVO1  operatore   strumento   data 13-Dec-26 04:10"
  "  Stazione 31  iden \"PILASTRO\"  h.str 1.505"
  "    Punto 9  codice \"MURO\"  dist.incl 25.1230  zenit 98.7654  oriz 123.4567  h.pr 1.600"
  "    Punto 10  codice \"\"  dist.incl -  zenit 0.0000  oriz 0.0000  h.pr 1.600")
run(0 "1 lavori, 1 stazioni, 2 punti" import ${DATA}/sdr/tests/data/degrees_feet.sdr --format 10 -o ${OUT}/feet.libretto)
show_has(${OUT}/feet.libretto "  Stazione 1  iden \"A\"  h.str 1.524"
  "    Punto 2  codice \"C1\"  dist.incl 30.4800  zenit 100.0000  oriz 50.5556  h.pr 0.000")
run(0 "1 lavori, 3 stazioni, 4 punti" import ${DATA}/sdr/tests/data/sdr2x.sdr --format 9 -o ${OUT}/sdr2x.libretto)
show_has(${OUT}/sdr2x.libretto "  Stazione 0012  iden \"PILA\"  h.str 1.550")
run(0 "1 lavori, 1 stazioni, 3 punti, 1 punti noti" import ${DATA}/geodimeter/tests/data/tos_points.are --format 11 -o ${OUT}/are.libretto)
show_has(${OUT}/are.libretto "Lavoro 1: tos_points.are" "    Punto 102  codice \"SPIGOLO\"  dist.incl 20.5000  zenit 101.0000  oriz 2.1234  h.pr 1.300")
run(0 "punti" import ${DATA}/parole/tests/data/basic_lf.f4 --format 4 -o ${OUT}/f4.libretto)
run(0 "punti" import ${DATA}/parole/tests/data/with_in.f6 --format 6 -o ${OUT}/f6.libretto)
show_has(${OUT}/f6.libretto "Lavoro 1: CANTIERE")

# MM2 and MMT: by name in any case, or by the file name's ending.
file(COPY_FILE ${DATA}/mm2/tests/data/basic_lf.mm2 ${OUT}/raccolta.txt)
run(0 "1 lavori, 1 stazioni, 4 punti" import ${OUT}/raccolta.txt --format MM2 -o ${OUT}/mm2.libretto)
show_has(${OUT}/mm2.libretto "    Punto R1  codice \"\"  dist.incl 25.0000  zenit 100.0000  oriz 10.0000  h.pr 1.500")
run(0 "1 lavori, 1 stazioni, 4 punti" import ${DATA}/mm2/tests/data/basic_lf.mm2 -o ${OUT}/mm2b.libretto)
run(0 "1 lavori, 1 stazioni, 2 punti" import ${DATA}/mm2/tests/data/basic_lf.mmt -o ${OUT}/mmt.libretto)
file(COPY_FILE ${DATA}/mm2/tests/data/basic_lf.mmt ${OUT}/raccolta2.txt)
run(0 "1 lavori, 1 stazioni, 2 punti" import ${OUT}/raccolta2.txt --format mmt -o ${OUT}/mmt2.libretto)
show_has(${OUT}/mmt2.libretto "    Punto P1  codice \"muro\"  dist.incl 45.6780  zenit 98.7650  oriz 123.4560  h.pr 1.500")

# The notice about horizontal distances names no record of another format.
run(0 "distanze orizzontali e dislivelli" import ${OUT}/raccolta.txt --format mm2 -o ${OUT}/mm2c.libretto)
run(1 "impossibile leggere '${OUT}/missing.sdr': il file non esiste" import ${OUT}/missing.sdr --format 10 -o ${OUT}/none.libretto)

# Listings, marked columns, three-line records, INPUT VALUES lines.
run(0 "1 lavori, 1 stazioni, 2 punti" import ${DATA}/stampato/tests/data/listing_crlf.f2 --format 2 -o ${OUT}/f2.libretto)
show_has(${OUT}/f2.libretto "  Stazione S1  iden \"PILASTRO NORD\"  h.str 1.550")
show_has(${OUT}/f2.libretto "    Punto 13  codice \"\"  dist.incl -  zenit 100.0000  oriz 10.0000  h.pr 1.500")
run(0 "1 lavori, 1 stazioni, 4 punti" import ${DATA}/colonne/tests/data/columns_lf.f5 --format 5 -o ${OUT}/f5.libretto)
show_has(${OUT}/f5.libretto "    Punto P2  codice \"spigolo\"  dist.incl 30.1500  zenit 106.3451  oriz 200.0000  h.pr 1.300")
run(0 "1 lavori, 3 stazioni, 3 punti" import ${DATA}/trerighe/tests/data/records_cr.f8 --format 8 -o ${OUT}/f8.libretto)
show_has(${OUT}/f8.libretto "Lavoro 1: records_cr.f8")
run(0 "1 lavori, 1 stazioni, 5 punti" import ${DATA}/misure/tests/data/items_lf.f12 --format 12 -o ${OUT}/f12.libretto)
show_has(${OUT}/f12.libretto "    Punto P1  codice \"muro nord\"  dist.incl 45.3210  zenit 98.7654  oriz 123.4567  h.pr 1.300")

# SCR: by the name's ending or by --format scr in any case; text files are no recordings.
run(0 "1 lavori, 1 stazioni, 2 punti" import ${DATA}/scr/tests/data/forms_1_21.scr -o ${OUT}/scr.libretto)
show_has(${OUT}/scr.libretto "    Punto P1  codice \"muro\"  dist.incl 123.4560  zenit 100.0000  oriz 234.5678  h.pr 1.500")
file(COPY_FILE ${DATA}/scr/tests/data/forms_3_23.scr ${OUT}/registrazione.bin)
run(0 "distanze orizzontali e dislivelli" import ${OUT}/registrazione.bin --format Scr -o ${OUT}/scr2.libretto)
run(1 "non è una registrazione SCR" import ${OUT}/raccolta.txt --format scr -o ${OUT}/none.libretto)
run(2 "--format vuole un valore" import ${OUT}/raccolta.txt --format)
if(EXISTS ${OUT}/none.libretto)
  message(SEND_ERROR "a failed import wrote a book")
endif()
