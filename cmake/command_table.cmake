# SPDX-License-Identifier: MIT
# The commands of a built `rilievo`, as the program itself tells them: the
# command table of `rilievo --help`, each command's --help text, its
# subcommands, its options and the names its --format takes. The manual pages
# and the bash completion are made from it, so neither can drift from the
# program.
#
# rilievo_read_command_table(RILIEVO) sets, in the caller's scope:
#   COMMANDS                  the command names, in the order of `rilievo --help`
#   MAIN_HELP                 the text of `rilievo --help`
#   CMD_<c>_SUMMARY           the command's line in that table
#   CMD_<c>_HELP              the text of `rilievo c --help`
#   CMD_<c>_SUBS              its subcommands (empty for none)
#   CMD_<c>_OPTIONS           the options its help names
#   CMD_<c>_FORMATS           what --format takes, when it has one
#   CMD_<c>_<s>_HELP / _OPTIONS / _FORMATS   the same for each subcommand
#   CMD_<c>_<s>_OWN_HELP      whether `rilievo c s --help` has a text of its own

# The output of the program with `args`; empty when it fails.
function(rilievo_run_help out rilievo)
  execute_process(COMMAND ${rilievo} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The options a help text names (--long and -x), each once, in order.
function(rilievo_help_options out text)
  # Brackets out first: CMake's lists keep what stands between [ and ] whole.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "(^|[ (|,\n])(--[a-z][a-z0-9-]*|-[a-zA-Z])([ )|,.=\n]|$)" found "${text}")
  set(options)
  foreach(f IN LISTS found)
    string(REGEX REPLACE "^[ (|,\n]*(-[-a-zA-Z0-9]+)[^-a-zA-Z0-9]*$" "\\1" f "${f}")
    if(NOT f IN_LIST options)
      list(APPEND options ${f})
    endif()
  endforeach()
  if(NOT "--help" IN_LIST options)
    list(APPEND options --help)
  endif()
  set(${out} ${options} PARENT_SCOPE)
endfunction()

# The names --format takes: the list written in the help (--format a|b|"c d"),
# or, when the help gives a placeholder and the command lists its formats
# (--list-formats), the first field of each line of that list.
function(rilievo_help_formats out rilievo cmd text)
  set(formats)
  if(text MATCHES "--format ((\"[^\"\n]*\"|[^] \n\"])+)")
    set(values "${CMAKE_MATCH_1}")
    if(values MATCHES "\\|")
      string(REPLACE "\"" "" values "${values}")
      string(REPLACE "|" ";" formats "${values}")
    elseif(text MATCHES "--list-formats")
      rilievo_run_help(list ${rilievo} ${cmd} --list-formats)
      string(REGEX MATCHALL "(^|\n)[^ \t\n]+" names "${list}")
      foreach(n IN LISTS names)
        string(STRIP "${n}" n)
        list(APPEND formats "${n}")
      endforeach()
    endif()
  endif()
  set(${out} "${formats}" PARENT_SCOPE)
endfunction()

function(rilievo_read_command_table rilievo)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/rilievo_command_table_probe)
  file(REMOVE_RECURSE ${probe})
  file(MAKE_DIRECTORY ${probe})
  rilievo_run_help(main ${rilievo} --help)
  if(NOT main MATCHES "comandi:\n")
    message(FATAL_ERROR "${rilievo} --help gives no command table")
  endif()
  string(REGEX REPLACE "^.*comandi:\n" "" table "${main}")
  string(REGEX REPLACE "\n\n.*$" "" table "${table}")
  string(REGEX MATCHALL "  [a-z][a-z0-9-]* +[^\n]*" rows "${table}")
  set(commands)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^  ([a-z][a-z0-9-]*) +(.*)$" _ "${row}")
    set(c ${CMAKE_MATCH_1})
    list(APPEND commands ${c})
    set(CMD_${c}_SUMMARY "${CMAKE_MATCH_2}" PARENT_SCOPE)
    rilievo_run_help(help ${rilievo} ${c} --help)
    set(CMD_${c}_HELP "${help}" PARENT_SCOPE)
    rilievo_help_options(options "${help}")
    set(CMD_${c}_OPTIONS ${options} PARENT_SCOPE)
    rilievo_help_formats(formats ${rilievo} ${c} "${help}")
    set(CMD_${c}_FORMATS "${formats}" PARENT_SCOPE)

    # Subcommands: the lower-case words the help shows after `rilievo c` or
    # at the head of an indented line, that the program takes as such: given
    # alone, a word that is no subcommand is refused with the same message
    # as any other such word (run in an empty folder, so that no word names
    # a file).
    set(subs)
    execute_process(COMMAND ${rilievo} ${c} nessunsottocomando WORKING_DIRECTORY ${probe}
                    OUTPUT_VARIABLE bogus_out ERROR_VARIABLE bogus_err)
    set(bogus "${bogus_out}${bogus_err}")
    rilievo_run_help(bogus_help ${rilievo} ${c} nessunsottocomando --help)
    string(REGEX MATCHALL "(rilievo ${c} |\n  (  )?)[a-z][a-z0-9-]*( |\n|$)" words "${help}")
    foreach(w IN LISTS words)
      string(REGEX REPLACE "^(rilievo ${c} |\n *)([a-z][a-z0-9-]*).*$" "\\2" w "${w}")
      if(w IN_LIST subs OR w STREQUAL "nessunsottocomando")
        continue()
      endif()
      execute_process(COMMAND ${rilievo} ${c} ${w} WORKING_DIRECTORY ${probe}
                      OUTPUT_VARIABLE w_out ERROR_VARIABLE w_err)
      string(REPLACE "nessunsottocomando" "${w}" refused "${bogus}")
      rilievo_run_help(sub_help ${rilievo} ${c} ${w} --help)
      if("${w_out}${w_err}" STREQUAL refused AND
         (sub_help STREQUAL "" OR sub_help STREQUAL help OR sub_help STREQUAL bogus_help))
        continue()
      endif()
      list(APPEND subs ${w})
      if(sub_help STREQUAL help OR sub_help STREQUAL "")
        # The command's one help covers its subcommands: the lines about this one.
        string(REGEX REPLACE "[][;]" " " flat "${help}")
        string(REGEX MATCHALL "(rilievo ${c} ${w}|\n  ${w})[^\n]*(\n      [^\n]*)*" lines "${flat}")
        string(REPLACE ";" "\n" sub_help "${lines}")
        set(CMD_${c}_${w}_OWN_HELP FALSE PARENT_SCOPE)
      else()
        set(CMD_${c}_${w}_OWN_HELP TRUE PARENT_SCOPE)
      endif()
      set(CMD_${c}_${w}_HELP "${sub_help}" PARENT_SCOPE)
      rilievo_help_options(options "${sub_help}")
      set(CMD_${c}_${w}_OPTIONS ${options} PARENT_SCOPE)
      rilievo_help_formats(formats ${rilievo} "${c};${w}" "${sub_help}")
      set(CMD_${c}_${w}_FORMATS "${formats}" PARENT_SCOPE)
    endforeach()
    # Once the command is known to take subcommands, every word its usage
    # lines show after `rilievo c` is one (some refuse a missing file the way
    # they refuse an unknown subcommand).
    if(subs)
      string(REGEX MATCHALL "rilievo ${c} [a-z][a-z0-9-]*( |\n|$)" shown "${help}")
      foreach(w IN LISTS shown)
        string(REGEX REPLACE "^rilievo ${c} ([a-z][a-z0-9-]*).*$" "\\1" w "${w}")
        if(NOT w IN_LIST subs)
          list(APPEND subs ${w})
          set(CMD_${c}_${w}_OWN_HELP FALSE PARENT_SCOPE)
          string(REGEX REPLACE "[][;]" " " flat "${help}")
          string(REGEX MATCHALL "rilievo ${c} ${w}[^\n]*" lines "${flat}")
          string(REPLACE ";" "\n" sub_help "${lines}")
          set(CMD_${c}_${w}_HELP "${sub_help}" PARENT_SCOPE)
          rilievo_help_options(options "${sub_help}")
          set(CMD_${c}_${w}_OPTIONS ${options} PARENT_SCOPE)
          rilievo_help_formats(formats ${rilievo} "${c};${w}" "${sub_help}")
          set(CMD_${c}_${w}_FORMATS "${formats}" PARENT_SCOPE)
        endif()
      endforeach()
    endif()
    set(CMD_${c}_SUBS ${subs} PARENT_SCOPE)
  endforeach()
  file(REMOVE_RECURSE ${probe})
  set(COMMANDS ${commands} PARENT_SCOPE)
  set(MAIN_HELP "${main}" PARENT_SCOPE)
endfunction()
