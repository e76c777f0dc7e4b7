# The OpenAL sound backend: built only where OpenAL is found (OpenAL Soft on the desktop,
# Emscripten's built-in OpenAL on the web). Sets TESSEL_HAVE_OPENAL for the targets that want
# real sound.
set(TESSEL_HAVE_OPENAL OFF)
if(NOT EMSCRIPTEN)
  pkg_check_modules(OPENAL IMPORTED_TARGET openal)
  if(NOT OPENAL_FOUND)
    message(STATUS "OpenAL not found (pkg-config openal): the game builds without sound output")
    return()
  endif()
endif()

tessel_room(tessel_openal DIR platform/backends/openal USES tessel_platform MAY_USE_SYSTEM)
target_compile_definitions(tessel_openal PUBLIC TESSEL_HAVE_OPENAL=1)
if(EMSCRIPTEN)
  target_link_options(tessel_openal INTERFACE -lopenal)
else()
  target_link_libraries(tessel_openal PRIVATE PkgConfig::OPENAL)
endif()
set(TESSEL_HAVE_OPENAL ON)
