# The ready-to-run base folder in the build tree: the programs, the library and the data
# folders they expect beside them (EPH/ for the ephemeris files, later SYS/, DAT/, ...).
set(KES_BASE_DIR ${CMAKE_BINARY_DIR}/kesper CACHE INTERNAL "ready-to-run base folder")
set(KES_SWE_DATA_DIR /usr/share/libswe/ephe CACHE PATH "Debian's Swiss Ephemeris data files")

# The links are made again when the ephemeris folder's list of files changes (a package
# installed or removed); a build with nothing changed runs nothing.
set(kes_ephemeris_stamp ${CMAKE_BINARY_DIR}/ephemeris_links.stamp)
add_custom_command(OUTPUT ${kes_ephemeris_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${KES_SWE_DATA_DIR} -DTARGET=${KES_BASE_DIR}/EPH
          -P ${CMAKE_CURRENT_LIST_DIR}/LinkEphemeris.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${kes_ephemeris_stamp}
  DEPENDS ${KES_SWE_DATA_DIR} ${CMAKE_CURRENT_LIST_DIR}/LinkEphemeris.cmake
  COMMENT "Linking the ephemeris files into ${KES_BASE_DIR}/EPH"
  VERBATIM)
add_custom_target(base_folder ALL DEPENDS ${kes_ephemeris_stamp})

# Deliverables (programs and numeron) are built straight into the base folder, each with
# the version marker of FileVersion.cmake.
function(kes_deliverable target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KES_BASE_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${KES_BASE_DIR})
  add_dependencies(${target} base_folder)
  kes_embed_file_version(${target})
endfunction()
