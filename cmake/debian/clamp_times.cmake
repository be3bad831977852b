# SPDX-License-Identifier: MIT
# Run by CPack once everything is installed into its staging folder, before
# packing (CPACK_PRE_BUILD_SCRIPTS): every file's time becomes the commit's,
# so that two builds of one commit pack the same bytes.
if(NOT CPACK_RILIEVO_SOURCE_DATE_EPOCH OR NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "clamp_times: no time or no staging folder")
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @${CPACK_RILIEVO_SOURCE_DATE_EPOCH} {} +
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clamp_times: touch failed (${rc})")
endif()
