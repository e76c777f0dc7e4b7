# The web build (Emscripten): `cmake --preset web`, or scripts/web.sh. Nothing here runs in the
# desktop build.
if(NOT EMSCRIPTEN)
  return()
endif()

# Header-only libraries come through a folder that holds only them: all of /usr/include would
# shadow Emscripten's own libc headers.
set(TESSEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${TESSEL_WEB_INCLUDE})
foreach(lib nlohmann glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The web build needs /usr/include/${lib} (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${TESSEL_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
target_include_directories(tessel_core SYSTEM PUBLIC ${TESSEL_WEB_INCLUDE})

# Bad data is reported through exceptions that the game catches; Emscripten only catches them
# when asked to.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")
