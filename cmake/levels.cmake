# The tiling search counts bits in its inner loop: on x86-64 use the popcnt instruction there
# instead of the library's bit-by-bit fallback.
if(NOT EMSCRIPTEN AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  target_compile_options(tessel_generator PRIVATE -mpopcnt)
endif()
