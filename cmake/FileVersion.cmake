# Version markers embedded in our binaries, read back by GetFileVersion (core/store/
# file_version.h): the program's version from project(VERSION) as four numbers, and the
# product version, which is the three-letter variant code. The updater reads the version of
# another binary and takes the last three characters of version + product version as the
# variant code.
set(KES_VARIANT_CODE "std" CACHE STRING "three-letter variant code stored in our binaries")

set(kes_tweak "${PROJECT_VERSION_TWEAK}")
if(NOT kes_tweak)
  set(kes_tweak 0)
endif()
set(KES_FILE_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${kes_tweak}")

# kes_embed_file_version(<target> [VARIANT <code>])
function(kes_embed_file_version target)
  cmake_parse_arguments(ARG "" "VARIANT" "" ${ARGN})
  if(NOT ARG_VARIANT)
    set(ARG_VARIANT ${KES_VARIANT_CODE})
  endif()
  if(NOT ARG_VARIANT MATCHES "^[A-Za-z][A-Za-z][A-Za-z]$")
    message(FATAL_ERROR "The variant code of ${target} must be three letters, not '${ARG_VARIANT}'")
  endif()
  set(KES_VERSION_MARKER
      "@@KS-FILEVERSION=${KES_FILE_VERSION}@@@@KS-PRODUCTVERSION=${ARG_VARIANT}@@")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_file_version.c)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/file_version.c.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
