#pragma once
#include <cstdint>
#include <vector>

#include "platform/backends/glfw_gles/viewport.h"
#include "platform/draw_list.h"

namespace Platform::Backends {

// One corner of a quad as the GPU reads it: position in the pass's units, atlas coordinates,
// premultiplied colour.
struct Vertex {
  float x, y;
  float u, v;
  std::uint8_t r, g, b, a;
};

// A run of quads drawn with one texture through one pass's projection, inside one clip.
struct Batch {
  static constexpr int FontTexture = -1;
  DrawSpace space = DrawSpace::World;
  int texture = 0;  // an atlas page, or FontTexture
  int firstVertex = 0;
  int quadCount = 0;
  bool clipped = false;
  Vector4 clip{0};  // framebuffer pixels: min x, min y, max x, max y
};

// Everything one frame draws, built without the GPU.
struct FrameGeometry {
  Vector2Int framebuffer{1, 1};
  // Where the interface canvas lies in the framebuffer (aspect kept, centred).
  Viewport canvasViewport;
  Matrix4 worldProjection{1};
  Matrix4 interfaceProjection{1};
  Color clearColor;
  std::vector<Vertex> vertices;
  int culledQuads = 0;  // wholly outside their clip, so not drawn
  std::vector<Batch> batches;
  int skippedItems = 0;  // items with nothing to show (no picture, no font)

  void Reset() {
    vertices.clear();
    culledQuads = 0;
    batches.clear();
    skippedItems = 0;
  }
  int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
};

}  // namespace Platform::Backends
