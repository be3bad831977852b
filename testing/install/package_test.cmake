# The Debian package and the tarball made by CPack from the build:
#  - the package's name, version, file list and declared dependencies (each
#    one installed on this system), lintian without errors when installed;
#  - unpacked (dpkg -x) and installed by dpkg into a throw-away root
#    (dpkg --root -i), its rilievo prints the project's version; the
#    tarball's the same.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DCPACK=<cpack> -DVERSION=<project version>
#         -P package_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  missing_tool("dpkg-deb, dpkg-shlibdeps (dpkg-dev)")
  return()
endif()
scratch_folder(tmp package)
unset(ENV{RILIEVO_HOME})

# Without -G: the generators of the configuration, DEB and TGZ.
must(WHAT "cpack" COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${tmp}/pkg)
file(GLOB deb ${tmp}/pkg/*.deb)
file(GLOB tgz ${tmp}/pkg/*.tar.gz)
list(LENGTH deb n)
if(NOT n EQUAL 1 OR NOT tgz)
  message(FATAL_ERROR "cpack made '${deb}' and '${tgz}'")
endif()

# The control fields.
must(WHAT "dpkg-deb -f" COMMAND ${DPKG_DEB} -f ${deb} Package Version Depends)
set(fields "${MUST_OUTPUT}")
if(NOT fields MATCHES "Package: rilievo\n" OR NOT fields MATCHES "Version: ${VERSION}\n")
  message(FATAL_ERROR "package name or version:\n${fields}")
endif()
if(NOT fields MATCHES "Depends: ([^\n]*)")
  message(FATAL_ERROR "no runtime dependencies declared:\n${fields}")
endif()
set(depends "${CMAKE_MATCH_1}")
foreach(needed libc6 libstdc\\+\\+6)
  if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
    message(FATAL_ERROR "${needed} missing from Depends: ${depends}")
  endif()
endforeach()
# Each dependency (first of any alternatives) is a package installed here, at a version that satisfies it.
string(REPLACE ", " ";" deps "${depends}")
foreach(d IN LISTS deps)
  string(REGEX REPLACE " *\\|.*" "" d "${d}")
  if(NOT d MATCHES "^([^ ]+)( \\(([<>=]+) ([^)]+)\\))?$")
    message(FATAL_ERROR "dependency not understood: ${d}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(op "${CMAKE_MATCH_3}")
  set(want "${CMAKE_MATCH_4}")
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${name} RESULT_VARIABLE rc OUTPUT_VARIABLE have ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dependency ${name} is not an installed package")
  endif()
  if(op)
    execute_process(COMMAND dpkg --compare-versions "${have}" "${op}" "${want}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dependency ${d}: installed ${have}")
    endif()
  endif()
endforeach()
message("Depends: ${depends}")

# The file list, relative to the package's install prefix (`usr`, as Debian packages install).
set(prefix usr)
must(WHAT "dpkg-deb -c" COMMAND ${DPKG_DEB} -c ${deb})
set(files "${MUST_OUTPUT}")
foreach(f bin/rilievo lib/libzor3dtlc.so.${VERSION} lib/liblum1core.so lib/libzor0util.so.${VERSION}
          lib/cmake/rilievo/rilievoConfig.cmake lib/cmake/rilievo/rilievoTargets.cmake
          lib/pkgconfig/rilievo-zor3dtlc.pc include/rilievo/zor5uflc/FConvFile.h
          share/rilievo/rpt/cts.qdt share/doc/rilievo/copyright share/doc/rilievo/changelog.gz)
  set(f ${prefix}/${f})
  string(REPLACE "+" "\\+" re "${f}")
  string(REPLACE "." "\\." re "${re}")
  if(NOT files MATCHES " \\./${re}( |\n)")
    message(FATAL_ERROR "${f} is not in the package:\n${files}")
  endif()
endforeach()
if(files MATCHES "_tests\n|_fuzz\n|/tests/|_bench\n|/build/")
  message(FATAL_ERROR "tests, fuzz targets or build files in the package:\n${files}")
endif()

# Unpacked into a throw-away root.
must(WHAT "dpkg -x" COMMAND dpkg -x ${deb} ${tmp}/unpacked)
must(WHAT "rilievo --version from the package" COMMAND ${tmp}/unpacked/${prefix}/bin/rilievo --version)
if(NOT MUST_OUTPUT STREQUAL "rilievo ${VERSION}\n")
  message(FATAL_ERROR "rilievo --version from the package: '${MUST_OUTPUT}'")
endif()

# Installed by dpkg into a throw-away root, whose empty database lacks the
# dependencies (checked above against this system's packages): forced.
set(root ${tmp}/root)
file(MAKE_DIRECTORY ${root}/var/lib/dpkg/info ${root}/var/lib/dpkg/updates ${root}/var/lib/dpkg/triggers)
file(WRITE ${root}/var/lib/dpkg/status "")
must(WHAT "dpkg --root -i" COMMAND dpkg --root=${root} --force-depends --force-not-root --force-script-chrootless
                                   -i ${deb})
must(WHAT "dpkg --root -L" COMMAND dpkg --root=${root} -L rilievo)
if(NOT MUST_OUTPUT MATCHES "/${prefix}/bin/rilievo\n")
  message(FATAL_ERROR "dpkg does not list bin/rilievo as installed:\n${MUST_OUTPUT}")
endif()
must(WHAT "rilievo --version installed by dpkg" COMMAND ${root}/${prefix}/bin/rilievo --version)
if(NOT MUST_OUTPUT STREQUAL "rilievo ${VERSION}\n")
  message(FATAL_ERROR "rilievo --version installed by dpkg: '${MUST_OUTPUT}'")
endif()

# The tarball, unpacked the same way.
file(MAKE_DIRECTORY ${tmp}/tgz)
must(WHAT "tar" WORKING_DIRECTORY ${tmp}/tgz COMMAND ${CMAKE_COMMAND} -E tar xzf ${tgz})
file(GLOB_RECURSE programs ${tmp}/tgz/*/bin/rilievo)
if(NOT programs)
  message(FATAL_ERROR "no bin/rilievo in ${tgz}")
endif()
must(WHAT "rilievo --version from the tarball" COMMAND ${programs} --version)
if(NOT MUST_OUTPUT STREQUAL "rilievo ${VERSION}\n")
  message(FATAL_ERROR "rilievo --version from the tarball: '${MUST_OUTPUT}'")
endif()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  missing_tool(lintian)
else()
  execute_process(COMMAND ${LINTIAN} --fail-on error ${deb} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian reports errors (${rc})")
  endif()
endif()

file(REMOVE_RECURSE ${tmp})
