# `rilievo levelling`: the tables against golden files written by hand, the
# adjustment with its CSV and saved book, find, and the refusals.
#   cmake -DRILIEVO=<program> -DOUT=<scratch folder> -DDATA=<cli/tests/levelling> -P levelling_cli.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

# expect_golden(<text> <golden file>)
function(expect_golden text golden)
  file(READ ${golden} want)
  if(NOT text STREQUAL want)
    message(SEND_ERROR "output differs from ${golden}:\n${text}\n--- expected ---\n${want}")
  endif()
endfunction()

run(2 "serve un'azione" levelling)
run(2 "azione sconosciuta" levelling draw ${DATA}/book.txt)
run(2 "show vuole un libretto" levelling show)
run(2 "--view vuole book, benchmarks o group:N (N da 1): 'group:0'" levelling show ${DATA}/book.txt --view group:0)
run(2 "--view vuole book, benchmarks o group:N (N da 1): 'capisaldi'" levelling show ${DATA}/book.txt --view capisaldi)
run(2 "--distribute vuole distance o setups: 'least'" levelling compute ${DATA}/book.txt --distribute least)
run(2 "find vuole un libretto" levelling find ${DATA}/book.txt)
run(1 "impossibile leggere" levelling show ${OUT}/none.txt)
run(1 "il libretto ha 1 gruppi" levelling show ${DATA}/book.txt --view group:2)

run(0 "Libretto" levelling show ${DATA}/book.txt --view book)
expect_golden("${RUN_STDOUT}" ${DATA}/show_book.golden)
run(0 "Capisaldi" levelling show ${DATA}/book.txt --view benchmarks)
expect_golden("${RUN_STDOUT}" ${DATA}/show_benchmarks.golden)

# Adjusted by distances, saved with its heights, shown again.
run(0 "gruppo L1: chiusura -0.01000 m, compensata per distanze" levelling compute ${DATA}/book.txt
    --csv ${OUT}/q.csv -o ${OUT}/adjusted.txt)
file(READ ${OUT}/q.csv csv)
if(NOT csv STREQUAL "gruppo,riga,punto,tipo,quota\nL1,1,A,indietro,100.00000\nL1,2,X,intermedio,100.30000\nL1,3,T1,avanti,101.00400\nL1,4,T1,indietro,101.00400\nL1,5,B,avanti,101.00000\n")
  message(SEND_ERROR "heights file: ${csv}")
endif()
run(0 "Gruppo L1" levelling show ${OUT}/adjusted.txt --view group:1)
expect_golden("${RUN_STDOUT}" ${DATA}/show_group_computed.golden)
# By set-ups T1 = 101 + 0.01 / 2.
run(0 "compensata per stazioni" levelling compute ${DATA}/book.txt --distribute setups --csv ${OUT}/s.csv)
file(READ ${OUT}/s.csv csv)
expect_in("${csv}" "L1,3,T1,avanti,101.00500\n")

# An open line and a broken one: the good group computed, exit 1, the row named.
file(WRITE ${OUT}/two.txt "LIVELLAZIONE|1\nCAPOSALDO|A|100\nGRUPPO|Aperta\nMISURA|A|INDIETRO|1.2\nMISURA|P|AVANTI|0.7\n"
     "GRUPPO|Rotta\nMISURA|A|INDIETRO|1\nMISURA|T|AVANTI|1\nMISURA|Q|INDIETRO|1\nMISURA|R|AVANTI|1\n")
run(1 "gruppo Aperta: linea aperta, quote senza compensazione" levelling compute ${OUT}/two.txt --csv ${OUT}/t.csv)
expect_in("${RUN_OUTPUT}" "gruppo Rotta: non calcolato" "Gruppo Rotta, riga 3: catena interrotta")
file(READ ${OUT}/t.csv csv)
expect_in("${csv}" "Aperta,2,P,avanti,100.50000\n")
expect_not_in("${csv}" "Rotta")

# A bad record is refused with its line; a failed save leaves no file.
file(WRITE ${OUT}/bad.txt "LIVELLAZIONE|1\nGRUPPO|L\nMISURA|P|SOPRA|1\n")
run(1 "bad.txt: riga 3: tipo di misura sconosciuto" levelling show ${OUT}/bad.txt)
run(1 "rilievo levelling:" levelling compute ${DATA}/book.txt -o ${OUT}/no/dir/book.txt --quiet)
if(EXISTS ${OUT}/no)
  message(SEND_ERROR "a failed save left ${OUT}/no behind")
endif()

# Find: every hit once, in order; the two switches; nothing found is exit 1.
run(0 "gruppo L1 riga 3: T1\ngruppo L1 riga 4: T1\n" levelling find ${DATA}/book.txt t1)
run(1 "Nessun punto trovato" levelling find ${DATA}/book.txt t1 --case)
run(1 "Nessun punto trovato" levelling find ${DATA}/book.txt T --whole)
run(0 "gruppo L1 riga 1: A" levelling find ${DATA}/book.txt a --whole)

