# cmake -DPYTHON=<python3> -DPACKAGER=<emscripten's tools/file_packager.py> -DASSETS=<assets folder>
#       -DPACK=<Levels.json.pack> [-DSUMMARY=<Levels.json.summary>] [-DFONT=<font file>] -DOUT=<site folder> [-DNODE=<node> -DCLOSURE=<closure compiler>]
#       -P package_data.cmake
# Packs the game's data (shapes, language files, the level pack and its summary, the font) into OUT/tessel.data
# with its loader OUT/tessel_data.js. Apart from the code, so new data needs no new link.
foreach(path ASSETS PACK SUMMARY FONT OUT)
  if(${path})
    get_filename_component(${path} "${${path}}" ABSOLUTE)
  endif()
endforeach()
set(preload "${ASSETS}/shapes.json@/assets/shapes.json" "${ASSETS}/Localization Data@/assets/Localization Data"
    "${PACK}@/assets/Levels.json.pack")
if(SUMMARY)
  list(APPEND preload "${SUMMARY}@/assets/Levels.json.summary")
endif()
if(FONT)
  list(APPEND preload "${FONT}@/assets/Fonts/DejaVuSans.ttf")
endif()
foreach(item ${preload})
  string(REGEX REPLACE "@.*" "" source "${item}")
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "package_data: ${source} is missing")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${PYTHON} ${PACKAGER} tessel.data --preload ${preload} --js-output=tessel_data.js --no-node
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package_data: the file packager failed (${result}): ${said}")
endif()

# With the Closure Compiler at CLOSURE (and node at NODE), the loader shrunk for the download.
if(CLOSURE)
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/minify_site.mjs ${CLOSURE} ${OUT}/tessel_data.js
    RESULT_VARIABLE result ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_data: ${said}")
  endif()
endif()
