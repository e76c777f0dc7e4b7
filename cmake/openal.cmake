# The sound backend. The desktop: OpenAL Soft, built only where it is found; sets
# TESSEL_HAVE_OPENAL for the targets that want real sound. The web: the browser's WebAudio
# through a small backend of our own (tessel_web_backend, with the page's other glue), far less
# script to download than an emulation of OpenAL.
set(TESSEL_HAVE_OPENAL OFF)
if(EMSCRIPTEN)
  tessel_room(tessel_web_backend DIR platform/backends/web USES tessel_platform MAY_USE_SYSTEM)
  target_compile_definitions(tessel_web_backend PUBLIC TESSEL_HAVE_WEB_AUDIO=1)
  set(TESSEL_WEB_AUDIO_JS ${CMAKE_SOURCE_DIR}/src/platform/backends/web/web_audio.js)
  target_link_options(tessel_web_backend INTERFACE "SHELL:--js-library ${TESSEL_WEB_AUDIO_JS}")
  return()
endif()

pkg_check_modules(OPENAL IMPORTED_TARGET openal)
if(NOT OPENAL_FOUND)
  message(STATUS "OpenAL not found (pkg-config openal): the game builds without sound output")
  return()
endif()
tessel_room(tessel_openal DIR platform/backends/openal USES tessel_platform MAY_USE_SYSTEM)
target_compile_definitions(tessel_openal PUBLIC TESSEL_HAVE_OPENAL=1)
target_link_libraries(tessel_openal PRIVATE PkgConfig::OPENAL)
set(TESSEL_HAVE_OPENAL ON)
