# SPDX-License-Identifier: MIT
# rilievo road sections on a planar model (z = 100 + 0.1·x): a road north
# along x = 0 with its grade 1 m over the ground at the axis, template ±3.5 m
# with 1.5 slopes; then the volumes of its sections.
#
# The volumes by hand. Each section's formation: toes at -3.5 - 40.5/17 and
# 3.5 + 19.5/23 (difference 0), edges at ∓3.5 (differences 1.35 and 0.65),
# the axis at 0 (difference 1): 8.8836 m² exactly, 888.36 m³ over 100 m. The
# report rounds offsets and differences to the centimetre and each trapezium
# to the mm² (-5.88, 4.35): 1.607 + 4.113 + 2.887 + 0.276 = 8.883 m² (the
# third, 1.65 × 3.5 / 2, is 2.8874999… in binary and rounds down), each 20 m
# pair round3(20 × 8.883) = 177.66 m³, five pairs 888.3 m³: 0.06 m³ under
# the exact figure, the rounding the report's rules make.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

set(off "OFF\n441 800 0\n")
foreach(j RANGE 0 20)
  foreach(i RANGE 0 20)
    math(EXPR x "-100 + 10 * ${i}")
    math(EXPR y "-50 + 10 * ${j}")
    math(EXPR z10 "1000 + ${x}")
    math(EXPR zi "${z10} / 10")
    math(EXPR zd "${z10} % 10")
    string(APPEND off "${x} ${y} ${zi}.${zd}\n")
  endforeach()
endforeach()
foreach(j RANGE 0 19)
  foreach(i RANGE 0 19)
    math(EXPR a "${j} * 21 + ${i}")
    math(EXPR b "${a} + 1")
    math(EXPR c "${a} + 22")
    math(EXPR d "${a} + 21")
    string(APPEND off "3 ${a} ${b} ${c}\n3 ${a} ${c} ${d}\n")
  endforeach()
endforeach()
file(WRITE ${OUT}/piano.off "${off}")
set(road "RILIEVO-PROFILI 1\nPRF 1 1 ROAD\nV 1 0 0 100 0 A\nV 1 0 100 100 100 B\nPRG 1\nPV 51 0 101 -\nPV 51 100 101 -\nFINE\n")
file(WRITE ${OUT}/road.prf "${road}")
file(WRITE ${OUT}/el.txt "RILIEVO-ELEMENTI 1\nSAGOMA T7\nCORSIE -3.5 3.5\nSCARPE 1.5 1.5 1.5 1.5\n")

run(0 "con sagoma: 6" road sections ${OUT}/road.prf --tin ${OUT}/piano.off --interval 20 --elements ${OUT}/el.txt --template T7)
file(READ ${OUT}/road.prf saved)
expect_in("${saved}" "S1-ROAD" "S6-ROAD" "SAG T7")
run(0 "\"cut\":0,\"fill\":177.66}" road volumes ${OUT}/road.prf --json -o ${OUT}/volstra.txt)
expect_in("${RUN_STDOUT}" "\"cut\":0,\"fill\":888.3}")

# A template with a road-bed box 0.5 m deep under its 7 m core: every section
# gets the box, so the box report of the road has 7 m × 100 m of bottom and
# 3.5 m² × 100 m of box; the plan drawing has the six sections' traces.
file(WRITE ${OUT}/road3.prf "${road}")
file(WRITE ${OUT}/el_box.txt "RILIEVO-ELEMENTI 1\nSAGOMA T7\nCORSIE -3.5 3.5\nSCARPE 1.5 1.5 1.5 1.5\nCASSONETTO 0.5\n")
run(0 "con sagoma: 6" road sections ${OUT}/road3.prf --tin ${OUT}/piano.off --interval 20 --elements ${OUT}/el_box.txt
    --template T7 --dxf ${OUT}/sezioni.dxf)
file(READ ${OUT}/road3.prf saved3)
expect_in("${saved3}" "PRG 2")
run(0 "{\"surface\":700,\"volume\":350}" road volumes ${OUT}/road3.prf --box --json -o ${OUT}/cass3.txt)
file(READ ${OUT}/sezioni.dxf dxf)
expect_in("${dxf}" "STRA_SEZIONI" "S6-ROAD" "STRA_ASSE")

# An interval that cannot advance is a usage error and leaves the road as it was.
run(2 "0.006" road sections ${OUT}/road.prf --tin ${OUT}/piano.off --interval 0.006)
file(READ ${OUT}/road.prf again)
if(NOT again STREQUAL saved)
  message(SEND_ERROR "a refused run changed the road")
endif()
# An unknown template: nothing made, nothing changed.
run(1 "non fatte" road sections ${OUT}/road.prf --tin ${OUT}/piano.off --interval 20 --elements ${OUT}/el.txt --template NONE)
file(READ ${OUT}/road.prf again)
if(NOT again STREQUAL saved)
  message(SEND_ERROR "an unknown template changed the road")
endif()
# Plain sections every 25 m within 10..60: 25 and 50.
file(WRITE ${OUT}/road2.prf "${road}")
run(0 "sezioni: 2" road sections ${OUT}/road2.prf --tin ${OUT}/piano.off --interval 25 --range 10,60)
run(1 "impossibile aprire" road volumes ${OUT}/absent.prf)
file(WRITE ${OUT}/missing_sections.prf "${road}")
run(1 "non ha sezioni" road volumes ${OUT}/missing_sections.prf -o ${OUT}/none.txt)
run(1 "rilievo road sections" road sections ${OUT}/road2.prf --tin ${OUT}/el.txt --interval 20)
run(2 "--tin" road sections ${OUT}/road2.prf --interval 20)
