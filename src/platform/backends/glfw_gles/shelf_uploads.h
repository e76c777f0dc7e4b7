#pragma once
#include <vector>

#include "platform/backends/glfw_gles/sprite_atlas.h"

namespace Platform::Backends {

// The uploads that lie on one shelf of a page (one page, one y) joined into one, in the order
// each shelf first appears. The atlases place pictures in shelves filled left to right, so
// between two pictures of a shelf lie only other uploads or pixels never used, which the joined
// one leaves clear. One copy to the GPU then serves a frame's many new glyphs: in a browser
// every copy is a call through its GPU process.
std::vector<AtlasUpload> JoinShelfUploads(std::vector<AtlasUpload> uploads);

}  // namespace Platform::Backends
