# cmake -DSITE=<site folder> -DSOURCE=<web folder> -P stamp_site.cmake
# Writes SITE/index.html with @TESSEL_DOWNLOAD_BYTES@ set to the size of what the page downloads
# (its loading bar counts up to it), then SITE/sw.js with @TESSEL_BUILD@ set to a hash of the
# files it caches, so each build has its own cache and a browser picks up a new build.
foreach(file tessel.wasm tessel.data)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "stamp_site: ${SITE}/${file} is missing")
  endif()
endforeach()
file(SIZE ${SITE}/tessel.wasm wasm_bytes)
file(SIZE ${SITE}/tessel.data data_bytes)
math(EXPR TESSEL_DOWNLOAD_BYTES "${wasm_bytes} + ${data_bytes}")
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)

set(stamp "")
foreach(file index.html manifest.webmanifest tessel_data.js tessel.js tessel.wasm tessel.data)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "stamp_site: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 TESSEL_BUILD)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
