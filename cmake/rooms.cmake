# One library per room (a folder of src/). A room's library puts only its own folder on the
# include path, through a tree of links in the build folder, so `#include "hints/..."` is not
# found by a room that does not link the hints. A room sees another only by linking it.
#
#   tessel_room(<target> DIR <folder under src/> [EXCLUDE <subfolder>...]
#               [SKIP <regex>] [USES <target>...] [PRIVATE_USES <target>...] [MAY_USE_SYSTEM])
#
# Sources are every .cpp under DIR (picked up when added, CONFIGURE_DEPENDS), less the EXCLUDEd
# subfolders, which are rooms of their own, and those matching SKIP (built by another target of
# the same room). USES are linked PUBLIC (the room's headers use them),
# PRIVATE_USES privately. Only rooms marked MAY_USE_SYSTEM may include the window, GL, sound
# card or image libraries; every room's includes are checked by tessel_check_includes().

set(TESSEL_ROOMS_INCLUDE ${CMAKE_BINARY_DIR}/rooms)

# Gives <target> the include tree of src/<dir> (less <exclude>): build/rooms/<target>/<dir>/...
function(tessel_room_includes target visibility dir)
  set(tree ${TESSEL_ROOMS_INCLUDE}/${target})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/${dir})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME)
    if(NOT name IN_LIST ARGN)
      file(CREATE_LINK ${entry} ${tree}/${dir}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${visibility} ${tree})
endfunction()

# Every quoted include of the files under src/<dir> must be found through the include path:
# one that climbs out (`..`) or reaches into a folder beside the file would pass by the rooms.
function(tessel_check_includes target dir may_use_system)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(excluded ${ARGN})
    list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/${excluded}/")
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/rooms/checks/${target}.files)
  string(REPLACE ";" "\n" listing "${files}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listing}\n")
  set(stamp ${CMAKE_BINARY_DIR}/rooms/checks/${target}.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES=${list_file} -DROOM=${target} -DMAY_USE_SYSTEM=${may_use_system}
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

function(tessel_room target)
  cmake_parse_arguments(ROOM "MAY_USE_SYSTEM" "DIR;SKIP" "EXCLUDE;USES;PRIVATE_USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${ROOM_DIR}/*.cpp)
  foreach(excluded ${ROOM_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${ROOM_DIR}/${excluded}/")
  endforeach()
  if(ROOM_SKIP)
    list(FILTER sources EXCLUDE REGEX "${ROOM_SKIP}")
  endif()
  add_library(${target} STATIC ${sources})
  tessel_room_includes(${target} PUBLIC ${ROOM_DIR} ${ROOM_EXCLUDE})
  target_link_libraries(${target} PUBLIC ${ROOM_USES} PRIVATE ${ROOM_PRIVATE_USES})
  target_compile_options(${target} PRIVATE ${TESSEL_WARNINGS})
  set(system OFF)
  if(ROOM_MAY_USE_SYSTEM)
    set(system ON)
  endif()
  tessel_check_includes(${target} ${ROOM_DIR} ${system} ${ROOM_EXCLUDE})
endfunction()
