#pragma once
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// Short touches: the piece appearing, being picked up and set down, and interface buttons.
Samples RenderPiecePop();
Samples RenderPieceGrab();
Samples RenderPiecePlace();
Samples RenderUiClick();

}  // namespace Audio::Synthesis
