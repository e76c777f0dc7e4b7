#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "audio/synthesis/render_job.h"
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

struct SoundDefinition {
  std::string_view Name;  // also the clip's file stem: Sounds/<Name>.wav
  Samples (*Render)();
  bool Loops;
  // For a sound too long to make in one go on a frame's time: the same sound as a job.
  std::unique_ptr<RenderJob> (*StartRender)() = nullptr;
};

// Every sound the game plays, in a fixed order.
std::span<const SoundDefinition> SoundLibrary();

// nullptr when no sound has that name.
const SoundDefinition* FindSound(std::string_view name);

}  // namespace Audio::Synthesis
