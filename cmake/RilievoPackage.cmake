# The Debian package and the tarball of an installed rilievo:
#   cpack -G DEB   -> rilievo_VERSION_ARCH.deb (the libraries, headers, CMake and
#                     pkg-config files, the program and its data)
#   cpack -G TGZ   -> rilievo-VERSION-Linux.tar.gz
# Run from the build folder. The runtime dependencies come from
# dpkg-shlibdeps (dpkg-dev) on the files packaged.

# Debian's documentation files: the licence as "copyright", and a changelog.
string(TIMESTAMP rilievo_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${PROJECT_BINARY_DIR}/package/changelog
  "rilievo (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${PROJECT_VERSION}.\n\n"
  " -- rilievo developers <rilievo@example.org>  ${rilievo_changelog_date}\n")
file(ARCHIVE_CREATE OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
  PATHS ${PROJECT_BINARY_DIR}/package/changelog FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME rilievo)
set(CPACK_PACKAGE_VENDOR "rilievo developers")
set(CPACK_PACKAGE_CONTACT "rilievo developers <rilievo@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survey data core: field book, instrument import, PREGEO, DXF")
set(CPACK_PACKAGE_DESCRIPTION
  "rilievo is the computational and data core of a land-surveying and
civil-engineering suite for Italian professional surveyors: the field
book of total-station measurements, the import of instrument files, the
cadastral PREGEO survey file, GPS transformations, terrain models,
contours, earthwork and road volumes, and a CAD drawing core reading and
writing DXF.

This package holds the eleven shared libraries with the host services
they link, their headers, a CMake package and pkg-config files, the
rilievo command-line program and its report templates.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.cache/")

set(CPACK_DEBIAN_PACKAGE_NAME rilievo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The dynamic linker's cache is refreshed through dpkg's trigger.
file(WRITE ${PROJECT_BINARY_DIR}/package/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/package/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# gzip: a quick package to build (xz takes minutes on the sanitizer build's libraries).
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

include(CPack)
