# SPDX-License-Identifier: MIT
# `rilievo import --format N` on the word, column and list formats (1, 3, 13,
# 14, 15, 16) and the book they give, as `rilievo book show` prints it.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -P import_formati_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

# The same sight in every format: station S1 (instrument height 1.55), point
# P1 with code muro, slope distance 12.345, zenith 100, reading 50, target 1.5.
file(WRITE ${OUT}/f1.gsi "*110001+00000000000000S1 84..10+0000000000001000 88..10+0000000000001550 \n*110002+00000000000000P1 21.322+0000000005000000 22.322+0000000010000000 31..00+0000000000012345 87..10+0000000000001500 71....+000000000000muro\n")
file(WRITE ${OUT}/f3.gsi "410001-00009999 42....+000000S1 43....+00001550 \n410002+00000999 42....+00000000 43....+00001500 \n110003+000000P1 21.322+05000000 22.322+10000000 31..00+00012345 \n")
file(WRITE ${OUT}/f13.cam "SS1,P1,12.345,50,100,1.55,1.5,muro,M1\r\n")
file(WRITE ${OUT}/f13.txt "S1,1.55,1.5,P1,12.345,50,100,muro")
file(WRITE ${OUT}/f14.m5 "|TI INPUT |th 1.500 m |ih 1.550 m |\n|PI1S1   P1     muro |SD 12.345 m |Hz 45.0000 deg |V1 90.0000 deg |\n")
file(WRITE ${OUT}/f15.txt "S1,P1,50,100,12.345,1.55,1.5,muro\n")
file(WRITE ${OUT}/f16.txt "S1 P1 ID 1.55 1.5 100 50 12.345 muro\n")

# Format 3 has no codes.
foreach(case "1;f1.gsi;muro" "3;f3.gsi;" "13;f13.cam;muro" "13;f13.txt;muro" "14;f14.m5;muro" "15;f15.txt;muro"
             "16;f16.txt;muro")
  list(GET case 0 format)
  list(GET case 1 name)
  list(LENGTH case n)
  set(code "")
  if(n GREATER 2)
    list(GET case 2 code)
  endif()
  set(point "    Punto P1  codice \"${code}\"  dist.incl 12.3450  zenit 100.0000  oriz 50.0000  h.pr 1.500  codici 0x")
  run(0 "1 lavori, 1 stazioni, 1 punti" import ${OUT}/${name} --format ${format} -o ${OUT}/${name}.libretto)
  run(0 "${point}" book show ${OUT}/${name}.libretto)
  run(0 "  Stazione S1  iden \"" book show ${OUT}/${name}.libretto)
  run(0 "h.str 1.550" book show ${OUT}/${name}.libretto)
endforeach()

# Format 13 takes its rules from the file's ending: the ".cam" line read by
# the plain rules gives other values.
file(COPY_FILE ${OUT}/f13.cam ${OUT}/f13cam.txt)
run(0 "1 punti" import ${OUT}/f13cam.txt --format 13 -o ${OUT}/f13cam.libretto)
run(0 "Stazione SS1" book show ${OUT}/f13cam.libretto)

# Bad input: a missing file, a format outside the table.
run(1 "impossibile leggere '${OUT}/missing.gsi': il file non esiste" import ${OUT}/missing.gsi --format 1 -o ${OUT}/none.libretto)
run(2 "formato sconosciuto '17'" import ${OUT}/f1.gsi --format 17 -o ${OUT}/none.libretto)
if(EXISTS ${OUT}/none.libretto)
  message(SEND_ERROR "a failed import wrote a book")
endif()
