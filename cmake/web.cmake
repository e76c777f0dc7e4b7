# The web build (Emscripten): `cmake --preset web`, or scripts/web.sh. Nothing here runs in the
# desktop build.
if(NOT EMSCRIPTEN)
  return()
endif()

# Header-only libraries come through a folder that holds only them: all of /usr/include would
# shadow Emscripten's own libc headers.
set(TESSEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${TESSEL_WEB_INCLUDE})
foreach(lib glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The web build needs /usr/include/${lib} (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${TESSEL_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
target_include_directories(tessel_platform SYSTEM PUBLIC ${TESSEL_WEB_INCLUDE})

# Bad data is reported through exceptions that the game catches. WebAssembly's own exceptions
# cost far less code than Emscripten's JavaScript ones, and every browser that runs WebGL games
# on a phone today has them.
string(APPEND CMAKE_CXX_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fwasm-exceptions")

# libc++'s next std::function: per callable one small table of copy and destroy instead of a
# vtable of them: about 9 KB less code. The whole program is compiled here and nothing of
# the prebuilt libc++ takes or gives a std::function, so the two layouts never meet.
string(APPEND CMAKE_CXX_FLAGS " -D_LIBCPP_ABI_OPTIMIZED_FUNCTION")

# Tuned for the download: a phone on a real network waits for every byte, and the game needs
# little speed. Whole-program optimisation lets the linker drop what the web never calls.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz -flto")

# Except where the game spends its time: the pictures are painted pixel by pixel and the sounds
# made sample by sample, several times faster for a little more code. emcc adds
# -fno-inline-functions to every compile once -Oz is given, and a later -O2 leaves it in force:
# -finline-functions has to come back with it.
function(tessel_web_for_speed target)
  set(sources "")
  foreach(pattern IN LISTS ARGN)
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${pattern})
    list(APPEND sources ${matched})
  endforeach()
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-O2;-finline-functions")
endfunction()
tessel_web_for_speed(tessel_scenes scenes/look/*.cpp)
tessel_web_for_speed(tessel_audio audio/synthesis/*.cpp)

# The site: build/web/site holds the page, the manifest, the service worker, the icons and the
# game (tessel.js, tessel.wasm.lzma, tessel.data.lzma, and tessel_unpack.js that decodes them).
# Needs the window front end of window.cmake.
set(TESSEL_WEB_SITE ${CMAKE_BINARY_DIR}/site)

function(tessel_add_web_site)
  if(NOT TARGET tessel_window)
    message(WARNING "The window front end is missing: no web site is built")
    return()
  endif()
  set(web_backend ${CMAKE_SOURCE_DIR}/src/platform/backends/web)
  set(pre_js ${web_backend}/file_store.js ${web_backend}/persistent_folder.js ${web_backend}/pointer_input.js ${web_backend}/audio_unlock.js
             ${web_backend}/page_visibility.js)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  file(GLOB packed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json
       "${CMAKE_SOURCE_DIR}/assets/Localization Data/*.json")
  file(GLOB levels CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Levels/*.json)

  # The levels go as one file: one entry in the download's table instead of hundreds, and no
  # whitespace between their JSON tokens.
  set(levels_pack ${CMAKE_BINARY_DIR}/web_assets/Levels.json.pack)
  find_program(TESSEL_NODE node REQUIRED)
  add_custom_command(OUTPUT ${levels_pack}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web_assets
    COMMAND ${TESSEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/pack_levels.mjs ${CMAKE_SOURCE_DIR}/assets/Levels ${levels_pack}
    DEPENDS ${levels} ${CMAKE_SOURCE_DIR}/web/tools/pack_levels.mjs VERBATIM)
  add_custom_target(tessel_web_levels DEPENDS ${levels_pack})
  # Every level checked now, as the game would at its start: the page reads a level's record
  # only when it is opened. Written apart from the pack, so the tool reads the levels themselves.
  set(levels_summary ${CMAKE_BINARY_DIR}/web_summary/Levels.json.summary)
  add_custom_command(OUTPUT ${levels_summary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web_summary
    COMMAND ${TESSEL_NODE} $<TARGET_FILE:tessel-level-summary> ${CMAKE_BINARY_DIR}/web_assets ${CMAKE_SOURCE_DIR}/assets
            ${levels_summary}
    DEPENDS tessel-level-summary ${levels_pack} ${CMAKE_SOURCE_DIR}/assets/shapes.json VERBATIM)

  add_executable(tessel_web ${web_sources})
  tessel_room_includes(tessel_web PRIVATE app/web)
  tessel_check_includes(tessel_web app/web ON)
  target_link_libraries(tessel_web PRIVATE tessel_window tessel_web_backend)
  target_compile_options(tessel_web PRIVATE ${TESSEL_WARNINGS})
  set_target_properties(tessel_web PROPERTIES OUTPUT_NAME tessel RUNTIME_OUTPUT_DIRECTORY ${TESSEL_WEB_SITE})
  # The data goes apart from the code, with its own loader: new data needs no new link. The
  # loader puts the files in the game's own store (file_store.js, web_files.cpp): the runtime's
  # file system stays out; what the game prints goes to the console all the same.
  set(link_options
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -sFILESYSTEM=0
    "-sEXPORTED_FUNCTIONS=[_main,_tessel_step,_tessel_pointer,_tessel_describe_for_tests,_tessel_safe_to_update]"
    "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString,addRunDependency,removeRunDependency]"
    # Every browser with WebGL and WebAssembly decodes text itself: no script fallback.
    -sTEXTDECODER=2

    # The page makes the WebGL context while the code still downloads, and the renderer uses no
    # extension: enabling them all costs the start tens of milliseconds.
    -sGL_PREINITIALIZED_CONTEXT=1 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # Nor asks for its own extensions or the version text, nor leans on the runtime to report
    # what WebGL lets pass: those parts of the runtime stay out of the download.
    -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0 -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
    -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0 -sGL_TRACK_ERRORS=0
    # The matrix goes to WebGL once a batch: a view made for it each time costs less than the
    # runtime's pool of them.
    -sGL_POOL_TEMP_BUFFERS=0
    # No call the game makes into the runtime reports through errno, so the runtime keeps none.
    -sSUPPORT_ERRNO=0
    # The one event handed to the runtime is the page's visibility: nothing asks for the full
    # screen or the pointer from a handler, so the queue that defers such asks stays out.
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
    # The only settings the page hands the runtime (web/index.html, the scripts below): the
    # runtime's code for every other one is left out.
    "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,preRun,preInit,instantiateWasm,preinitializedWebGLContext]")
  foreach(script ${pre_js})
    list(APPEND link_options "SHELL:--pre-js ${script}")
  endforeach()
  # The Closure Compiler, the one Emscripten was made with (web/package.json), takes the script
  # to less than half: it drops the runtime nothing calls and shortens every name. Names read
  # from outside the script (the page, the tests) must be quoted in our JavaScript.
  # The page, the worker and the data's loader go through it too (web/tools/minify_site.mjs).
  set(closure ${CMAKE_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
  if(EXISTS ${closure})
    list(APPEND link_options "SHELL:--closure 1")
    set_target_properties(tessel_web PROPERTIES RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${closure}")
  else()
    message(WARNING "No ${closure} (scripts/deps.sh runs npm ci in web/): the web scripts are built larger")
    set(closure "")
  endif()
  set(minify ${CMAKE_SOURCE_DIR}/web/tools/minify_site.mjs)
  # The compression tool checks with the page's decoder, whose core is C built by clang.
  set(compress ${CMAKE_SOURCE_DIR}/web/tools/compress_lzma.mjs ${CMAKE_SOURCE_DIR}/web/tools/decoder_wasm.mjs
      ${CMAKE_SOURCE_DIR}/web/lzma_decoder.c)
  target_link_options(tessel_web PRIVATE ${link_options})
  string(REPLACE ";" "\;" link_depends "${pre_js};${TESSEL_WEB_AUDIO_JS};${compress};${CMAKE_SOURCE_DIR}/web/unpack.js")
  set_property(TARGET tessel_web APPEND PROPERTY LINK_DEPENDS "${link_depends}")
  # Binaryen's size passes once more over the linked code find another one per cent; -Os after
  # the link's -Oz leaves code that LZMA takes smaller still. Only the features the link itself
  # used, so every browser that ran it still does.
  find_program(TESSEL_WASM_OPT wasm-opt)
  if(TESSEL_WASM_OPT)
    add_custom_command(TARGET tessel_web POST_BUILD
      COMMAND ${TESSEL_WASM_OPT} -Os --enable-exception-handling --enable-mutable-globals --enable-sign-ext
              ${TESSEL_WEB_SITE}/tessel.wasm -o ${TESSEL_WEB_SITE}/tessel.wasm
      VERBATIM)
  endif()
  # The code goes LZMA-compressed, which the page decodes (web/unpack.js): a quarter smaller on
  # the wire than gzip. Literals coded by the whole previous byte suit machine code best. The
  # plain code stays beside the site, in build/web/tessel.wasm, for the size tools.
  add_custom_command(TARGET tessel_web POST_BUILD
    COMMAND ${TESSEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/compress_lzma.mjs preset=9e,lc=4,lp=0,pb=0
            ${TESSEL_WEB_SITE}/tessel.wasm ${TESSEL_WEB_SITE}/tessel.wasm.lzma
    COMMAND ${CMAKE_COMMAND} -E rename ${TESSEL_WEB_SITE}/tessel.wasm ${CMAKE_BINARY_DIR}/tessel.wasm
    VERBATIM)

  set(font "")
  tessel_web_font_available(font_available)
  if(font_available)
    set(font ${TESSEL_WEB_FONT})
  endif()
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/tessel.data.lzma ${TESSEL_WEB_SITE}/tessel_data.js
    COMMAND ${CMAKE_COMMAND} -DASSETS=${CMAKE_SOURCE_DIR}/assets
            -DPACK=${levels_pack} -DSUMMARY=${levels_summary} -DFONT=${font} -DOUT=${TESSEL_WEB_SITE} -DNODE=${TESSEL_NODE} -DCLOSURE=${closure}
            -P ${CMAKE_SOURCE_DIR}/web/tools/package_data.cmake
    DEPENDS ${packed_assets} ${levels_pack} ${levels_summary} ${font} ${CMAKE_SOURCE_DIR}/web/tools/package_data.cmake
            ${CMAKE_SOURCE_DIR}/web/tools/language_index.cmake
            ${CMAKE_SOURCE_DIR}/web/tools/pack_data.mjs
            ${minify} ${compress} ${CMAKE_SOURCE_DIR}/web/unpack.js VERBATIM)
  # The browser test packs a second build the same way.
  file(WRITE ${CMAKE_BINARY_DIR}/web_tools.env
       "FONT=${font}\nNODE=${TESSEL_NODE}\nCLOSURE=${closure}\n")

  # The page's own files, stamped with the build (see stamp_site.cmake).
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${TESSEL_WEB_SITE}/manifest.webmanifest
    DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest VERBATIM)
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/icon.svg ${TESSEL_WEB_SITE}/icon-192.png ${TESSEL_WEB_SITE}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSEL_WEB_SITE}
    COMMAND ${TESSEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs ${TESSEL_WEB_SITE}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs VERBATIM)
  add_custom_command(OUTPUT ${TESSEL_WEB_SITE}/sw.js ${TESSEL_WEB_SITE}/index.html ${TESSEL_WEB_SITE}/version.txt
                            ${TESSEL_WEB_SITE}/tessel_unpack.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${TESSEL_WEB_SITE} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DNODE=${TESSEL_NODE}
            -DCLOSURE=${closure} -P ${CMAKE_SOURCE_DIR}/web/tools/stamp_site.cmake
    DEPENDS tessel_web $<TARGET_FILE:tessel_web> ${TESSEL_WEB_SITE}/tessel.data.lzma ${TESSEL_WEB_SITE}/tessel_data.js
            ${TESSEL_WEB_SITE}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
            ${CMAKE_SOURCE_DIR}/web/unpack.js ${CMAKE_SOURCE_DIR}/web/tools/stamp_site.cmake ${minify} ${compress}
    VERBATIM)
  add_custom_target(tessel_web_site ALL
    DEPENDS ${TESSEL_WEB_SITE}/icon-192.png ${TESSEL_WEB_SITE}/sw.js ${TESSEL_WEB_SITE}/index.html)
endfunction()
tessel_add_web_site()
