# SPDX-License-Identifier: MIT
# rilievo road volumes: the hand-computed four sections (see the volume tests
# of the road library: cut 98.35, fill 438.3), the box case, refusals.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)

file(WRITE ${OUT}/sez.txt "# four sections 10 m wide\nSEZ S1 0\n-5 1\n5 1\nSEZ S2 20\n-5 2\n5 2\nSEZ S3 40\n-5 -1\n5 -1\nSEZ S4 52\n-5 -1\n5 1\n")
run(0 "\"cut\":98.35,\"fill\":438.3}" road volumes --sections ${OUT}/sez.txt --json -o ${OUT}/volstra.txt)
expect_in("${RUN_STDOUT}"
  "{\"name\":\"S1\",\"station\":0,\"cut\":0,\"fill\":0}"
  "{\"name\":\"S3\",\"station\":40,\"cut\":33.35,\"fill\":133.3}"
  "{\"name\":\"S4\",\"station\":52,\"cut\":65,\"fill\":5}")
file(READ ${OUT}/volstra.txt report)
expect_in("${report}" "   pp.      0.000      0.000" "13.33" "133.300" "    TOTALI")
run(0 "stampa in ${OUT}/volstra.txt" road volumes --sections ${OUT}/sez.txt -o ${OUT}/volstra.txt)

# The box: bottoms 0.5 deep (3 + 3 m, then 4 + 4 m) and 0.3 deep (2 m), grade 200 → 201 over 10 m.
file(WRITE ${OUT}/cass.txt "ASSE 0 200\nASSE 10 201\n"
  "SEZ A 0\nPRG -6 100\nPRG 6 100\nCAS -4 100\nCAS -4 99.5\nCAS -1 99.5\nCAS -1 99.7\nCAS 1 99.7\nCAS 1 99.5\nCAS 4 99.5\nCAS 4 100\n"
  "SEZ B 10\nPRG -6 100\nPRG 6 100\nCAS -5 100\nCAS -5 99.5\nCAS -1 99.5\nCAS -1 99.7\nCAS 1 99.7\nCAS 1 99.5\nCAS 5 99.5\nCAS 5 100\n")
run(0 "{\"surface\":90.45,\"volume\":41}" road volumes --sections ${OUT}/cass.txt --box --json -o ${OUT}/cass_report.txt)

file(WRITE ${OUT}/bad.txt "SEZ S1 0\n-5 x\n")
run(1 "riga 2" road volumes --sections ${OUT}/bad.txt -o ${OUT}/bad_report.txt)
if(EXISTS ${OUT}/bad_report.txt)
  message(SEND_ERROR "a refused sections file wrote a report")
endif()
run(1 "impossibile" road volumes --sections ${OUT}/missing.txt)
run(2 "--sections" road volumes)
run(2 "sconosciuto" road nothing)
run(0 "--sections FILE" road volumes --help)
