#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/frame_geometry.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"

namespace Platform::Backends {

// Turns a draw list into batched quads: sprites and tiles from the atlas (painted on first
// sight at the scale they are shown), nine-slice pictures as nine quads, text as glyph quads,
// in the list's order. Quads of one texture, pass and clip in a row share a batch.
class QuadBuilder {
 public:
  // Quads per batch, so 16-bit indices reach every vertex of a batch.
  static constexpr int MaxBatchQuads = 16000;

  QuadBuilder(SpriteAtlas& atlas, FontAtlas* font) : atlas(atlas), font(font) {}

  void Build(const DrawList& list, Vector2Int framebuffer, FrameGeometry& out);

  // Framebuffer pixels per unit the last frame drew the world and the interface at.
  float WorldPixelsPerUnit() const { return worldScale; }
  float InterfacePixelsPerUnit() const { return interfaceScale; }

 private:
  struct Pass {
    DrawSpace space;
    float pixelsPerUnit;  // framebuffer pixels per unit of the pass
    Vector2 origin;       // framebuffer pixel of the pass's (0, 0), interface passes only
  };
  // The scale a sprite item needs its picture painted at, in pixels per unit of its size.
  static float PaintNeed(const DrawItem& item, const Pass& pass);
  // Paints the pictures this frame shows for the first time (or larger) all at once.
  void PaintNew(const DrawList& list);
  // The item itself; a backdrop picture over the whole canvas is copied into grown, grown to
  // cover the whole window.
  const DrawItem& FittedToWindow(const DrawItem& item, DrawItem& grown) const;
  void AddItem(const DrawItem& item, FrameGeometry& out);
  void AddSprite(const DrawItem& item, const Pass& pass, FrameGeometry& out);
  void AddNineSlice(const DrawItem& item, const Pass& pass, const AtlasRegion& region, FrameGeometry& out);
  void AddText(const DrawItem& item, const Pass& pass, FrameGeometry& out);
  void PushQuad(FrameGeometry& out, const DrawItem& item, int texture, const Vector2 corners[4], Vector4 uv,
                const std::uint8_t color[4]);
  const Pass& PassFor(DrawSpace space) const { return space == DrawSpace::World ? worldPass : interfacePass; }

  // A text's glyph quads as laid out: the same text at the same size in a box of the same size
  // lays out the same, so while the font page keeps its glyphs a frame only places them.
  struct TextKey {
    std::string text;
    float shownPixels;
    Vector2 boxPixels;
    int alignment;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
  };
  struct LaidGlyph {
    Vector2 offset;  // from the box's corner pixel, framebuffer pixels
    Vector2 size;
    Vector4 uv;
  };
  struct LaidText {
    std::vector<LaidGlyph> glyphs;
    std::uint64_t pageRound = 0;  // the font's page round it was laid out in, plus one; 0 for none
    std::uint64_t lastBuild = 0;
  };
  const LaidText& LaidOut(const DrawItem& item, float shownPixels, Vector2 boxPixels);

  SpriteAtlas& atlas;
  FontAtlas* font;
  std::unordered_map<TextKey, LaidText, TextKeyHash> laidTexts;
  std::uint64_t builds = 0;
  Pass worldPass{DrawSpace::World, 1, Vector2(0)};
  Pass interfacePass{DrawSpace::Interface, 1, Vector2(0)};
  float worldScale = 0;
  float interfaceScale = 0;
  Vector2 canvasSize{1080, 1920};
  float backdropCover = 1;
};

// A tint as premultiplied bytes.
void PremultipliedBytes(Color color, std::uint8_t out[4]);

}  // namespace Platform::Backends
