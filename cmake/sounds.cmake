# The game's sounds are synthesised by tools/soundgen at build time, never committed.
# Game targets that need the files: add_dependencies(<target> tessel_sounds) and read them from
# ${TESSEL_SOUNDS_DIR}; TESSEL_SOUND_FILES lists their full paths. Keep the names in step with
# src/audio/synthesis/sound_library.cpp: the generator refuses to run if the two differ.
set(TESSEL_SOUND_NAMES
  piece_pop piece_grab piece_place piece_reject hint star board_exit ui_click music_loop)
set(TESSEL_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/Sounds)

set(TESSEL_SOUND_FILES "")
foreach(name ${TESSEL_SOUND_NAMES})
  list(APPEND TESSEL_SOUND_FILES ${TESSEL_SOUNDS_DIR}/${name}.wav)
endforeach()

if(EMSCRIPTEN)
  # The web build synthesises at start; the target exists so dependencies on it still resolve.
  add_custom_target(tessel_sounds)
  return()
endif()

# tessel-soundgen is defined later (tools/ are added after cmake/ parts); naming the target
# here is enough, CMake resolves it at generation time.
add_custom_command(
  OUTPUT ${TESSEL_SOUND_FILES}
  COMMAND tessel-soundgen --out ${TESSEL_SOUNDS_DIR} --expect ${TESSEL_SOUND_NAMES}
  DEPENDS tessel-soundgen
  COMMENT "Synthesising the game's sounds into ${TESSEL_SOUNDS_DIR}"
  VERBATIM)
add_custom_target(tessel_sounds ALL DEPENDS ${TESSEL_SOUND_FILES})
