# The window's sound stand-in is plain C++ over the audio interface: its tests need no window.
function(tessel_startup_link_tests)
  if(TARGET tessel_tests)
    target_sources(tessel_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/app/window/deferred_audio.cpp)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessel_startup_link_tests)
