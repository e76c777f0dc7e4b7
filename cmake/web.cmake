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
target_include_directories(tessel_platform SYSTEM PUBLIC ${TESSEL_WEB_INCLUDE})

# Bad data is reported through exceptions that the game catches; Emscripten only catches them
# when asked to.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")

# The site: build/web/site holds the page, the manifest, the service worker, the icons and the
# game (tessel.js, tessel.wasm, tessel.data). Needs the window front end of window.cmake.
set(TESSEL_WEB_SITE ${CMAKE_BINARY_DIR}/site)

function(tessel_add_web_site)
  if(NOT TARGET tessel_window)
    message(WARNING "The window front end is missing: no web site is built")
    return()
  endif()
  set(web_backend ${CMAKE_SOURCE_DIR}/src/platform/backends/web)
  set(pre_js ${web_backend}/persistent_folder.js ${web_backend}/touch_input.js ${web_backend}/audio_unlock.js)
  tessel_room(tessel_web_backend DIR platform/backends/web USES tessel_platform MAY_USE_SYSTEM)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

  add_executable(tessel_web ${web_sources})
  tessel_room_includes(tessel_web PRIVATE app/web)
  tessel_check_includes(tessel_web app/web ON)
  target_link_libraries(tessel_web PRIVATE tessel_window tessel_web_backend)
  target_compile_options(tessel_web PRIVATE ${TESSEL_WARNINGS})
  set_target_properties(tessel_web PROPERTIES OUTPUT_NAME tessel RUNTIME_OUTPUT_DIRECTORY ${TESSEL_WEB_SITE})
  set(link_options
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=[_main,_tessel_describe_for_tests]" "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString]"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  if(EXISTS ${TESSEL_FONT_FILE})
    list(APPEND link_options "SHELL:--preload-file ${TESSEL_FONT_FILE}@/assets/Fonts/DejaVuSans.ttf")
    list(APPEND packed_assets ${TESSEL_FONT_FILE})
  endif()
  foreach(script ${pre_js})
    list(APPEND link_options "SHELL:--pre-js ${script}")
  endforeach()
  target_link_options(tessel_web PRIVATE ${link_options})
  string(REPLACE ";" "\;" link_depends "${pre_js};${packed_assets}")
  set_property(TARGET tessel_web APPEND PROPERTY LINK_DEPENDS "${link_depends}")

  # The page's own files; the service worker is stamped with the build it caches.
  set(page_files index.html manifest.webmanifest)
  set(page_outputs "")
  foreach(file ${page_files})
    add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${file} ${TESSEL_WEB_SITE}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${file} VERBATIM)
    list(APPEND page_outputs ${TESSEL_WEB_SITE}/${file})
  endforeach()
  find_program(TESSEL_NODE node REQUIRED)
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/icon.svg ${TESSEL_WEB_SITE}/icon-192.png ${TESSEL_WEB_SITE}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSEL_WEB_SITE}
    COMMAND ${TESSEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs ${TESSEL_WEB_SITE}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs VERBATIM)
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${TESSEL_WEB_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
            -P ${CMAKE_SOURCE_DIR}/web/tools/stamp_service_worker.cmake
    DEPENDS tessel_web $<TARGET_FILE:tessel_web> ${page_outputs} ${CMAKE_SOURCE_DIR}/web/sw.js
            ${CMAKE_SOURCE_DIR}/web/tools/stamp_service_worker.cmake
    VERBATIM)
  add_custom_target(tessel_web_site ALL
    DEPENDS ${page_outputs} ${TESSEL_WEB_SITE}/icon-192.png ${TESSEL_WEB_SITE}/sw.js)
endfunction()
tessel_add_web_site()
