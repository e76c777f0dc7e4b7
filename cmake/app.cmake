# The driver (headless play, dumps) as a library, so tests can drive the game the same way.
tessel_room(tessel_driver DIR app/driver USES tessel_scenes tessel_headless MAY_USE_SYSTEM)
if(TESSEL_HAVE_OPENAL)
  # The driver renders sound to a WAV with this backend (--audio-out).
  target_link_libraries(tessel_driver PUBLIC tessel_openal)
endif()

# The window's parts that are plain C++ (the sound stand-in over the audio interface, the frame
# pacing and the picture comparison): their tests need no window.
add_library(tessel_deferred_audio STATIC ${CMAKE_SOURCE_DIR}/src/app/window/deferred_audio.cpp
  ${CMAKE_SOURCE_DIR}/src/app/window/frame_pacer.cpp ${CMAKE_SOURCE_DIR}/src/app/window/same_picture.cpp)
tessel_room_includes(tessel_deferred_audio PUBLIC app/window)
target_link_libraries(tessel_deferred_audio PUBLIC tessel_platform)
target_compile_options(tessel_deferred_audio PRIVATE ${TESSEL_WARNINGS})
tessel_check_includes(tessel_deferred_audio app/window ON)

add_executable(tessel ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_compile_options(tessel PRIVATE ${TESSEL_WARNINGS})
tessel_room_includes(tessel PRIVATE app driver window web)
target_link_libraries(tessel PRIVATE tessel_driver)
if(EMSCRIPTEN)
  target_link_libraries(tessel PRIVATE tessel_posix_files)  # a command-line program on the real disk
endif()
# The game reads the generated sounds at run time.
add_dependencies(tessel tessel_sounds)
