#pragma once
#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/frame_geometry.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"

namespace Platform::Backends {

// Turns a draw list into batched quads: sprites and tiles from the atlas (painted on first
// sight at the scale they are shown), nine-slice pictures as nine quads, text as glyph quads,
// in the list's order. Quads of one texture and pass in a row share a batch.
class QuadBuilder {
 public:
  // Quads per batch, so 16-bit indices reach every vertex of a batch.
  static constexpr int MaxBatchQuads = 16000;

  QuadBuilder(SpriteAtlas& atlas, FontAtlas* font) : atlas(atlas), font(font) {}

  void Build(const DrawList& list, Vector2Int framebuffer, FrameGeometry& out);

  // Pixels per world unit the world was last drawn at.
  float WorldPixelsPerUnit() const { return worldScale; }

 private:
  struct Pass {
    DrawSpace space;
    float pixelsPerUnit;  // framebuffer pixels per unit of the pass
  };
  void AddSprite(const DrawItem& item, const Pass& pass, FrameGeometry& out);
  void AddNineSlice(const DrawItem& item, const AtlasRegion& region, FrameGeometry& out);
  void AddText(const DrawItem& item, const Pass& pass, FrameGeometry& out);
  void AddFlat(const DrawItem& item, FrameGeometry& out);
  void PushQuad(FrameGeometry& out, DrawSpace space, int texture, const Vector2 corners[4], Vector4 uv, const std::uint8_t color[4]);

  SpriteAtlas& atlas;
  FontAtlas* font;
  float worldScale = 0;
};

// A tint as premultiplied bytes.
void PremultipliedBytes(Color color, std::uint8_t out[4]);

}  // namespace Platform::Backends
