# SPDX-License-Identifier: MIT
# The manual pages of `rilievo`, made from the program's own --help texts
# (cmake/command_table.cmake): rilievo(1) with the command table, and one page
# per command, rilievo-COMMAND(1), whose description is that command's --help
# as the program prints it, in Italian. Compressed as Debian wants them
# (gzip -9n: no name, no time stamp).
#   cmake -DRILIEVO=<program> -DOUT=<folder> -DVERSION=<version> -DGZIP=<gzip> -P make_man_pages.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/command_table.cmake)

# Text as roff: backslashes kept, a line starting with . or ' kept as text,
# hyphens as minus signs (options stay copyable).
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One page: NAME is the page's name, what follows its sections as roff.
function(write_page name summary body)
  string(TOUPPER "${name}" upper)
  roff(summary "${summary}")
  file(WRITE ${OUT}/${name}.1
    ".\\\" Generato da cmake/make_man_pages.cmake dal testo di --help di rilievo ${VERSION}.\n"
    ".TH ${upper} 1 \"\" \"rilievo ${VERSION}\" \"Comandi di rilievo\"\n.nh\n"
    ".SH NOME\n${name} \\- ${summary}\n${body}")
  execute_process(COMMAND ${GZIP} -9nf ${OUT}/${name}.1 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${OUT}/${name}.1 non riuscito")
  endif()
endfunction()

# A help text as a preformatted section: its alignment is the program's.
function(help_section out title text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  roff(text "${text}")
  set(${out} ".SH ${title}\n.nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

rilievo_read_command_table(${RILIEVO})
file(MAKE_DIRECTORY ${OUT})
file(GLOB old ${OUT}/*.1 ${OUT}/*.1.gz)
if(old)
  file(REMOVE ${old})
endif()

set(see_also)
foreach(c IN LISTS COMMANDS)
  list(APPEND see_also ".BR rilievo\\-${c} (1)")
endforeach()
list(JOIN see_also ",\n" see_also)

help_section(body "DESCRIZIONE" "${MAIN_HELP}")
string(APPEND body ".PP\n")
string(APPEND body "\\fBrilievo COMANDO \\-\\-help\\fR descrive un comando; la sua pagina è \\fBrilievo\\-COMANDO\\fR(1).\n")
string(APPEND body ".SH OPZIONI\n.TP\n.B \\-\\-help\nelenca i comandi.\n.TP\n.B \\-\\-version\nstampa la versione.\n")
string(APPEND body ".SH \"STATO D'USCITA\"\n0 riuscito; 1 dati non validi o operazione non riuscita; 2 uso errato.\n")
string(APPEND body ".SH \"VEDERE ANCHE\"\n${see_also}\n")
write_page(rilievo "rilievo di campagna: libretto, importazione, PREGEO, GPS, terreno, strade, DXF" "${body}")

foreach(c IN LISTS COMMANDS)
  help_section(body "DESCRIZIONE" "${CMD_${c}_HELP}")
  foreach(s IN LISTS CMD_${c}_SUBS)
    string(FIND "${CMD_${c}_HELP}" "${CMD_${c}_${s}_HELP}" within)
    if(CMD_${c}_${s}_OWN_HELP AND within EQUAL -1)
      string(TOUPPER "rilievo ${c} ${s}" upper)
      help_section(more "\"${upper}\"" "${CMD_${c}_${s}_HELP}")
      string(APPEND body "${more}")
    endif()
  endforeach()
  string(APPEND body ".SH \"VEDERE ANCHE\"\n.BR rilievo (1)\n")
  write_page(rilievo-${c} "${CMD_${c}_SUMMARY}" "${body}")
endforeach()
list(LENGTH COMMANDS n)
message(STATUS "pagine di manuale: rilievo(1) e ${n} comandi")
