/*
 * Turns characters of a TrueType font into bitmaps with stb_truetype, packs them into one square
 * page and queues the pixels for upload to a texture. GetGlyph answers from its cache; on a miss
 * Rasterise finds room, paints and queues the picture. The cache, packer and upload queue all
 * describe the same page, so Load and BeginFrame reset them together and reserve the white block
 * again. BeginFrame belongs before a frame's first GetGlyph, since emptying the page makes earlier
 * texture coordinates stale.
 */
#include "platform/backends/glfw_gles/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/files.h"

namespace Platform::Backends {

namespace {
constexpr char32_t Replacement = 0xFFFD;
constexpr int GlyphPadding = 1;

// The size fills the low 16 bits and the character the bits above: 'A' (65) at 20 pixels gives 65
// * 65536 + 20 = 4259860.
std::uint64_t Key(char32_t c, int pixelSize) {
  return (static_cast<std::uint64_t>(c) << 16) | static_cast<unsigned>(pixelSize);
}
}  // namespace

struct FontAtlas::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes, so they must live, unmoved, as long as info.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float ScaleFor(int pixelSize) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize)); }
};

FontAtlas::FontAtlas() { ReserveWhite(); }
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
  // In large reads: a stream read a character at a time took tens of milliseconds in a browser.
  auto bytes = Files::ReadText(file);
  if (!bytes) {
    error = "cannot open the font file " + file.string();
    return false;
  }
  // Built aside, so a file that fails to parse leaves the current font and its glyphs in place.
  auto loaded = std::make_unique<Impl>();
  loaded->data.assign(bytes->begin(), bytes->end());
  int offset = stbtt_GetFontOffsetForIndex(loaded->data.data(), 0);
  if (loaded->data.empty() || offset < 0 || !stbtt_InitFont(&loaded->info, loaded->data.data(), offset)) {
    error = "the font file " + file.string() + " is not a TrueType font";
    return false;
  }
  impl = std::move(loaded);
  glyphs.clear();
  packer.Reset();
  uploads.clear();
  ReserveWhite();
  return true;
}

bool FontAtlas::Loaded() const { return impl != nullptr; }

bool FontAtlas::HasCharacter(char32_t c) const {
  return impl && stbtt_FindGlyphIndex(&impl->info, static_cast<int>(c)) != 0;
}

char32_t FontAtlas::Resolve(char32_t c) const {
  if (c == U' ' || HasCharacter(c)) return c;
  // The question mark is not checked: a font without it gives its glyph 0.
  return HasCharacter(Replacement) ? Replacement : U'?';
}

FontMetrics FontAtlas::Metrics(int pixelSize) const {
  FontMetrics m;
  if (!impl) return m;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
  float scale = impl->ScaleFor(pixelSize);
  m.ascent = ascent * scale;
  m.descent = descent * scale;
  m.lineGap = gap * scale;
  return m;
}

float FontAtlas::Advance(char32_t c, int pixelSize) const {
  if (!impl) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl->info, static_cast<int>(Resolve(c)), &advance, &bearing);
  return advance * impl->ScaleFor(pixelSize);
}

float FontAtlas::Kerning(char32_t left, char32_t right, int pixelSize) const {
  if (!impl) return 0;
  return stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(Resolve(left)), static_cast<int>(Resolve(right))) *
         impl->ScaleFor(pixelSize);
}

Glyph FontAtlas::GetGlyph(char32_t c, int pixelSize) {
  auto key = Key(c, pixelSize);
  auto it = glyphs.find(key);
  if (it != glyphs.end()) return it->second;
  Glyph glyph = Rasterise(c, pixelSize);
  // A glyph the full page had no room for is tried again once the page is emptied.
  if (glyph.drawable || !full) glyphs.emplace(key, glyph);
  return glyph;
}

Glyph FontAtlas::Rasterise(char32_t c, int pixelSize) {
  Glyph glyph;
  if (!impl) return glyph;
  char32_t shown = Resolve(c);
  // Set before the early returns, so blanks and glyphs without room still move the pen.
  glyph.advance = Advance(shown, pixelSize);
  float scale = impl->ScaleFor(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&impl->info, static_cast<int>(shown), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return glyph;
  auto spot = packer.Insert(w + 2 * GlyphPadding, h + 2 * GlyphPadding);
  if (!spot) {
    full = true;
    return glyph;
  }
  std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
  stbtt_MakeCodepointBitmap(&impl->info, coverage.data(), w, h, w, scale, scale, static_cast<int>(shown));
  // stb draws rows top down; the atlas keeps them bottom up. White, premultiplied.
  Bitmap image(w + 2 * GlyphPadding, h + 2 * GlyphPadding);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the image takes the last row of coverage.
      unsigned char a = coverage[static_cast<std::size_t>(h - 1 - y) * w + x];
      std::uint8_t* px = image.At(x + GlyphPadding, y + GlyphPadding);
      px[0] = px[1] = px[2] = px[3] = a;
    }
  float page = static_cast<float>(PageSize);
  glyph.drawable = true;
  // stb's y grows downwards, so the bottom edge is -y1: a box from y0 = -14 to y1 = 3 gets offset
  // -3 and height 17.
  glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  Vector2 lo(spot->x + GlyphPadding, spot->y + GlyphPadding);
  glyph.uv = {lo.x / page, lo.y / page, (lo.x + w) / page, (lo.y + h) / page};
  uploads.push_back({0, spot->x, spot->y, std::move(image)});
  return glyph;
}

// A full page is emptied here and not in Rasterise, because quads already built this frame still
// point at its glyphs. The new pageRound tells holders of old coordinates to ask again.
void FontAtlas::BeginFrame() {
  if (!full) return;
  full = false;
  ++pageRound;
  glyphs.clear();
  packer.Reset();
  uploads.clear();
  ReserveWhite();
}

void FontAtlas::ReserveWhite() {
  constexpr int side = 4;
  auto spot = packer.Insert(side, side);
  if (!spot) return;
  Bitmap image(side, side);
  std::fill(image.Pixels.begin(), image.Pixels.end(), std::uint8_t{255});
  float page = static_cast<float>(PageSize);
  // The middle of the block, away from its filtered edge.
  whiteUv = {(spot->x + 1.5f) / page, (spot->y + 1.5f) / page, (spot->x + 2.5f) / page, (spot->y + 2.5f) / page};
  uploads.push_back({0, spot->x, spot->y, std::move(image)});
}

std::vector<AtlasUpload> FontAtlas::TakeUploads() {
  std::vector<AtlasUpload> out;
  out.swap(uploads);
  return out;
}

int FontAtlas::PixelSizeFor(float pixels) {
  int size = static_cast<int>(std::lround(pixels));
  // Rounds to the nearest multiple of four, halves up: 49 becomes 48, 50 becomes 52.
  if (size > 48) size = (size + 2) / 4 * 4;
  return std::clamp(size, 4, MaxPixelSize);
}

}  // namespace Platform::Backends
