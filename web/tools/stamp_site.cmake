# cmake -DSITE=<site folder> -DSOURCE=<web folder> [-DNODE=<node> -DCLOSURE=<closure compiler>]
#       -P stamp_site.cmake
# Stamps the site with its build: a hash of what it is made of. Writes SITE/version.txt (the
# build, then the files a player's browser keeps), SITE/index.html with the build and the size of
# what it downloads (its loading bar counts up to it), and SITE/sw.js with the build and the files.
set(kept ./ index.html manifest.webmanifest icon.svg icon-192.png icon-512.png tessel_data.js tessel.js tessel.wasm
    tessel.data)
set(stamp "")
foreach(file manifest.webmanifest icon.svg icon-192.png icon-512.png tessel_data.js tessel.js tessel.wasm tessel.data)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "stamp_site: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
foreach(file index.html sw.js)
  file(SHA256 ${SOURCE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 TESSEL_BUILD)

file(SIZE ${SITE}/tessel.wasm wasm_bytes)
file(SIZE ${SITE}/tessel.data data_bytes)
math(EXPR TESSEL_DOWNLOAD_BYTES "${wasm_bytes} + ${data_bytes}")
list(JOIN kept "', '" TESSEL_FILES)
set(TESSEL_FILES "'${TESSEL_FILES}'")
list(JOIN kept "\n" listed)
file(WRITE ${SITE}/version.txt "${TESSEL_BUILD}\n${listed}\n")
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

# With the Closure Compiler at CLOSURE (and node at NODE), the page and the worker shrunk for the download.
if(CLOSURE)
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/minify_site.mjs ${CLOSURE} ${SITE}/index.html ${SITE}/sw.js
    RESULT_VARIABLE result ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "stamp_site: ${said}")
  endif()
endif()
