#pragma once
#include <span>
#include <string_view>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

struct SoundDefinition {
  std::string_view Name;  // also the clip's file stem: Sounds/<Name>.wav
  Samples (*Render)();
  bool Loops;
};

// Every sound the game plays, in a fixed order.
std::span<const SoundDefinition> SoundLibrary();

// nullptr when no sound has that name.
const SoundDefinition* FindSound(std::string_view name);

}  // namespace Audio::Synthesis
