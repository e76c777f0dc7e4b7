#pragma once
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// The calm background track, 40 s, made to repeat with no audible seam.
Samples RenderMusicLoop();

}  // namespace Audio::Synthesis
