# The tiling search counts bits in its inner loop: on x86-64 use the popcnt instruction there
# instead of the library's bit-by-bit fallback.
if(NOT EMSCRIPTEN AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  file(GLOB TESSEL_GENERATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/generator/*.cpp)
  set_source_files_properties(${TESSEL_GENERATOR_SOURCES} TARGET_DIRECTORY tessel_core PROPERTIES COMPILE_OPTIONS -mpopcnt)
endif()
