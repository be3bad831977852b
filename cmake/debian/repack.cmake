# SPDX-License-Identifier: MIT
# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS): each
# .deb is packed again by dpkg-deb, which dates the archive members, the
# control archive and its files by SOURCE_DATE_EPOCH. CPack's own DEB writer
# dates them by the packing time, so that two packagings of one build would
# differ in those bytes alone. What is packed (files, their times already
# clamped by clamp_times.cmake, control fields, maintainer scripts) is
# unchanged.
if(NOT CPACK_RILIEVO_SOURCE_DATE_EPOCH)
  message(FATAL_ERROR "repack: no time")
endif()
set(epoch ${CPACK_RILIEVO_SOURCE_DATE_EPOCH})
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${deb} ${tree} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "repack: dpkg-deb -R ${deb} failed (${rc})")
  endif()
  execute_process(COMMAND find ${tree} -exec touch -h -d @${epoch} {} +)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
                          dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "repack: dpkg-deb --build ${deb} failed (${rc})")
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
