# cmake -DSITE=<site folder> -DTEMPLATE=<web/sw.js> -P stamp_service_worker.cmake
# Writes SITE/sw.js with @TESSEL_BUILD@ set to a hash of the files it caches, so each build
# has its own cache and a browser picks up a new build.
set(stamp "")
foreach(file index.html manifest.webmanifest tessel.js tessel.wasm tessel.data)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "stamp_service_worker: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 TESSEL_BUILD)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
