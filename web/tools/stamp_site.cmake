# cmake -DSITE=<site folder> -DSOURCE=<web folder> -DNODE=<node> [-DCLOSURE=<closure compiler>]
#       -P stamp_site.cmake
# Stamps the site with its build: a hash of what it is made of. Writes SITE/version.txt (the
# build, then the files a player's browser keeps), SITE/index.html with the build, the size of
# what it downloads (its loading bar counts up to it) and the decoded size and CRC-32 of each
# compressed file (it refuses a file that decodes otherwise), SITE/sw.js with the build and the
# files, and SITE/tessel_unpack.js, the decoder the page runs as a worker.
if(NOT NODE)
  message(FATAL_ERROR "stamp_site: no -DNODE=<node>, which reads the compressed files")
endif()
set(kept ./ index.html manifest.webmanifest icon.svg icon-192.png icon-512.png tessel_data.js tessel.js tessel_unpack.js
    tessel.wasm.lzma tessel.data.lzma)
configure_file(${SOURCE}/unpack.js ${SITE}/tessel_unpack.js COPYONLY)
set(stamp "")
foreach(file manifest.webmanifest icon.svg icon-192.png icon-512.png tessel_data.js tessel.js tessel.wasm.lzma
        tessel.data.lzma)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "stamp_site: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
foreach(file index.html sw.js unpack.js lzma_decoder.c)
  file(SHA256 ${SOURCE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 TESSEL_BUILD)

file(SIZE ${SITE}/tessel.wasm.lzma wasm_bytes)
file(SIZE ${SITE}/tessel.data.lzma data_bytes)
math(EXPR TESSEL_DOWNLOAD_BYTES "${wasm_bytes} + ${data_bytes}")
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/compress_lzma.mjs --facts ${SITE}/tessel.wasm.lzma
                        ${SITE}/tessel.data.lzma
  RESULT_VARIABLE result OUTPUT_VARIABLE facts ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "stamp_site: ${said}")
endif()
string(REGEX MATCHALL "[0-9]+" facts "${facts}")
list(GET facts 0 TESSEL_WASM_SIZE)
list(GET facts 1 TESSEL_WASM_CRC)
list(GET facts 2 TESSEL_DATA_SIZE)
list(GET facts 3 TESSEL_DATA_CRC)
list(JOIN kept "', '" TESSEL_FILES)
set(TESSEL_FILES "'${TESSEL_FILES}'")
list(JOIN kept "\n" listed)
file(WRITE ${SITE}/version.txt "${TESSEL_BUILD}\n${listed}\n")
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

# With the Closure Compiler at CLOSURE, the page and the workers shrunk for the download.
if(CLOSURE)
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/minify_site.mjs ${CLOSURE} ${SITE}/index.html ${SITE}/sw.js
                          ${SITE}/tessel_unpack.js
    RESULT_VARIABLE result ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "stamp_site: ${said}")
  endif()
endif()

# The decoder's core written into the worker last: the Closure Compiler would spell it longer.
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/decoder_wasm.mjs ${SITE}/tessel_unpack.js ${SITE}/tessel_unpack.js
  RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "stamp_site: ${said}")
endif()
