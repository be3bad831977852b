# SPDX-License-Identifier: MIT
# `rilievo hatch` and `rilievo linetype`: usage errors, the pattern list, a parcel with an
# island, a self-crossing boundary, bad files, and a linetype file with a refused definition.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -P hatch_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

run(2 "serve il file di contorno" hatch)
run(2 "serve --pattern" hatch ${OUT}/b.txt)
run(2 "--scale vuole un numero: 'uno'" hatch ${OUT}/b.txt --pattern LINE --scale uno)
run(2 "opzione sconosciuta" hatch ${OUT}/b.txt --bogus)
# The options as every command takes them: help anywhere, "--name=value", no repeats.
run(0 "uso: rilievo hatch CONTORNO" hatch ${OUT}/b.txt --help)
run(2 "--angle vuole un numero: '4x'" hatch ${OUT}/b.txt --pattern LINE --angle=4x)
run(2 "--scale vuole un valore" hatch ${OUT}/b.txt --pattern LINE --scale)
run(2 "una volta sola" hatch ${OUT}/b.txt --pattern LINE --pattern ANSI31)
run(2 "un solo file di contorno" hatch ${OUT}/b.txt ${OUT}/c.txt --pattern LINE)
run(2 "--list non vuole altri argomenti" hatch --list ${OUT}/b.txt)
run(0 "67	CATASTO1	1	Catasto1" hatch --list)
run(0 "53	LINE	1	Parallel horizontal lines" hatch --list)

# A 10 x 10 square with a 4 x 4 island: LINE lines at 3.175, 6.35 and 9.525; the one at 6.35
# is cut by the island (4 ... 8): 10 + 6 + 10 = 26.
file(WRITE ${OUT}/b.txt "# parcel\n1 1\n11,1,5\n11 11\n1 11\n\n4 4\n8 4\n8 8\n4 8\n")
run(0 "linee 4 punti 0 lunghezza 26.000000" hatch ${OUT}/b.txt --pattern line --segments ${OUT}/s.csv)
run(0 "linee 4 punti 0 lunghezza 26.000000" hatch --pattern=LINE --scale=1 --angle=-0.0 ${OUT}/b.txt)
file(READ ${OUT}/s.csv csv)
if(NOT csv MATCHES "^L,1.000000,3.175000,11.000000,3.175000\n")
  message(SEND_ERROR "segments file: ${csv}")
endif()
# Turned by 90 degrees and scaled by 10: vertical lines at x = -31.75 k, none in the parcel.
run(1 "linee 0 punti 0" hatch ${OUT}/b.txt --pattern LINE --angle 90 --scale 10)
run(1 "nessuna linea" hatch ${OUT}/b.txt --pattern LINE --angle 90 --scale 10)

# A bow tie crosses itself: the failure message, the lines all the same, exit 1.
file(WRITE ${OUT}/bow.txt "0 0\n10 10\n10 0\n0 10\n")
run(1 "L'algoritmo di hatching ha fallito" hatch ${OUT}/bow.txt --pattern LINE --segments ${OUT}/bow.csv)
if(NOT EXISTS ${OUT}/bow.csv)
  message(SEND_ERROR "the segments of a failed hatch were not written")
endif()

file(WRITE ${OUT}/bad.txt "0 0\n10 x\n")
run(1 "bad.txt:2: vertice non valido" hatch ${OUT}/bad.txt --pattern LINE)
file(WRITE ${OUT}/two.txt "0 0\n10 10\n")
run(1 "almeno tre vertici" hatch ${OUT}/two.txt --pattern LINE)
run(1 "impossibile leggere" hatch ${OUT}/none.txt --pattern LINE)
run(1 "motivo sconosciuto" hatch ${OUT}/b.txt --pattern NOPE)
run(1 "nessun tratteggio" hatch ${OUT}/b.txt --pattern LINE --scale 0)
# -o writes the hatch as a drawing: its block and an insert of it, read back as a hatch.
run(0 "scritto" hatch ${OUT}/b.txt --pattern LINE -o ${OUT}/h.dxf)
run(0 "HATCH      1" dxf info ${OUT}/h.dxf)

# Linetypes.
file(WRITE ${OUT}/l.lin ";; office\n*DASHED,Dashed __ __\nA,0.5,-0.25\n*GAP\nA,-1,1\n*DOT,Dot\nA,0,-0.25\n")
run(1 "l.lin:5: errore 6" linetype ${OUT}/l.lin)
run(1 "DOT	Dot	2	0.250000" linetype ${OUT}/l.lin --save ${OUT}/o.lin)
file(READ ${OUT}/o.lin saved)
if(NOT saved STREQUAL "*DASHED,Dashed __ __\nA,0.5,-0.25\n*DOT,Dot\nA,0,-0.25\n")
  message(SEND_ERROR "saved linetypes: ${saved}")
endif()
run(0 "DASHED	Dashed __ __	2	0.750000" linetype ${OUT}/o.lin)
run(1 "impossibile leggere" linetype ${OUT}/none.lin)
run(2 "serve il file" linetype)
run(0 "uso: rilievo linetype FILE" linetype ${OUT}/l.lin --help)
run(2 "opzione sconosciuta: --bogus" linetype ${OUT}/l.lin --bogus)
run(2 "--save vuole un valore" linetype ${OUT}/l.lin --save)
run(2 "un solo file di tipi di linea" linetype ${OUT}/l.lin ${OUT}/o.lin)
