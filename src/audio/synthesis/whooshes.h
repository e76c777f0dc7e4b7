#pragma once
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// Movement: a rejected piece flying home, and the board sliding away after a win.
Samples RenderPieceReject();
Samples RenderBoardExit();

}  // namespace Audio::Synthesis
