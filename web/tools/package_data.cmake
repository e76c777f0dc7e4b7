# cmake -DASSETS=<assets folder> -DPACK=<Levels.json.pack> [-DSUMMARY=<Levels.json.summary>] [-DFONT=<font file>]
#       -DOUT=<site folder> -DNODE=<node> [-DCLOSURE=<closure compiler>] -P package_data.cmake
# Packs the game's data (shapes, language files and their index, the level pack and its summary,
# the font) into OUT/tessel.data.lzma (LZMA-compressed, which the page decodes) with its loader
# OUT/tessel_data.js.
# Apart from the code, so new data needs no new link.
if(NOT NODE)
  message(FATAL_ERROR "package_data: no -DNODE=<node>, which packs and compresses the data")
endif()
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
# The page's assets are sealed: the language files' index is taken instead of a listing.
get_filename_component(site_parent "${OUT}" DIRECTORY)
set(language_index "${site_parent}/web_index/Localization Data.index")
execute_process(COMMAND ${CMAKE_COMMAND} "-DFOLDER=${ASSETS}/Localization Data" "-DOUT=${language_index}"
                        -P ${CMAKE_CURRENT_LIST_DIR}/language_index.cmake
  RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package_data: ${said}")
endif()
list(APPEND preload "${language_index}@/assets/Localization Data.index")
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
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/pack_data.mjs ${OUT} ${preload}
  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package_data: ${said}")
endif()

# Mostly text and a font: literals coded by one bit of the previous byte suit it best.
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/compress_lzma.mjs preset=9e,lc=1,lp=0,pb=0 ${OUT}/tessel.data
                        ${OUT}/tessel.data.lzma
  RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package_data: ${said}")
endif()
file(REMOVE ${OUT}/tessel.data)

# With the Closure Compiler at CLOSURE (and node at NODE), the loader shrunk for the download.
if(CLOSURE)
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/minify_site.mjs ${CLOSURE} ${OUT}/tessel_data.js
    RESULT_VARIABLE result ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_data: ${said}")
  endif()
endif()
