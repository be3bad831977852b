# SPDX-License-Identifier: MIT
# The default build, the one the README installs (`cmake --preset default`,
# folder build/default), brought up to date with what is installed, for the
# install tests of a sanitizer build: they install and package it, as a user
# would, and never the sanitizers' libraries. An existing build/default is
# reused; only what is installed is built.
#   cmake -DSOURCE=<source folder> -P default_build.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

must(WHAT "cmake --preset default" WORKING_DIRECTORY ${SOURCE} COMMAND ${CMAKE_COMMAND} --preset default)
must(WHAT "build of what is installed" WORKING_DIRECTORY ${SOURCE}
     COMMAND ${CMAKE_COMMAND} --build --preset default --target rilievo_installed)
message("build/default: up to date")
