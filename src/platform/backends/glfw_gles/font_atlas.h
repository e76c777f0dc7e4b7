#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/glfw_gles/atlas_packer.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"

namespace Platform::Backends {

// One character's picture at one pixel size. Offsets and sizes are in pixels, y up, from the
// pen on the baseline.
struct Glyph {
  bool drawable = false;  // false for blanks and when the page had no room
  Vector2 offset{0};
  Vector2 size{0};
  Vector4 uv{0};
  float advance = 0;
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
  float LineHeight() const { return ascent - descent + lineGap; }
};

// A TrueType font rasterised on demand at the pixel sizes text is shown at, so every size is
// sharp. Glyphs share one page (premultiplied white, for tinting); a page that fills up is
// emptied at the start of the next frame and refilled with what is on screen.
class FontAtlas {
 public:
  static constexpr int PageSize = 1024;
  static constexpr int MaxPixelSize = 200;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool Load(const std::filesystem::path& file, std::string& error);
  bool Loaded() const;
  // Whether the font has a picture for the character (not its replacement box).
  bool HasCharacter(char32_t c) const;

  FontMetrics Metrics(int pixelSize) const;
  float Advance(char32_t c, int pixelSize) const;
  float Kerning(char32_t left, char32_t right, int pixelSize) const;
  // Rasterises on first use. Characters the font lacks show as U+FFFD.
  Glyph GetGlyph(char32_t c, int pixelSize);

  void BeginFrame();
  // A few white pixels on the page, for flat coloured quads.
  Vector4 WhiteUv() const { return whiteUv; }
  std::vector<AtlasUpload> TakeUploads();
  bool HasUploads() const { return !uploads.empty(); }
  int GlyphCount() const { return static_cast<int>(glyphs.size()); }
  // Counts the times the page was emptied: a glyph's place holds until it next changes.
  std::uint64_t PageRound() const { return pageRound; }
  // The page ran out of room this frame: some glyphs asked for were not drawable.
  bool Full() const { return full; }

  // The size glyphs are rasterised at for text shown at the given pixel height: whole pixels
  // while small, steps of four above, so animated sizes do not fill the page.
  static int PixelSizeFor(float pixels);

 private:
  struct Impl;
  char32_t Resolve(char32_t c) const;
  Glyph Rasterise(char32_t c, int pixelSize);
  void ReserveWhite();

  std::unique_ptr<Impl> impl;
  AtlasPacker packer{PageSize};
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::vector<AtlasUpload> uploads;
  Vector4 whiteUv{0};
  bool full = false;
  std::uint64_t pageRound = 0;
};

}  // namespace Platform::Backends
