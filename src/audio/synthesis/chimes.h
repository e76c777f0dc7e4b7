#pragma once
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// Rewards and help: a ghost shown as a hint, a star earned.
Samples RenderHint();
Samples RenderStar();

}  // namespace Audio::Synthesis
