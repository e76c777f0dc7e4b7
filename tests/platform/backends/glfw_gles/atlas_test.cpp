/*
 * Tests the packing of painted sprites into texture pages, from the rectangle packer up to the
 * atlas that decides when and how finely to paint. Find returns a sprite's picture and paints it
 * if needed, while PaintAll takes a whole frame's wants and spreads the work over frames when it
 * exceeds a pixel share. Sprites put off this way are shown as coarse drafts and sharpened later,
 * whole or in bands of rows. The painters used here record their calls, so the tests can tell a
 * repaint from a reuse, and TakeUploads shows the pixels that were laid out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/backends/glfw_gles/atlas_packer.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"
#include "platform/log.h"

namespace {
using namespace Platform;
using Platform::Backends::AtlasPacker;
using Platform::Backends::SpriteAtlas;

TEST(AtlasPacker, PlacesRectanglesInsideThePageWithoutOverlap) {
  AtlasPacker packer(64);
  struct Placed {
    Vector2Int at, size;
  };
  std::vector<Placed> placed;
  // The sizes mix wide, tall and square pieces and end with a strip of the full page width, which
  // fits only if a whole row is still free.
  for (Vector2Int size : {Vector2Int(30, 10), {20, 20}, {40, 8}, {10, 16}, {33, 12}, {64, 4}}) {
    auto at = packer.Insert(size.x, size.y);
    ASSERT_TRUE(at) << size.x << "x" << size.y;
    EXPECT_TRUE(at->x >= 0 && at->y >= 0 && at->x + size.x <= 64 && at->y + size.y <= 64);
    for (const Placed& p : placed)
      EXPECT_FALSE(at->x < p.at.x + p.size.x && p.at.x < at->x + size.x && at->y < p.at.y + p.size.y &&
                   p.at.y < at->y + size.y)
          << "overlaps";
    placed.push_back({*at, size});
  }
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
  AtlasPacker packer(32);
  EXPECT_FALSE(packer.Insert(33, 1));
  EXPECT_FALSE(packer.Insert(0, 5));
  // An exact fit is allowed and uses up the page, so even a single pixel is refused next.
  EXPECT_TRUE(packer.Insert(32, 32));
  EXPECT_FALSE(packer.Insert(1, 1)) << "the page is full";
}

// A painter that paints flat red at half alpha and remembers the scales it was asked for.
struct RecordingPainter {
  // Points to the test's own map, so the calls stay visible after the painter is handed to the
  // atlas, and the const call operator can still record them.
  std::map<std::string, std::vector<float>>* asked;
  Bitmap operator()(const Sprite& sprite, float pixelsPerUnit) const {
    (*asked)[sprite.name].push_back(pixelsPerUnit);
    // An empty bitmap stands for a painter that has no picture. The request is recorded first, so
    // failed calls are counted too.
    if (sprite.name == "broken") return {};
    int w = std::max(1, static_cast<int>(sprite.size.x * pixelsPerUnit));
    int h = std::max(1, static_cast<int>(sprite.size.y * pixelsPerUnit));
    Bitmap image(w, h);
    for (int i = 0; i < w * h; ++i) {
      // The colour is not yet multiplied by alpha; that step is left to the atlas and checked
      // through its uploads.
      image.Pixels[i * 4] = 255;
      image.Pixels[i * 4 + 3] = 128;
    }
    return image;
  }
};

TEST(SpriteAtlas, PaintsOnceAndAgainOnlyForAFinerScale) {
  std::map<std::string, std::vector<float>> asked;
  SpriteAtlas atlas(RecordingPainter{&asked}, 256);
  Sprite piece{"piece", {2, 1}};
  ASSERT_TRUE(atlas.Find(piece, 20));
  ASSERT_TRUE(atlas.Find(piece, 19));  // a little coarser is fine
  ASSERT_TRUE(atlas.Find(piece, 10));
  EXPECT_EQ(asked["piece"].size(), 1u);
  // Twice the painted scale is too coarse to reuse, so this call paints again.
  ASSERT_TRUE(atlas.Find(piece, 40));
  EXPECT_EQ(asked["piece"].size(), 2u);
  EXPECT_GE(asked["piece"].back(), 40.0f);
}

TEST(SpriteAtlas, UploadsPremultipliedPixelsWithARepeatedEdge) {
  std::map<std::string, std::vector<float>> asked;
  SpriteAtlas atlas(RecordingPainter{&asked}, 256);
  ASSERT_TRUE(atlas.Find(Sprite{"dot", {1, 1}}, 4));
  auto uploads = atlas.TakeUploads();
  ASSERT_EQ(uploads.size(), 1u);
  const Bitmap& image = uploads[0].image;
  EXPECT_EQ(image.Width, 4 + 2 * SpriteAtlas::Gutter);
  // The first point lies in the gutter's corner and the second inside the picture; with a flat
  // colour both must read the same.
  for (auto [x, y] : {std::pair{0, 0}, {SpriteAtlas::Gutter + 1, SpriteAtlas::Gutter + 1}}) {
    const std::uint8_t* px = image.At(x, y);
    EXPECT_EQ(px[0], 128);  // 255 at alpha 128
    EXPECT_EQ(px[3], 128);
  }
  EXPECT_TRUE(atlas.TakeUploads().empty());
}

// Every pixel of the gutter is its nearest edge pixel, corners included, and the picture itself
// lies unchanged inside: each pixel of a 3 x 2 picture has a colour of its own to tell them apart.
TEST(SpriteAtlas, TheGutterRepeatsEachEdgePixelOfAPicture) {
  constexpr int W = 3, H = 2;
  // Red depends only on the column (10, 50, 90) and green only on the row (20, 80), so a wrong
  // pixel shows which axis is off.
  auto colourAt = [](int x, int y) { return std::array<int, 3>{10 + 40 * x, 20 + 60 * y, 200}; };
  SpriteAtlas atlas(
      [&](const Sprite&, float) {
        Bitmap image(W, H);
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) {
            auto c = colourAt(x, y);
            std::uint8_t* px = image.At(x, y);
            px[0] = static_cast<std::uint8_t>(c[0]);
            px[1] = static_cast<std::uint8_t>(c[1]);
            px[2] = static_cast<std::uint8_t>(c[2]);
            px[3] = 255;  // opaque, so premultiplying keeps the colour
          }
        return image;
      },
      256);
  ASSERT_TRUE(atlas.Find(Sprite{"grid", {1, 1}}, 1));
  auto uploads = atlas.TakeUploads();
  ASSERT_EQ(uploads.size(), 1u);
  const Bitmap& laid = uploads[0].image;
  constexpr int G = SpriteAtlas::Gutter;
  ASSERT_EQ(laid.Width, W + 2 * G);
  ASSERT_EQ(laid.Height, H + 2 * G);
  for (int y = 0; y < laid.Height; ++y)
    for (int x = 0; x < laid.Width; ++x) {
      // Maps a laid pixel back to its source. The column just right of the picture, x = G + 3,
      // gives 3 and is clamped to 2, the last column.
      int sx = std::clamp(x - G, 0, W - 1), sy = std::clamp(y - G, 0, H - 1);
      auto c = colourAt(sx, sy);
      const std::uint8_t* px = laid.At(x, y);
      EXPECT_EQ(px[0], c[0]) << "at " << x << "," << y << " (from " << sx << "," << sy << ")";
      EXPECT_EQ(px[1], c[1]) << "at " << x << "," << y << " (from " << sx << "," << sy << ")";
      EXPECT_EQ(px[2], c[2]) << "at " << x << "," << y;
      EXPECT_EQ(px[3], 255) << "at " << x << "," << y;
    }
}

TEST(SpriteAtlas, APainterWithoutAPictureIsLoggedOnceAndSkipped) {
  std::map<std::string, std::vector<float>> asked;
  SpriteAtlas atlas(RecordingPainter{&asked}, 256);
  LogCapture log;
  EXPECT_FALSE(atlas.Find(Sprite{"broken", {1, 1}}, 10));
  EXPECT_FALSE(atlas.Find(Sprite{"broken", {1, 1}}, 10));
  // The failure is remembered: a second Find does not ask the painter again.
  EXPECT_EQ(asked["broken"].size(), 1u);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_NE(log.Entries().front().message.find("broken"), std::string::npos);
}

TEST(SpriteAtlas, AFullAtlasEmptiesThePageUsedLongestAgo) {
  std::map<std::string, std::vector<float>> asked;
  // One page of 64 pixels is the limit, and two 40-pixel sprites need at least 80 side by side, so
  // they cannot share it.
  SpriteAtlas atlas(RecordingPainter{&asked}, 64, 1);
  ASSERT_TRUE(atlas.Find(Sprite{"a", {1, 1}}, 40));
  // A new frame begins, so the page holding "a" was last used in an earlier one and may be
  // emptied.
  atlas.BeginFrame();
  ASSERT_TRUE(atlas.Find(Sprite{"b", {1, 1}}, 40));  // no room beside "a": the old page goes
  EXPECT_EQ(atlas.PageCount(), 1);
  atlas.BeginFrame();
  ASSERT_TRUE(atlas.Find(Sprite{"a", {1, 1}}, 40));
  EXPECT_EQ(asked["a"].size(), 2u) << "painted again after its page was emptied";
}

}  // namespace

namespace {
TEST(SpriteAtlas, PaintAllPaintsEachNewSpriteOnceAtItsLargestNeed) {
  std::map<std::string, std::vector<float>> asked;
  SpriteAtlas atlas(RecordingPainter{&asked}, 512);
  Sprite a{"a", {1, 1}}, b{"b", {1, 1}}, c{"c", {1, 1}};
  ASSERT_TRUE(atlas.Find(c, 30));
  // The sprite "a" is wanted at 10 and at 20; painting at the larger need serves both, where going
  // in list order would paint it twice.
  atlas.PaintAll({{&a, 10}, {&b, 12}, {&a, 20}, {&c, 30}});
  EXPECT_EQ(asked["a"].size(), 1u);
  EXPECT_GE(asked["a"].front(), 20.0f);
  EXPECT_EQ(asked["b"].size(), 1u);
  EXPECT_EQ(asked["c"].size(), 1u) << "already painted finely enough";
  ASSERT_TRUE(atlas.Find(a, 20));
  EXPECT_EQ(asked["a"].size(), 1u) << "found, not painted again";
}
}  // namespace

namespace {
TEST(SpriteAtlas, AFrameWantingMoreThanItsShareDraftsTheRestAndSharpensThemLater) {
  std::map<std::string, std::vector<float>> asked;
  // A share of 1000 pixels: one 20 x 20 sprite and a half of another.
  SpriteAtlas atlas(RecordingPainter{&asked}, 512, 4, 1000);
  Sprite a{"a", {1, 1}}, b{"b", {1, 1}}, c{"c", {1, 1}}, small{"small", {1, 1}};
  ASSERT_TRUE(atlas.Find(small, 8));
  // The order matters: "a" comes first and gets the share, while "small" already has a coarse
  // picture from the Find above.
  std::vector<SpriteAtlas::Want> frame = {{&a, 20}, {&b, 20}, {&c, 20}, {&small, 20}};
  atlas.PaintAll(frame);
  EXPECT_GE(asked["a"].back(), 20.0f);
  for (const char* name : {"b", "c"}) {
    ASSERT_EQ(asked[name].size(), 1u) << name;
    // The margin of a tenth makes sure the picture is a real draft and not one that merely falls
    // slightly short of 20.
    EXPECT_LT(asked[name].back(), 20.0f * 0.9f) << name << " is drafted";
  }
  EXPECT_EQ(asked["small"].size(), 1u) << "a coarser picture it has is shown until a later frame";
  EXPECT_EQ(atlas.DraftCount(), 3);
  EXPECT_EQ(atlas.LeftForLater(), 3) << "b and c drafted, small kept coarse";
  ASSERT_TRUE(atlas.Find(b, 20));
  // Find would normally repaint a picture this coarse, but a draft is left for PaintAll to sharpen
  // within its share.
  EXPECT_EQ(asked["b"].size(), 1u) << "a draft is shown as it is";

  // The work left over must be finished within four more frames of the same wants.
  for (int i = 0; i < 4 && atlas.DraftCount() > 0; ++i) {
    atlas.BeginFrame();
    atlas.PaintAll(frame);
  }
  EXPECT_EQ(atlas.DraftCount(), 0);
  EXPECT_EQ(atlas.LeftForLater(), 0);
  for (const char* name : {"a", "b", "c", "small"}) {
    EXPECT_GE(asked[name].back(), 20.0f) << name;
    EXPECT_GE(atlas.Find(Sprite{name, {1, 1}}, 20)->pixelsPerUnit, 20.0f) << name;
  }
  // The sprite that was sharp from the start is not painted again while the others catch up.
  EXPECT_EQ(asked["a"].size(), 1u);
}
}  // namespace

namespace {
TEST(SpriteAtlas, ANewPictureBiggerThanTheShareIsDraftedFirstEvenAloneAndSharpenedNext) {
  std::map<std::string, std::vector<float>> asked;
  // A share of 1000 pixels and drafts at a quarter of the scale: 40 x 40 is past the share.
  SpriteAtlas atlas(RecordingPainter{&asked}, 512, 4, 1000, 0.25f);
  Sprite big{"big", {1, 1}};
  atlas.PaintAll({{&big, 40}});
  ASSERT_EQ(asked["big"].size(), 1u);
  // A quarter of 40, rounded up to a quarter power of two at most.
  EXPECT_GE(asked["big"][0], 10.0f);
  // 10 is rounded up to 2^3.5, about 11.3, below the bound of about 11.9. The small addition
  // allows for float rounding.
  EXPECT_LE(asked["big"][0], 10.0f * std::exp2(0.25f) + 1e-3f);
  EXPECT_EQ(atlas.DraftCount(), 1);
  EXPECT_EQ(atlas.LeftForLater(), 1);

  atlas.BeginFrame();
  atlas.PaintAll({{&big, 40}});
  // Without this exception a picture larger than the share would stay a draft for good, as no
  // frame could ever afford it.
  ASSERT_EQ(asked["big"].size(), 2u) << "a draft is sharpened even past the share";
  EXPECT_GE(asked["big"][1], 40.0f);
  EXPECT_EQ(atlas.DraftCount(), 0);
}
}  // namespace

namespace {
// Paints each row in a grey of its own, so a picture laid together from bands shows any row
// out of place; remembers the bands it was asked for.
struct RowPainter {
  // May be null, which lets the whole-picture painter share this code without adding to the
  // record.
  std::vector<RowBand>* bands;
  Bitmap operator()(const Sprite& sprite, float pixelsPerUnit) const { return (*this)(sprite, pixelsPerUnit, {}); }
  Bitmap operator()(const Sprite& sprite, float pixelsPerUnit, RowBand band) const {
    if (bands) bands->push_back(band);
    int w = std::max(1, static_cast<int>(sprite.size.x * pixelsPerUnit));
    int h = std::max(1, static_cast<int>(sprite.size.y * pixelsPerUnit));
    // The bitmap has the full picture size even for one band; only the band's rows are filled, at
    // their final positions.
    Bitmap image(w, h);
    for (int y = band.First(h); y < band.End(h); ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* px = image.At(x, y);
        // The grey value is the row number itself. The pictures here are about 45 rows high, so it
        // fits in a byte without wrapping.
        px[0] = px[1] = px[2] = static_cast<std::uint8_t>(y);
        px[3] = 255;
      }
    return image;
  }
};

TEST(SpriteAtlas, ADraftPastTheShareIsSharpenedBandByBandAndShownWholeOnceAllAreIn) {
  std::vector<RowBand> bands;
  // A share of 1000 pixels; a need of 40 is painted at 2^5.5 pixels a unit (rounded up to a
  // quarter power of two), 2048 pixels: three bands of a third, each within the share.
  SpriteAtlas atlas(RowPainter{nullptr}, 512, 4, 1000, 0.25f);
  // Registers a second painter for bands, so the record holds only band calls and not the
  // whole-picture draft.
  atlas.PaintInBands(RowPainter{&bands});
  Sprite big{"big", {1, 1}};
  atlas.PaintAll({{&big, 40}});
  EXPECT_TRUE(bands.empty()) << "a new picture is drafted whole";
  ASSERT_EQ(atlas.DraftCount(), 1);
  // Clears the draft's upload, so that HasUploads below reports only what the bands bring.
  atlas.TakeUploads();

  const double cuts[] = {0, 1.0 / 3, 2.0 / 3, 1};
  // Each frame paints one band of about 683 pixels; a second one would pass the share of 1000.
  for (int band = 0; band < 3; ++band) {
    atlas.BeginFrame();
    atlas.PaintAll({{&big, 40}});
    ASSERT_EQ(bands.size(), static_cast<std::size_t>(band + 1));
    EXPECT_DOUBLE_EQ(bands[band].from, cuts[band]) << "band " << band;
    EXPECT_DOUBLE_EQ(bands[band].to, cuts[band + 1]) << "band " << band;
    if (band < 2) {
      EXPECT_EQ(atlas.DraftCount(), 1) << "the draft shows until the last band is in";
      EXPECT_EQ(atlas.LeftForLater(), 1);
      EXPECT_FALSE(atlas.HasUploads()) << "band " << band << " placed nothing: the window need not draw again";
      EXPECT_TRUE(atlas.TakeUploads().empty());
      // Until then Find returns the draft, painted from a quarter of 40 and so far below the need.
      EXPECT_LT(atlas.Find(big, 40)->pixelsPerUnit, 40.0f);
    }
  }
  EXPECT_EQ(atlas.DraftCount(), 0);
  EXPECT_EQ(atlas.LeftForLater(), 0);
  EXPECT_GE(atlas.Find(big, 40)->pixelsPerUnit, 40.0f);
  EXPECT_TRUE(atlas.HasUploads()) << "the last band placed the sharp picture";
  auto uploads = atlas.TakeUploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_FALSE(atlas.HasUploads());
  const Bitmap& laid = uploads[0].image;  // with the gutter around it
  int height = laid.Height - 2 * SpriteAtlas::Gutter;
  ASSERT_GE(height, 40);
  // One column is enough, since a row has a single grey. A band put in the wrong place or left out
  // would break the sequence at its first row.
  for (int y = 0; y < height; ++y)
    ASSERT_EQ(laid.At(SpriteAtlas::Gutter + 3, SpriteAtlas::Gutter + y)[0], static_cast<std::uint8_t>(y))
        << "row " << y << " of the laid picture";
}
}  // namespace