# run: a script of interface actions, its output and the saved book against
# goldens written by hand (see cli/tests/levelling/README.md).
run(2 "run vuole un libretto e --script" levelling run ${DATA}/book.txt)
run(0 "Gruppo L1 (4 Pt.)" levelling run ${DATA}/book.txt --script ${DATA}/edit.script -o ${OUT}/edited.txt)
expect_golden("${RUN_STDOUT}" ${DATA}/edit.golden)
file(READ ${OUT}/edited.txt edited)
file(READ ${DATA}/edit_book.golden want)
if(NOT edited STREQUAL want)
  message(SEND_ERROR "edited book:\n${edited}\n--- expected ---\n${want}")
endif()
# A bad line of the script, a failed action: exit 1 with the line; nothing saved.
file(WRITE ${OUT}/bad.script "open book\nfly away\n")
run(1 "bad.script: riga 2: azione sconosciuta" levelling run ${DATA}/book.txt --script ${OUT}/bad.script)
file(WRITE ${OUT}/bad2.script "open book\nfocus 1 1\nopen group 2\n")
run(1 "riga 3: il libretto ha 1 gruppi" levelling run ${DATA}/book.txt --script ${OUT}/bad2.script -o ${OUT}/never.txt)
file(WRITE ${OUT}/bad3.script "open group 1\npage 2\nset 1 6 dieci\n")
run(1 "riga 3: la cella 1,6 non accetta 'dieci'" levelling run ${DATA}/book.txt --script ${OUT}/bad3.script)
file(WRITE ${OUT}/bad4.script "show\n")
run(1 "riga 1: nessuna vista aperta" levelling run ${DATA}/book.txt --script ${OUT}/bad4.script)
if(EXISTS ${OUT}/never.txt)
  message(SEND_ERROR "a failed script saved the book")
endif()
# A group added from the book's view, the print of the chosen groups and the ASCII file.
file(WRITE ${OUT}/print.script "open book\ncmd 23202\nset 2 1 L2\ndialog gruppi elenco=2\n"
     "dialog stampa file=${OUT}/stampa.txt\ncmd 23402\ndialog ascii file=${OUT}/libro.asc\ncmd 23404\nshow\n")
run(0 "2   L2                                       0" levelling run ${DATA}/book.txt --script ${OUT}/print.script)
file(READ ${OUT}/stampa.txt stampa)
expect_in("${stampa}" "Gruppo 2: L2")
expect_not_in("${stampa}" "Gruppo 1: L1")
file(READ ${OUT}/libro.asc ascii)
expect_in("${ascii}" "Gruppo 1: L1" "T1              A      0.50000     20.00")

# Every action answers --help with its own usage; unknown options and bad
# values are usage errors, as in every command.
foreach(action show compute find run resources)
  run(0 "uso: rilievo levelling ${action}" levelling ${action} --help)
endforeach()
run(2 "opzione sconosciuta: --bogus" levelling compute ${DATA}/book.txt --bogus)
run(2 "--view vuole un valore" levelling show ${DATA}/book.txt --view)
run(2 "--whole non vuole un valore" levelling find ${DATA}/book.txt a --whole=1)
run(2 "resources non vuole argomenti" levelling resources extra)

# The interface's menus and grid dialog, each text as the menu shows it.
run(0 "menu 13305" levelling resources)
expect_in("${RUN_STDOUT}" "menu 392\n  23101  &Taglia\n  23102  &Copia\n  23103  I&ncolla\n"
          "  29002  &DL-100      (.DL1)\n" "dialogo 390 (carattere \"MS Sans Serif\" 8)\n"
          "   2000  MFCGridCtrl \"Stellaria_GridCtrl\"\n")
run(0 "\"menus\"" levelling resources --json)
set(j "${RUN_STDOUT}")
string(JSON menus LENGTH "${j}" menus)
if(NOT menus EQUAL 4)
  message(SEND_ERROR "four menus expected: ${j}")
endif()
set(ids "")
foreach(m RANGE 3)
  string(JSON id GET "${j}" menus ${m} id)
  list(APPEND ids ${id})
endforeach()
if(NOT ids STREQUAL "392;393;394;13305")
  message(SEND_ERROR "menu ids: ${ids}")
endif()
string(JSON t GET "${j}" menus 0 items 2 text)
string(JSON c GET "${j}" menus 0 items 2 command)
if(NOT t STREQUAL "I&ncolla" OR NOT c EQUAL 23103)
  message(SEND_ERROR "menu 392, third item: ${t} ${c}")
endif()
string(JSON d GET "${j}" dialogs 0 id)
string(JSON f GET "${j}" dialogs 0 font)
string(JSON cid GET "${j}" dialogs 0 controls 0 id)
string(JSON cls GET "${j}" dialogs 0 controls 0 class)
string(JSON txt GET "${j}" dialogs 0 controls 0 text)
if(NOT "${d}|${f}|${cid}|${cls}|${txt}" STREQUAL "390|MS Sans Serif|2000|MFCGridCtrl|Stellaria_GridCtrl")
  message(SEND_ERROR "dialog 390: ${d}|${f}|${cid}|${cls}|${txt}")
endif()
