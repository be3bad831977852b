# SPDX-License-Identifier: MIT
# The build installed into a temporary prefix and used from outside the tree:
#  1. examples/consumer configured with CMAKE_PREFIX_PATH only, built, and run in
#     a folder of its own; its coordinates compared with the expected ones;
#  2. the installed rilievo, copied to a second prefix, runs the main job with
#     $RILIEVO_HOME unset and the source tree out of its reach, and finds its
#     report templates in its own prefix, or under $RILIEVO_HOME when set;
#  3. the CMake package: for every library, a program including each of its
#     installed headers, built against rilievo::NAME alone, loads with each
#     symbol resolved;
#  4. pkg-config's flags for rilievo-zor3dtlc compile and link a one-file program
#     that writes and reads a field book; every library's rilievo-NAME flags
#     alone build its program of all headers in the same way.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DCXX=<compiler> -DPYTHON=<python3>
#         -DVERSION=<project version> -DLIBDIR=<lib folder> -DDELIVERABLES=<lib,...>
#         -P install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(NOT PYTHON)
  missing_tool(python3)
endif()
scratch_folder(tmp install)
set(prefix ${tmp}/prefix)
unset(ENV{RILIEVO_HOME})
# The installed programs find their libraries through their RPATH alone.
unset(ENV{LD_LIBRARY_PATH})
set(ENV{RILIEVO_INI} ${tmp}/rilievo.ini)
file(WRITE ${tmp}/rilievo.ini "")
set(ENV{CXX} ${CXX})

must(WHAT "cmake --install" COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(f bin/rilievo ${LIBDIR}/cmake/rilievo/rilievoConfig.cmake ${LIBDIR}/cmake/rilievo/rilievoConfigVersion.cmake
          ${LIBDIR}/pkgconfig/rilievo-zor3dtlc.pc share/rilievo/rpt/cts.qdt include/rilievo/zor3dtlc/LibCmp.h
          include/rilievo/zor3dtlc/zor3dtlc_export.h include/rilievo/lum1core/lum/core/Data.h
          include/rilievo/zor0util/zor0util.h share/doc/rilievo/README.md share/doc/rilievo/LICENSE)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB tests_installed ${prefix}/bin/*_tests ${prefix}/bin/*_fuzz ${prefix}/include/rilievo/*/tests)
if(tests_installed)
  message(FATAL_ERROR "test programs or test folders installed: ${tests_installed}")
endif()

# The inputs, copied beside the run: nothing is read from the source tree.
file(COPY ${SOURCE}/examples/rilievo.gt7 ${SOURCE}/examples/catasto.cts ${SOURCE}/examples/expected_coordinates.csv
     DESTINATION ${tmp}/dati)

# 1. The consumer.
must(WHAT "configure examples/consumer"
     COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/examples/consumer -B ${tmp}/consumer -DCMAKE_PREFIX_PATH=${prefix})
must(WHAT "build examples/consumer" COMMAND ${CMAKE_COMMAND} --build ${tmp}/consumer)
file(MAKE_DIRECTORY ${tmp}/run)
must(WHAT "rilievo_consumer" WORKING_DIRECTORY ${tmp}/run
     COMMAND ${tmp}/consumer/rilievo_consumer ${tmp}/dati/rilievo.gt7 ${tmp}/dati/catasto.cts
             ${tmp}/dati/expected_coordinates.csv risultati)
message("${MUST_OUTPUT}")
foreach(f coordinate.csv esempio.libretto esempio.DAT esempio_pregeo.txt esempio.dxf)
  if(NOT EXISTS ${tmp}/run/risultati/${f})
    message(FATAL_ERROR "the consumer did not write ${f}")
  endif()
endforeach()
if(PYTHON)
  must(WHAT "coordinates of the consumer"
       COMMAND ${PYTHON} ${SOURCE}/examples/check_coordinates.py ${tmp}/dati/expected_coordinates.csv
               ${tmp}/run/risultati/coordinate.csv)
  message("${MUST_OUTPUT}")
endif()

