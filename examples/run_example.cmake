# SPDX-License-Identifier: MIT
# Runs the main job on the example survey: imports the GTS-7 file into a new
# field book, reduces it, writes the coordinate list, the PREGEO file and the
# drawing, triangulates the coordinate list with contours and computes its
# volume against a plane, then fits the GPS observations of a few points to
# the reduced coordinates and gives the GPS-only points local coordinates,
# each step fed by the file the last one wrote; with CHECK set, also compares
# the coordinates with the expected ones, and the model, the volume and the
# GPS fit with independent computations.
#   cmake -DRILIEVO=<program> -DSRC=<examples folder> -DOUT=<output folder>
#         [-DPYTHON=<python3> -DORACLE_PYTHON=<system python3> -DCHECK=ON] -P run_example.cmake
file(MAKE_DIRECTORY ${OUT})
file(REMOVE ${OUT}/esempio.libretto ${OUT}/coordinate.csv ${OUT}/esempio.DAT ${OUT}/esempio_pregeo.txt
            ${OUT}/esempio.dxf ${OUT}/esempio.svg ${OUT}/profilo_strada.dxf ${OUT}/profilo_strada.svg
            ${OUT}/terreno.off ${OUT}/terreno.dxf ${OUT}/terreno.json ${OUT}/terreno_vertici.csv
            ${OUT}/volume.json ${OUT}/esempio.gps ${OUT}/gps_locali.csv)
# A settings file of its own, so the user's reduction settings do not apply.
file(WRITE ${OUT}/rilievo.ini "")
set(ENV{RILIEVO_INI} ${OUT}/rilievo.ini)

execute_process(COMMAND ${RILIEVO} import ${SRC}/rilievo.gt7 -o ${OUT}/esempio.libretto
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo import non riuscito (${rc})")
endif()
execute_process(COMMAND ${RILIEVO} reduce ${OUT}/esempio.libretto --station S1=1000,2000,100
                        --csv ${OUT}/coordinate.csv
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo reduce non riuscito (${rc})")
endif()
execute_process(COMMAND ${RILIEVO} pregeo write ${OUT}/esempio.libretto ${SRC}/catasto.cts
                        -o ${OUT}/esempio.DAT --report ${OUT}/esempio_pregeo.txt
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo pregeo write non riuscito (${rc})")
endif()
# The survey drawn: points, labels and stations as DXF, and its picture as SVG.
execute_process(COMMAND ${RILIEVO} book dxf ${OUT}/esempio.libretto -o ${OUT}/esempio.dxf --svg ${OUT}/esempio.svg
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo book dxf non riuscito (${rc})")
endif()
# The terrain model of the reduced points, straight from the coordinate list,
# with contours every metre; then its volume against the plane at 100 m.
# Each vertex keeps the name and code of its point (terreno_vertici.csv).
execute_process(COMMAND ${RILIEVO} tin ${OUT}/coordinate.csv --contours 1 --labels --off ${OUT}/terreno.off
                        -o ${OUT}/terreno.dxf --vertices ${OUT}/terreno_vertici.csv --json
                OUTPUT_FILE ${OUT}/terreno.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo tin non riuscito (${rc})")
endif()
execute_process(COMMAND ${RILIEVO} volume ${OUT}/terreno.off --plane 100 --json
                OUTPUT_FILE ${OUT}/volume.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo volume non riuscito (${rc})")
endif()
# GPS observations of five surveyed points and three new ones into a GPS
# book; the roto-translation and the height fit on the points the reduction
# computed, applied to every GPS point.
execute_process(COMMAND ${RILIEVO} gps import ${SRC}/gps_rilievo.csv -o ${OUT}/esempio.gps
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo gps import non riuscito (${rc})")
endif()
execute_process(COMMAND ${RILIEVO} gps fit ${OUT}/esempio.gps --common ${OUT}/coordinate.csv --heights --apply
                        --csv ${OUT}/gps_locali.csv
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo gps fit non riuscito (${rc})")
endif()
# The example road's longitudinal profile sheet with its vertical-curve table.
execute_process(COMMAND ${RILIEVO} road sheet ${SRC}/strada.prf -o ${OUT}/profilo_strada.dxf
                        --svg ${OUT}/profilo_strada.svg --tables --radii --comments
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rilievo road sheet non riuscito (${rc})")
endif()
if(CHECK)
  execute_process(COMMAND ${PYTHON} ${SRC}/check_coordinates.py ${SRC}/expected_coordinates.csv
                          ${OUT}/coordinate.csv
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "le coordinate non corrispondono a quelle attese")
  endif()
  # The independent checks use Debian's Python modules (they load under
  # the system Python, ORACLE_PYTHON); each is skipped without them, except
  # under CI, which installs them.
  set(oracle ${PYTHON})
  if(ORACLE_PYTHON AND EXISTS ${ORACLE_PYTHON})
    set(oracle ${ORACLE_PYTHON})
  endif()
  function(oracle_check modules what failure)
    execute_process(COMMAND ${oracle} -c "import ${modules}" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing EQUAL 0)
      execute_process(COMMAND ${oracle} ${ARGN} RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${failure}")
      endif()
    elseif("$ENV{CI}" STREQUAL "true")
      message(FATAL_ERROR "mancano i moduli Python ${modules}: il controllo ${what} non si può fare")
    else()
      message("mancano i moduli Python ${modules}: controllo ${what} saltato")
    endif()
  endfunction()
  # Model and volume against scipy.
  oracle_check(scipy "del modello del terreno" "modello del terreno o volumi diversi dal calcolo indipendente"
               ${SRC}/check_terrain.py ${OUT}/coordinate.csv ${OUT}/terreno.json ${OUT}/volume.json 100)
  # The GPS fit against numpy and PROJ.
  oracle_check("numpy, pyproj" "dell'adattamento GPS"
               "coordinate locali dei punti GPS diverse dal calcolo indipendente"
               ${SRC}/check_gps.py ${SRC}/gps_rilievo.csv ${OUT}/coordinate.csv ${OUT}/gps_locali.csv)
endif()
message("\nRisultati del rilievo di esempio:\n"
        "  libretto delle misure:   ${OUT}/esempio.libretto\n"
        "  elenco delle coordinate: ${OUT}/coordinate.csv\n"
        "  coordinate attese:       ${SRC}/expected_coordinates.csv\n"
        "  file PREGEO:             ${OUT}/esempio.DAT\n"
        "  stampa del file PREGEO:  ${OUT}/esempio_pregeo.txt\n"
        "  disegno del rilievo:     ${OUT}/esempio.dxf\n"
        "  immagine del disegno:    ${OUT}/esempio.svg\n"
        "  modello del terreno:     ${OUT}/terreno.off (curve di livello in ${OUT}/terreno.dxf,\n"
        "                           vertici coi nomi dei punti in ${OUT}/terreno_vertici.csv)\n"
        "  volumi sul piano a 100 m: ${OUT}/volume.json\n"
        "  libretto GPS:            ${OUT}/esempio.gps (coordinate locali in ${OUT}/gps_locali.csv)\n"
        "  profilo della strada:    ${OUT}/profilo_strada.dxf, ${OUT}/profilo_strada.svg")
