#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backends/glfw_gles/atlas_packer.h"
#include "platform/bitmap.h"

namespace Platform::Backends {

// Where a painted sprite lies in the atlas.
struct AtlasRegion {
  int page = 0;
  Vector4 uv{0, 0, 1, 1};   // u0, v0 (bottom), u1, v1 of the whole picture, margin included
  Vector2 margin{0};        // the picture's overhang past the box, as a fraction of the box
  float pixelsPerUnit = 0;  // the scale it was painted for
};

// Pixels for the GPU (premultiplied, edges repeated into a gutter) for page `page` at (x, y).
struct AtlasUpload {
  int page = 0;
  int x = 0, y = 0;
  Bitmap image;
};

// Paints sprites on demand into pages of one size and keeps them while they are used. A
// sprite asked for at a finer scale than it has is painted again; when every page is full the
// page used longest ago is emptied, so memory stays bounded however many sprites the game has.
// A frame that wants more new pixels than a frame's share (the first frame of the game, a scene
// full of new pictures) gets the rest as drafts at a smaller scale, made sharp over the next
// frames, so it is not held up by the painting: each frame sharpens at least one.
class SpriteAtlas {
 public:
  static constexpr int Gutter = 2;

  // About what one core paints in ten milliseconds in a browser, and far less on a desktop.
  static constexpr double DefaultPixelsPerFrame = 160000;

  // A draft is painted at draftScale of its scale (a quarter of the pixels at the default half).
  SpriteAtlas(SpritePainter painter, int pageSize = 2048, int maxPages = 4,
              double pixelsPerFrame = DefaultPixelsPerFrame, float draftScale = 0.5f);

  // Marks the start of a frame: regions handed out from now on are "in use" this frame.
  void BeginFrame() { ++frame; }
  // The sprite's region, painted at least at the given scale (pixels per unit of its size).
  // Nothing when the painter gives no picture or the picture cannot fit a page.
  std::optional<AtlasRegion> Find(const Sprite& sprite, float pixelsPerUnit);
  // Paints every wanted sprite the atlas lacks (or has too coarse) side by side on the
  // machine's cores, so a frame full of new pictures is not painted one after another. Past
  // the frame's share of pixels, new sprites are drafted and coarse ones wait for a later frame;
  // Find hands out a draft as it is. The painter must be safe to call from several threads.
  struct Want {
    const Sprite* sprite;
    float pixelsPerUnit;
  };
  void PaintAll(const std::vector<Want>& wants);
  // With a band painter, a picture the atlas has as a draft and that is larger than a frame's
  // share is sharpened band by band over the next frames, a share a frame, instead of whole in
  // one; the draft is shown until the last band is in.
  void PaintInBands(SpriteBandPainter painter) { bandPainter = std::move(painter); }
  // Pixels painted since the last call, for the renderer to copy to its textures.
  std::vector<AtlasUpload> TakeUploads();
  bool HasUploads() const { return !uploads.empty(); }
  // Forgets every picture (the window's scale changed a lot).
  void Clear();

  int PageSize() const { return pageSize; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  int SpriteCount() const { return static_cast<int>(entries.size()); }
  int PaintCount() const { return paints; }
  // Sprites shown as drafts until a later frame paints them at their scale.
  int DraftCount() const;
  // Of the sprites the last PaintAll was asked for, those it left for a later frame.
  int LeftForLater() const { return leftForLater; }

  // The scale a sprite is painted at for a need: rounded up to quarter powers of two, so a
  // slowly growing need repaints a few times, not every frame.
  static float PaintScaleFor(float pixelsPerUnit);

 private:
  struct Entry {
    AtlasRegion region;
    std::uint64_t lastUsed = 0;
    bool draft = false;
  };
  struct Page {
    AtlasPacker packer;
    std::uint64_t lastUsed = 0;
  };
  // A picture being painted band by band, in bands of equal height of at most a share each:
  // its rows so far and the bands done.
  struct Banded {
    Sprite sprite;
    float pixelsPerUnit = 0;
    int bands = 1;
    int done = 0;
    Bitmap image;
  };
  // Paints the next band of `banded` within the share; places the picture once it is whole.
  // The nominal pixels painted.
  double PaintBand();
  static double NominalPixels(const Sprite& sprite, float scale);
  std::optional<AtlasRegion> Paint(const Sprite& sprite, float pixelsPerUnit);
  std::optional<AtlasRegion> Place(const Sprite& sprite, const Bitmap& image, float pixelsPerUnit, bool draft = false);
  bool NeedsPaint(const Sprite& sprite, float pixelsPerUnit) const;
  std::optional<std::pair<int, Vector2Int>> Allocate(int width, int height);
  void EmptyPage(int page);
  static Bitmap Prepared(const Bitmap& image);

  SpritePainter painter;
  SpriteBandPainter bandPainter;
  std::optional<Banded> banded;
  int pageSize;
  int maxPages;
  double pixelsPerFrame;
  float draftScale;
  std::uint64_t frame = 1;
  int paints = 0;
  int leftForLater = 0;
  std::vector<Page> pages;
  std::unordered_map<std::string, Entry> entries;
  std::unordered_set<std::string> unfit;
  std::vector<AtlasUpload> uploads;
};

}  // namespace Platform::Backends
