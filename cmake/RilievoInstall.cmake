# SPDX-License-Identifier: MIT
# Installing rilievo: the eleven libraries with the host services they need,
# their headers (one folder per library under include/rilievo/), the `rilievo`
# program, the data files under share/rilievo/, a CMake package
# (find_package(rilievo): targets rilievo::NAME), one pkg-config file per
# library (rilievo-NAME), the manual pages and the bash completion, and the
# Debian packages and tarball made by CPack.
#
# Everything installed belongs to one of three components, one Debian package
# each (cmake/RilievoPackage.cmake):
#   librilievo0      the shared libraries and host services (SONAME-versioned)
#                    and the data they read at run time (share/rilievo/: the
#                    report templates), so that a program built on
#                    librilievo-dev runs without the rilievo package
#   librilievo-dev   headers, CMake package, pkg-config files, the .so links
#   rilievo          the program, manual pages, completion, docs
#
# Included before the parts of the tree (it sets where things go and the
# RPATH); rilievo_install() is called once at the end of the top level, when
# every target and every link exists, so that a library or a link added
# anywhere in the tree is installed without touching this file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Libraries go to lib/ whatever the prefix (Debian's multiarch folder is not
# used), so that the data folder's place beside them is one fixed step.
set(CMAKE_INSTALL_LIBDIR lib)
set(RILIEVO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/rilievo)
set(RILIEVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/rilievo)
set(RILIEVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/rilievo)
set(RILIEVO_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The data folder as seen from the folder of the libraries, the same in the
# build tree (lib/ and share/rilievo/ under the build folder) and in every
# prefix: the settings library finds the report templates through it.
file(RELATIVE_PATH RILIEVO_DATA_FROM_LIB /p/${CMAKE_INSTALL_LIBDIR} /p/${RILIEVO_INSTALL_DATADIR})
set(RILIEVO_BUILD_DATADIR ${PROJECT_BINARY_DIR}/${RILIEVO_INSTALL_DATADIR})

# `cmake --install` and cpack install what was built; they never build the
# whole tree (tests included) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Installed libraries find each other in their own folder, the program finds
# them from its own: an installed tree runs from any prefix.
file(RELATIVE_PATH rilievo_bin_to_lib /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LIBDIR})
set(RILIEVO_PROGRAM_RPATH "\$ORIGIN/${rilievo_bin_to_lib}")
set(CMAKE_INSTALL_RPATH "\$ORIGIN")
# Outside the sanitizer and fuzz builds the build tree is linked with the
# installed tree's relative RPATH from the start (its bin/ and lib/ are laid
# out the same): no build folder is written into a binary, not even as the
# padding an install-time rewrite would leave, so that two builds in two
# folders give the same bytes. The test programs in bin/ find the libraries
# through the second entry.
if(NOT RILIEVO_SANITIZE AND NOT RILIEVO_FUZZ)
  set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
  set(CMAKE_INSTALL_RPATH "\$ORIGIN;\$ORIGIN/${rilievo_bin_to_lib}")
endif()

# The library file names carry the project version; while the major version
# is 0 every minor version may change the interface, so the SONAME has both.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(RILIEVO_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
  set(RILIEVO_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()

# The data files the libraries read at run time (folders of the source tree),
# copied into the build tree's data folder on every build.
set(RILIEVO_DATA_DIRS rpt)
function(rilievo_data_files)
  set(copies)
  foreach(dir IN LISTS RILIEVO_DATA_DIRS)
    file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.qdt)
    foreach(f IN LISTS files)
      get_filename_component(n ${f} NAME)
      set(to ${RILIEVO_BUILD_DATADIR}/${dir}/${n})
      add_custom_command(OUTPUT ${to} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${to} DEPENDS ${f} VERBATIM)
      list(APPEND copies ${to})
    endforeach()
    install(FILES ${files} DESTINATION ${RILIEVO_INSTALL_DATADIR}/${dir} COMPONENT librilievo0)
  endforeach()
  add_custom_target(rilievo_data ALL DEPENDS ${copies})
endfunction()

# The targets reached from `roots` through their links: the project's own
# libraries (shared, static or interface), never imported ones.
function(rilievo_link_closure out)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    if(t MATCHES "^::@" OR t MATCHES "\\$<" OR NOT TARGET ${t})
      continue()
    endif()
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      set(t ${alias})
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND todo ${links})
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
      if(links)
        list(APPEND todo ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Only the shared libraries of a list of targets.
function(rilievo_shared_only out)
  set(shared)
  foreach(t IN LISTS ARGN)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND shared ${t})
    endif()
  endforeach()
  set(${out} ${shared} PARENT_SCOPE)
