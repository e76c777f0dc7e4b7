#pragma once
#include <memory>

#include "audio/synthesis/render_job.h"
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// The calm background track, 40 s, made to repeat with no audible seam.
Samples RenderMusicLoop();
// The same track as a job to run in slices.
std::unique_ptr<RenderJob> StartMusicLoop();

}  // namespace Audio::Synthesis