# 2. The installed program moved to another prefix; the source tree hidden
# under an empty folder when the system lets a user namespace mount one.
file(RENAME ${prefix} ${tmp}/altrove)
set(prefix ${tmp}/altrove)
set(rilievo ${prefix}/bin/rilievo)
set(hide)
find_program(UNSHARE unshare)
if(UNSHARE)
  execute_process(COMMAND ${UNSHARE} --user --map-root-user --mount sh -c "mount -t tmpfs none \"$1\"" sh ${SOURCE}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(hide ${UNSHARE} --user --map-root-user --mount sh -c "mount -t tmpfs none \"$0\" && exec \"$@\"" ${SOURCE})
  endif()
endif()
if(hide)
  message("the source tree is hidden from the installed rilievo")
else()
  message("user namespaces not available: the source tree stays visible")
endif()
function(installed what)
  must(WHAT "installed rilievo ${what}" WORKING_DIRECTORY ${tmp}/run COMMAND ${hide} ${rilievo} ${ARGN})
  set(MUST_OUTPUT "${MUST_OUTPUT}" PARENT_SCOPE)
endfunction()

installed(version --version)
if(NOT MUST_OUTPUT STREQUAL "rilievo ${VERSION}\n")
  message(FATAL_ERROR "rilievo --version: '${MUST_OUTPUT}', expected 'rilievo ${VERSION}'")
endif()
installed(import import ${tmp}/dati/rilievo.gt7 -o lavoro.libretto --quiet)
installed(reduce reduce lavoro.libretto --station S1=1000,2000,100 --csv lavoro.csv --quiet)
installed("pregeo write" pregeo write lavoro.libretto ${tmp}/dati/catasto.cts -o lavoro.DAT --report lavoro_pregeo.txt)
installed("book dxf" book dxf lavoro.libretto -o lavoro.dxf)
if(PYTHON)
  must(WHAT "coordinates of the installed rilievo"
       COMMAND ${PYTHON} ${SOURCE}/examples/check_coordinates.py ${tmp}/dati/expected_coordinates.csv ${tmp}/run/lavoro.csv)
endif()
# The report's template comes from the installed prefix: without it the report fails.
file(RENAME ${prefix}/share/rilievo/rpt/cts.qdt ${tmp}/cts.qdt)
execute_process(COMMAND ${hide} ${rilievo} pregeo write lavoro.libretto ${tmp}/dati/catasto.cts -o senza.DAT
                        --report senza_modello.txt
                WORKING_DIRECTORY ${tmp}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR EXISTS ${tmp}/run/senza_modello.txt)
  message(FATAL_ERROR "the report was written without the installed template (${rc}):\n${out}")
endif()
# $RILIEVO_HOME, when set, names the data folder in place of the prefix's.
file(MAKE_DIRECTORY ${tmp}/dati_home/rpt)
file(RENAME ${tmp}/cts.qdt ${tmp}/dati_home/rpt/cts.qdt)
set(ENV{RILIEVO_HOME} ${tmp}/dati_home)
installed("pregeo write, data from RILIEVO_HOME" pregeo write lavoro.libretto ${tmp}/dati/catasto.cts -o casa.DAT
          --report casa_modello.txt)
unset(ENV{RILIEVO_HOME})
if(NOT EXISTS ${tmp}/run/casa_modello.txt)
  message(FATAL_ERROR "no report with the template under RILIEVO_HOME:\n${MUST_OUTPUT}")
endif()
file(RENAME ${tmp}/dati_home/rpt/cts.qdt ${prefix}/share/rilievo/rpt/cts.qdt)

# For each library, a program including every header it installed.
string(REPLACE "," ";" deliverables "${DELIVERABLES}")
if(NOT deliverables)
  message(FATAL_ERROR "no libraries named (-DDELIVERABLES)")
endif()
foreach(lib IN LISTS deliverables)
  file(GLOB_RECURSE headers RELATIVE ${prefix}/include/rilievo/${lib} ${prefix}/include/rilievo/${lib}/*.h)
  if(NOT headers)
    message(FATAL_ERROR "no headers installed for ${lib}")
  endif()
  list(SORT headers)
  set(text "// Every installed header of ${lib}.\n")
  foreach(h IN LISTS headers)
    string(APPEND text "#include <${h}>\n")
  endforeach()
  string(APPEND text "int main() { return 0; }\n")
  file(WRITE ${tmp}/headers/${lib}.cpp "${text}")
endforeach()

# 3. The CMake package: every library as rilievo::NAME, found as a component,
# gives the include folders of all its headers and links what they need.
list(JOIN deliverables " " components)
string(CONCAT text "cmake_minimum_required(VERSION 3.25)\nproject(rilievo_targets LANGUAGES CXX)\n"
         "set(CMAKE_CXX_STANDARD 20)\nfind_package(rilievo ${VERSION} EXACT REQUIRED COMPONENTS ${components})\n"
         "if(NOT rilievo_DATA_DIR OR NOT EXISTS \"\${rilievo_DATA_DIR}/rpt/cts.qdt\")\n"
         "  message(FATAL_ERROR \"rilievo_DATA_DIR: \${rilievo_DATA_DIR}\")\nendif()\n")
foreach(lib IN LISTS deliverables)
  string(APPEND text "add_executable(${lib} ${lib}.cpp)\n"
                     "target_link_libraries(${lib} PRIVATE rilievo::${lib})\n"
                     "target_link_options(${lib} PRIVATE -Wl,--no-as-needed)\n")
endforeach()
file(WRITE ${tmp}/headers/CMakeLists.txt "${text}")
must(WHAT "configure a project of every rilievo:: target"
     COMMAND ${CMAKE_COMMAND} -S ${tmp}/headers -B ${tmp}/targets -DCMAKE_PREFIX_PATH=${prefix})
must(WHAT "build a program for each rilievo:: target" COMMAND ${CMAKE_COMMAND} --build ${tmp}/targets)
foreach(lib IN LISTS deliverables)
  # Found through the RPATH CMake gives the programs of a build tree.
  must(WHAT "the program linked with rilievo::${lib}" COMMAND ${CMAKE_COMMAND} -E env LD_BIND_NOW=1 ${tmp}/targets/${lib})
endforeach()
message("rilievo::NAME: ${deliverables}")

# 4. pkg-config.
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
  missing_tool(pkg-config)
else()
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  must(WHAT "pkg-config" COMMAND ${PKG_CONFIG} --cflags --libs rilievo-zor3dtlc)
  string(STRIP "${MUST_OUTPUT}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  must(WHAT "a program built with pkg-config's flags" WORKING_DIRECTORY ${tmp}
       COMMAND ${CXX} -std=c++20 ${CMAKE_CURRENT_LIST_DIR}/pkgconfig_probe.cpp ${flags} -o ${tmp}/probe)
  set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
  must(WHAT "the pkg-config program" WORKING_DIRECTORY ${tmp} COMMAND ${tmp}/probe ${tmp}/probe.libretto)
  message("${MUST_OUTPUT}")

  # Every library's own pkg-config file, alone: all its headers, all its libraries.
  foreach(lib IN LISTS deliverables)
    must(WHAT "pkg-config rilievo-${lib}" COMMAND ${PKG_CONFIG} --cflags --libs rilievo-${lib})
    string(STRIP "${MUST_OUTPUT}" flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    must(WHAT "the headers of ${lib} with pkg-config's flags" WORKING_DIRECTORY ${tmp}
         COMMAND ${CXX} -std=c++20 ${tmp}/headers/${lib}.cpp ${flags} -Wl,--no-as-needed -o ${tmp}/pc_${lib})
    must(WHAT "the program linked with rilievo-${lib}" WORKING_DIRECTORY ${tmp} COMMAND ${CMAKE_COMMAND} -E env LD_BIND_NOW=1 ${tmp}/pc_${lib})
    message("rilievo-${lib}: headers compiled, libraries linked and loaded")
  endforeach()
endif()

file(REMOVE_RECURSE ${tmp})
