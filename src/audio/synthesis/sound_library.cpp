/*
 * Holds the table of named sounds with their render functions, and gives it out whole or one entry
 * by name. The table is static, so spans and pointers into it stay valid for the whole run.
 */
#include "audio/synthesis/sound_library.h"

#include <array>

#include "audio/synthesis/chimes.h"
#include "audio/synthesis/music_loop.h"
#include "audio/synthesis/taps_and_clicks.h"
#include "audio/synthesis/whooshes.h"

namespace Audio::Synthesis {
namespace {

// Rows without a fourth value have a null StartRender, so test it before calling.
constexpr std::array<SoundDefinition, 9> Sounds = {{
    {"piece_pop", RenderPiecePop, false},
    {"piece_grab", RenderPieceGrab, false},
    {"piece_place", RenderPiecePlace, false},
    {"piece_reject", RenderPieceReject, false},
    {"hint", RenderHint, false},
    {"star", RenderStar, false},
    {"board_exit", RenderBoardExit, false},
    {"ui_click", RenderUiClick, false},
    {"music_loop", RenderMusicLoop, true, StartMusicLoop},
}};

}  // namespace

std::span<const SoundDefinition> SoundLibrary() { return Sounds; }

const SoundDefinition* FindSound(std::string_view name) {
  for (const SoundDefinition& sound : Sounds) {
    if (sound.Name == name) return &sound;
  }
  return nullptr;
}

}  // namespace Audio::Synthesis
