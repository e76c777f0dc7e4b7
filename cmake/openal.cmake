# The OpenAL sound backend: built only where OpenAL is found (OpenAL Soft on the desktop).
# Sets TESSEL_HAVE_OPENAL for the game targets that want real sound.
set(TESSEL_HAVE_OPENAL OFF)
if(EMSCRIPTEN)
  # Emscripten's built-in OpenAL: linked with -lopenal by the web target.
  file(GLOB TESSEL_OPENAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/openal/*.cpp)
  add_library(tessel_openal STATIC ${TESSEL_OPENAL_SOURCES})
  target_link_libraries(tessel_openal PUBLIC tessel_core)
  target_link_options(tessel_openal INTERFACE -lopenal)
  target_compile_definitions(tessel_openal PUBLIC TESSEL_HAVE_OPENAL=1)
  set(TESSEL_HAVE_OPENAL ON)
  return()
endif()

pkg_check_modules(OPENAL IMPORTED_TARGET openal)
if(NOT OPENAL_FOUND)
  message(STATUS "OpenAL not found (pkg-config openal): the game builds without sound output")
  return()
endif()

file(GLOB TESSEL_OPENAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/openal/*.cpp)
add_library(tessel_openal STATIC ${TESSEL_OPENAL_SOURCES})
target_link_libraries(tessel_openal PUBLIC tessel_core PkgConfig::OPENAL)
target_compile_options(tessel_openal PRIVATE ${TESSEL_WARNINGS})
target_compile_definitions(tessel_openal PUBLIC TESSEL_HAVE_OPENAL=1)
set(TESSEL_HAVE_OPENAL ON)

# The test binary is made later (tests/ is added after cmake/ parts): link the backend into it
# once it exists, so the OpenAL tests there run instead of reporting themselves skipped.
function(tessel_link_openal_tests)
  if(TARGET tessel_tests)
    target_link_libraries(tessel_tests PRIVATE tessel_openal)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessel_link_openal_tests)

# The driver renders sound to a WAV with this backend (--audio-out).
if(TARGET tessel_driver)
  target_link_libraries(tessel_driver PUBLIC tessel_openal)
endif()
