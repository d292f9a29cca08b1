# The Windows programs' resources: the icon (drawn from packaging/aerosend.svg)
# and a version block naming the program.
#
# aero_windows_resources(<target> <description>)
function(aero_windows_resources target description)
  set(ico ${CMAKE_BINARY_DIR}/windows/aerosend.ico)
  if(NOT TARGET aero_windows_icon)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(pngs)
    foreach(size 16 24 32 48 64 256)
      set(png ${CMAKE_BINARY_DIR}/windows/aerosend-${size}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
          ${CMAKE_SOURCE_DIR}/packaging/aerosend.svg
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/aerosend.svg VERBATIM)
      list(APPEND pngs ${png})
    endforeach()
    add_custom_command(OUTPUT ${ico}
      COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/packaging/windows/make-ico.py ${ico} ${pngs}
      DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/packaging/windows/make-ico.py VERBATIM)
    add_custom_target(aero_windows_icon DEPENDS ${ico})
  endif()
  set(AERO_ICO ${ico})
  set(AERO_RC_NAME ${target})
  set(AERO_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/aerosend.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} aero_windows_icon)
endfunction()