endfunction()

# The headers of one exported library: each of its include folders in the
# source tree (tests excluded) and its generated export header, all into
# include/rilievo/NAME/, which becomes its include folder once installed.
function(rilievo_install_headers lib)
  get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  set(wrapped)
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "\\$<")
      list(APPEND wrapped "${dir}")
      continue()
    endif()
    string(FIND "${dir}/" "${PROJECT_BINARY_DIR}/" in_build)
    if(in_build EQUAL 0)
      if(EXISTS ${dir}/${lib}_export.h)
        install(FILES ${dir}/${lib}_export.h DESTINATION ${RILIEVO_INSTALL_INCLUDEDIR}/${lib}
                COMPONENT librilievo-dev)
      endif()
    else()
      install(DIRECTORY ${dir}/ DESTINATION ${RILIEVO_INSTALL_INCLUDEDIR}/${lib} COMPONENT librilievo-dev
              FILES_MATCHING PATTERN "*.h"
              PATTERN "tests" EXCLUDE PATTERN "data" EXCLUDE)
    endif()
    list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
  endforeach()
  list(APPEND wrapped "$<INSTALL_INTERFACE:${RILIEVO_INSTALL_INCLUDEDIR}/${lib}>")
  set_property(TARGET ${lib} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
endfunction()

# The pkg-config file of one deliverable: its own include folder and library,
# the other deliverables its interface links as Requires, the host services
# its interface links (and theirs) as flags of its own.
function(rilievo_pkgconfig lib deliverables)
  set(requires)
  set(cflags "-I\${includedir}/${lib}")
  set(libs "-L\${libdir} -l${lib}")
  set(seen ${lib})
  get_target_property(todo ${lib} INTERFACE_LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo t)
    if(t MATCHES "^::@" OR t MATCHES "\\$<" OR NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    if(t IN_LIST deliverables)
      list(APPEND requires rilievo-${t})
    elseif(type STREQUAL "SHARED_LIBRARY")
      string(APPEND cflags " -I\${includedir}/${t}")
      string(APPEND libs " -l${t}")
      get_target_property(more ${t} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND todo ${more})
      endif()
    endif()
  endwhile()
  if(RILIEVO_SANITIZE)
    string(APPEND libs " -fsanitize=address,undefined")
  endif()
  list(JOIN requires ", " requires)
  file(RELATIVE_PATH to_prefix /p/${RILIEVO_INSTALL_PKGCONFIGDIR} /p)
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(pc ${PROJECT_BINARY_DIR}/pkgconfig/rilievo-${lib}.pc)
  file(WRITE ${pc}
    "prefix=\${pcfiledir}/${to_prefix}\n"
    "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}\n"
    "includedir=\${prefix}/${RILIEVO_INSTALL_INCLUDEDIR}\n\n"
    "Name: rilievo-${lib}\n"
    "Description: rilievo library ${lib}\n"
    "Version: ${PROJECT_VERSION}\n"
    "Requires: ${requires}\n"
    "Cflags: ${cflags}\n"
    "Libs: ${libs}\n")
  install(FILES ${pc} DESTINATION ${RILIEVO_INSTALL_PKGCONFIGDIR} COMPONENT librilievo-dev)
endfunction()

# The manual pages and the bash completion, made from the built program's
# --help texts (cmake/make_man_pages.cmake, cmake/make_bash_completion.cmake)
# into the build tree's share/, after every build of the program.
function(rilievo_program_docs program)
  find_program(RILIEVO_GZIP gzip)
  set(man ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1)
  set(completion ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/bash-completion/completions/rilievo)
  set(stamp ${PROJECT_BINARY_DIR}/CMakeFiles/rilievo_program_docs.stamp)
  # The program's help, settings aside: a private settings file.
  set(run ${CMAKE_COMMAND} -E env RILIEVO_INI=${PROJECT_BINARY_DIR}/CMakeFiles/rilievo_program_docs.ini
      ASAN_OPTIONS=detect_leaks=0)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${run} ${CMAKE_COMMAND} -DRILIEVO=$<TARGET_FILE:${program}> -DOUT=${man} -DVERSION=${PROJECT_VERSION}
            -DGZIP=${RILIEVO_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/make_man_pages.cmake
    COMMAND ${run} ${CMAKE_COMMAND} -DRILIEVO=$<TARGET_FILE:${program}> -DOUT=${completion}
            -P ${PROJECT_SOURCE_DIR}/cmake/make_bash_completion.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/command_table.cmake ${PROJECT_SOURCE_DIR}/cmake/make_man_pages.cmake
            ${PROJECT_SOURCE_DIR}/cmake/make_bash_completion.cmake
    COMMENT "Pagine di manuale e completamento bash dal testo di --help"
    VERBATIM)
  add_custom_target(rilievo_program_docs ALL DEPENDS ${stamp})
  install(DIRECTORY ${man}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT rilievo)
  install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT rilievo)
endfunction()

# rilievo_install(PROGRAM target DELIVERABLES lib...)
function(rilievo_install)
  cmake_parse_arguments(ARG "" "PROGRAM" "DELIVERABLES" ${ARGN})
  # What the libraries need at run time and may show in their headers: the
  # exported set. What only the program links (host-side libraries of its
  # own) is installed for it to run, and not exported.
  rilievo_link_closure(exported ${ARG_DELIVERABLES})
  rilievo_shared_only(exported ${exported})
  rilievo_link_closure(runtime ${ARG_PROGRAM})
  rilievo_shared_only(runtime ${runtime})
  list(REMOVE_ITEM runtime ${exported})

  foreach(lib IN LISTS exported runtime)
    set_target_properties(${lib} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${RILIEVO_SOVERSION})
    # Every installed library names the C library it runs on, also one that
    # calls nothing of it directly (the linker's --as-needed would drop it),
    # as Debian's shared library policy wants.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      target_link_options(${lib} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
    endif()
  endforeach()
  foreach(lib IN LISTS exported)
    rilievo_install_headers(${lib})
    if(RILIEVO_SANITIZE)
      # Built with the sanitizers: whatever links the installed library needs their run time.
      set_property(TARGET ${lib} APPEND PROPERTY INTERFACE_LINK_OPTIONS
                   "$<INSTALL_INTERFACE:-fsanitize=address,undefined>")
    endif()
  endforeach()
  install(TARGETS ${exported} EXPORT rilievoTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT librilievo0 NAMELINK_COMPONENT librilievo-dev
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT librilievo-dev
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT librilievo0)
  if(runtime)
    # Linked by the program only: no link for the linker, no headers.
    install(TARGETS ${runtime} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT librilievo0 NAMELINK_SKIP)
  endif()
  set_target_properties(${ARG_PROGRAM} PROPERTIES INSTALL_RPATH "${RILIEVO_PROGRAM_RPATH}")
  install(TARGETS ${ARG_PROGRAM} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT rilievo)

  install(EXPORT rilievoTargets NAMESPACE rilievo:: DESTINATION ${RILIEVO_INSTALL_CMAKEDIR}
          COMPONENT librilievo-dev)
  set(RILIEVO_EXPORTED_DELIVERABLES ${ARG_DELIVERABLES})
  set_property(GLOBAL PROPERTY RILIEVO_DELIVERABLES ${ARG_DELIVERABLES})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/rilievoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/rilievoConfig.cmake INSTALL_DESTINATION ${RILIEVO_INSTALL_CMAKEDIR}
    PATH_VARS RILIEVO_INSTALL_DATADIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/rilievoConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cmake/rilievoConfig.cmake ${PROJECT_BINARY_DIR}/cmake/rilievoConfigVersion.cmake
          DESTINATION ${RILIEVO_INSTALL_CMAKEDIR} COMPONENT librilievo-dev)
  foreach(lib IN LISTS ARG_DELIVERABLES)
    rilievo_pkgconfig(${lib} "${ARG_DELIVERABLES}")
  endforeach()

  rilievo_data_files()
  add_dependencies(zor1inif rilievo_data)
  # What `cmake --install` and cpack take, and nothing else:
  #   cmake --build --preset default --target rilievo_installed
  rilievo_program_docs(${ARG_PROGRAM})
  add_custom_target(rilievo_installed)
  add_dependencies(rilievo_installed ${exported} ${runtime} ${ARG_PROGRAM} rilievo_data rilievo_program_docs)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT rilievo)
endfunction()
