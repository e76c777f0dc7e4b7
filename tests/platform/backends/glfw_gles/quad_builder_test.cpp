/*
 * Builds small draw lists by hand, runs them through QuadBuilder and checks the frame geometry
 * that comes out: vertices, batches, clips, projections and the counts of skipped and culled
 * items. The fixture joins a sprite atlas fed by a flat white painter, a font that starts
 * unloaded, the builder over both, and a reusable list and frame. A test fills the list, calls
 * Build with a framebuffer size, then reads the frame. The expected numbers rest on a canvas of
 * 1080 x 1920 units, drawn at half a pixel a unit in a 540 x 960 window.
 */
#include "platform/backends/glfw_gles/quad_builder.h"

#include <gtest/gtest.h>

#include "platform/backends/glfw_gles/render_fixtures.h"

namespace {
using namespace Platform;
using namespace Platform::Backends;

// Flat white pictures; "glow" reaches a quarter of its box past every side.
Bitmap FlatPainter(const Sprite& sprite, float pixelsPerUnit) {
  int margin = sprite.name == "glow" ? static_cast<int>(sprite.size.x * pixelsPerUnit / 4) : 0;
  // At least one pixel a side, so a tiny sprite still gives a picture. The margin is added on both
  // sides: a glow 40 pixels wide gets a margin of 10 and a picture 60 wide.
  int w = std::max(1, static_cast<int>(sprite.size.x * pixelsPerUnit)) + 2 * margin;
  int h = std::max(1, static_cast<int>(sprite.size.y * pixelsPerUnit)) + 2 * margin;
  Bitmap image(w, h, margin);
  std::fill(image.Pixels.begin(), image.Pixels.end(), std::uint8_t{255});
  return image;
}

// Corners run bottom left, bottom right, top right, top left. The tests rely on that order when
// they read vertices[0] as the low corner and vertices[2] as the high one. The item keeps a bare
// pointer, so the sprite must outlive it; text items pass nullptr and set their kind afterwards.
DrawItem Quad(DrawSpace space, SpritePtr sprite, Vector2 lo, Vector2 hi, int order = 0) {
  DrawItem item;
  item.kind = space == DrawSpace::World ? DrawKind::Sprite : DrawKind::Image;
  item.space = space;
  item.sprite = sprite.get();
  item.corners[0] = lo;
  item.corners[1] = {hi.x, lo.y};
  item.corners[2] = hi;
  item.corners[3] = {lo.x, hi.y};
  item.sortingOrder = order;
  return item;
}

// Held for the whole run, as the game's catalogue holds its sprites: draw items only point at them.
SpritePtr MakeSprite(const std::string& name, Vector2 size, float nineSlice = 0) {
  // Growing the vector moves the shared pointers, not the sprites, so pointers taken earlier stay
  // good. Each call makes a new sprite, even for a name used before.
  static std::vector<SpritePtr> held;
  auto s = std::make_shared<Sprite>();
  held.push_back(s);
  s->name = name;
  s->size = size;
  s->nineSlice = nineSlice > 0;
  s->border = nineSlice;
  return s;
}

// Takes x and y without dividing by w, which holds for the orthographic projections used here,
// where w stays 1.
Vector2 Ndc(const Matrix4& m, Vector2 p) { return Vector2(m * Vector4(p, 0, 1)); }

// Members are built in the order declared, so atlas and font must stand before the builder that
// refers to them. The builder has the font's address, which is why a test can load the font after
// the builder exists.
class QuadBuilding : public ::testing::Test {
 protected:
  SpriteAtlas atlas{FlatPainter, 1024};
  FontAtlas font;
  QuadBuilder builder{atlas, &font};
  FrameGeometry frame;
  DrawList list;
};

// One sprite serves all four quads, so only the change of space can split the batches. A quad has
// four vertices, so the second batch starts at 2 x 4 = 8.
TEST_F(QuadBuilding, QuadsInARowOfOneTextureAndPassShareABatch) {
  auto cell = MakeSprite("cell", {1, 1});
  list.items = {Quad(DrawSpace::World, cell, {0, 0}, {1, 1}), Quad(DrawSpace::World, cell, {1, 0}, {2, 1}),
                Quad(DrawSpace::Interface, cell, {0, 0}, {100, 100}),
                Quad(DrawSpace::Interface, cell, {100, 0}, {200, 100})};
  builder.Build(list, {540, 960}, frame);
  ASSERT_EQ(frame.batches.size(), 2u);
  EXPECT_EQ(frame.batches[0].space, DrawSpace::World);
  EXPECT_EQ(frame.batches[0].quadCount, 2);
  EXPECT_EQ(frame.batches[1].space, DrawSpace::Interface);
  EXPECT_EQ(frame.batches[1].firstVertex, 8);
  EXPECT_EQ(frame.QuadCount(), 4);
}

// Both panels share a picture, yet they must not be joined: drawing the second one early would put
// it under the text instead of after it.
TEST_F(QuadBuilding, TextBetweenPicturesKeepsTheListOrder) {
  TESSEL_LOAD_FONT_OR_SKIP(font);
  auto panel = MakeSprite("panel", {1, 1});
  DrawItem text = Quad(DrawSpace::Interface, nullptr, {0, 0}, {400, 100});
  text.kind = DrawKind::Text;
  text.text = "Level";
  text.fontSize = 40;
  list.items = {Quad(DrawSpace::Interface, panel, {0, 0}, {400, 100}), text,
                Quad(DrawSpace::Interface, panel, {0, 200}, {400, 300})};
  builder.Build(list, {540, 960}, frame);
  ASSERT_EQ(frame.batches.size(), 3u);
  EXPECT_EQ(frame.batches[1].texture, Batch::FontTexture);
  EXPECT_EQ(frame.batches[1].quadCount, 5) << "one quad a letter";
  EXPECT_EQ(frame.skippedItems, 0);
}

struct ProjectionCase {
  Vector2Int framebuffer;
  Vector2 canvasOriginNdc;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.framebuffer.x << "x" << c.framebuffer.y; }

class InterfaceProjection : public QuadBuilding, public ::testing::WithParamInterface<ProjectionCase> {};

// The canvas fills the window's height or width, aspect kept, centred.
TEST_P(InterfaceProjection, PutsTheCanvasInTheMiddle) {
  // The list is empty here: the projection must be filled in even when there is nothing to draw.
  builder.Build(list, GetParam().framebuffer, frame);
  Vector2 lo = Ndc(frame.interfaceProjection, {0, 0}), hi = Ndc(frame.interfaceProjection, {1080, 1920});
  EXPECT_NEAR(lo.x, GetParam().canvasOriginNdc.x, 1e-3f);
  EXPECT_NEAR(lo.y, GetParam().canvasOriginNdc.y, 1e-3f);
  // The far corner mirrors the near one, which is what centred means in coordinates running from
  // -1 to 1.
  EXPECT_NEAR(hi.x, -lo.x, 1e-3f);
  EXPECT_NEAR(hi.y, -lo.y, 1e-3f);
}

// At 1000 x 960 the height decides: scale 960 / 1920 = 0.5, so the canvas is 540 of 1000 pixels
// wide and its left edge lies at -0.54. At 540 x 1200 the width decides, also 0.5: the canvas is
// 960 of 1200 high and starts at -0.8.
INSTANTIATE_TEST_SUITE_P(Windows, InterfaceProjection,
                         ::testing::Values(ProjectionCase{{540, 960}, {-1, -1}},
                                           ProjectionCase{{1000, 960}, {-0.54f, -1}},
                                           ProjectionCase{{540, 1200}, {-1, -0.8f}}));

// The view is 20 units high and, in a square window, 20 wide around (0, 2), so (10, 12) is its top
// right corner. 1000 pixels over 20 units give 50 a unit. That scale is read after Build, which is
// given the window and the camera.
TEST_F(QuadBuilding, TheWorldCameraShowsItsHalfHeightAndTheWindowsAspect) {
  list.cameraCenter = {0, 2};
  list.cameraHalfHeight = 10;
  builder.Build(list, {1000, 1000}, frame);
  EXPECT_NEAR(Ndc(frame.worldProjection, {10, 12}).x, 1, 1e-4f);
  EXPECT_NEAR(Ndc(frame.worldProjection, {10, 12}).y, 1, 1e-4f);
  EXPECT_NEAR(builder.WorldPixelsPerUnit(), 50, 1e-3f);
}

TEST_F(QuadBuilding, ANineSlicePictureKeepsItsCornersWhenStretched) {
  // The border is a share of the picture's side: 0.45 x 120 = 54 units. Stretched to 600 wide, the
  // corners keep their 54 and the middle column takes the other 492.
  auto button = MakeSprite("button", {120, 120}, 0.45f);
  list.items = {Quad(DrawSpace::Interface, button, {0, 0}, {600, 120})};
  builder.Build(list, {540, 960}, frame);
  ASSERT_EQ(frame.QuadCount(), 9);
  // The first quad is the bottom-left corner: 54 canvas units square.
  EXPECT_FLOAT_EQ(frame.vertices[1].x - frame.vertices[0].x, 54);
  EXPECT_FLOAT_EQ(frame.vertices[3].y - frame.vertices[0].y, 54);
  // Nine quads make 36 vertices; index 34 is the third corner, the top right, of the last quad.
  EXPECT_FLOAT_EQ(frame.vertices[frame.vertices.size() - 2].x, 600) << "the last quad ends at the right edge";
}

// The glow's margin is a quarter of its 2 units, so the quad runs from -0.5 to 2.5 while the
// item's box stays 0 to 2. The painter cuts the margin to whole pixels, hence the wider tolerance.
TEST_F(QuadBuilding, APictureMarginReachesPastTheBox) {
  list.items = {Quad(DrawSpace::World, MakeSprite("glow", {2, 2}), {0, 0}, {2, 2})};
  builder.Build(list, {540, 960}, frame);
  ASSERT_EQ(frame.QuadCount(), 1);
  EXPECT_NEAR(frame.vertices[0].x, -0.5f, 0.02f);
  EXPECT_NEAR(frame.vertices[2].x, 2.5f, 0.02f);
}

TEST_F(QuadBuilding, MaskedItemsCarryTheirClipInFramebufferPixels) {
  DrawItem item = Quad(DrawSpace::Interface, MakeSprite("row", {1, 1}), {0, 0}, {100, 100});
  item.clipped = true;
  // In canvas units: at half a pixel a unit, 540 x 960 becomes the 270 x 480 pixels expected
  // below.
  item.clip = {0, 0, 540, 960};
  list.items = {item};
  builder.Build(list, {540, 960}, frame);
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_TRUE(frame.batches[0].clipped);
  EXPECT_EQ(frame.batches[0].clip, Vector4(0, 0, 270, 480));
}

TEST_F(QuadBuilding, ItemsWithNothingToShowAreCountedNotDrawn) {
  DrawItem text = Quad(DrawSpace::Interface, nullptr, {0, 0}, {10, 10});
  text.kind = DrawKind::Text;
  text.text = "no font loaded";
  // One item has no sprite, the other is text while the fixture's font is still unloaded. Each
  // counts as one skipped item, however many letters it has.
  list.items = {Quad(DrawSpace::World, nullptr, {0, 0}, {1, 1}), text};
  builder.Build(list, {540, 960}, frame);
  EXPECT_EQ(frame.QuadCount(), 0);
  EXPECT_EQ(frame.skippedItems, 2);
}

TEST(PremultipliedTint, ScalesColourByAlpha) {
  std::uint8_t out[4];
  Backends::PremultipliedBytes({1, 0.5f, 0, 0.5f}, out);
  // Half of 255 is 127.5 and a quarter is 63.75; both round up, where cutting off the fraction
  // would give 127 and 63.
  EXPECT_EQ(out[0], 128);
  EXPECT_EQ(out[1], 64);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 128);
}

}  // namespace

namespace {
TEST_F(QuadBuilding, ABackdropFillingTheCanvasFillsAWiderWindow) {
  DrawItem picture = Quad(DrawSpace::Backdrop, MakeSprite("bg/0", {1080, 1920}), {0, 0}, {1080, 1920});
  DrawItem shape = Quad(DrawSpace::Backdrop, MakeSprite("shape", {1, 1}), {0, 0}, {100, 100});
  list.items = {picture, shape};
  // The scale is 480 / 1920 = 0.25. To cover 500 pixels instead of 270 the picture must grow about
  // 1.85 times, in height as well, so it runs past the top and bottom.
  builder.Build(list, {500, 480}, frame);  // the canvas is 270 x 480 of it, centred
  ASSERT_EQ(frame.QuadCount(), 2);
  Vector2 lo = Ndc(frame.interfaceProjection, {frame.vertices[0].x, frame.vertices[0].y});
  Vector2 hi = Ndc(frame.interfaceProjection, {frame.vertices[2].x, frame.vertices[2].y});
  EXPECT_LE(lo.x, -1.0f);
  EXPECT_GE(hi.x, 1.0f);
  EXPECT_NEAR((hi.x - lo.x) / (hi.y - lo.y), (1080.0f / 1920.0f) * (480.0f / 500.0f), 1e-3f) << "aspect kept";
  // Vertex 4 opens the second quad. The small shape does not fill the canvas, so it must not be
  // enlarged along with the picture.
  EXPECT_EQ(frame.vertices[4].x, 0) << "other backdrop items stay where they are";
}
}  // namespace

namespace {
// Laid-out texts are remembered between frames: every frame must give the quads a builder that
// never saw the texts before gives, as the texts move, change, come and go.
TEST_F(QuadBuilding, RememberedTextsGiveTheQuadsOfAFreshLayout) {
  TESSEL_LOAD_FONT_OR_SKIP(font);
  auto text = [](const char* words, Vector2 lo, Vector2 hi, float size) {
    DrawItem item = Quad(DrawSpace::Interface, nullptr, lo, hi);
    item.kind = DrawKind::Text;
    item.text = words;
    item.fontSize = size;
    return item;
  };
  const std::vector<std::vector<DrawItem>> frames = {
      {text("Level 12", {0, 0}, {400, 100}, 40), text("Play", {0, 300}, {400, 400}, 60)},
      {text("Level 12", {0, 0}, {400, 100}, 40), text("Play", {0, 300}, {400, 400}, 60)},
      {text("Level 12", {10, 20}, {410, 120}, 40), text("Play", {0, 300}, {400, 400}, 60)},  // moved
      {text("Level 13", {10, 20}, {410, 120}, 40)},                                          // changed, one gone
      {text("Level 13", {10, 20}, {410, 120}, 44), text("Play", {0, 300}, {400, 400}, 60)},  // bigger, back
      {text("Level 13 is a long caption", {10, 20}, {210, 120}, 44)},                        // broken in lines
  };
  // The fixture's builder lives through all the frames and so carries its remembered texts, while
  // the one it is compared with is made anew in each round.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    list.items = frames[i];
    builder.Build(list, {540, 960}, frame);
    FontAtlas freshFont;
    TESSEL_LOAD_FONT_OR_SKIP(freshFont);
    SpriteAtlas freshAtlas{FlatPainter, 1024};
    QuadBuilder fresh{freshAtlas, &freshFont};
    FrameGeometry expected;
    fresh.Build(list, {540, 960}, expected);
    // Must stop the test on a mismatch, since the loop below indexes both vertex lists with one
    // counter.
    ASSERT_EQ(frame.vertices.size(), expected.vertices.size()) << "frame " << i;
    // Texture places differ, the fresh font's page holding only this frame's glyphs.
    for (std::size_t v = 0; v < frame.vertices.size(); ++v) {
      EXPECT_EQ(frame.vertices[v].x, expected.vertices[v].x) << "frame " << i << " vertex " << v;
      EXPECT_EQ(frame.vertices[v].y, expected.vertices[v].y) << "frame " << i << " vertex " << v;
    }
  }
}
}  // namespace

namespace {
// A masked list draws only what shows: quads wholly outside the clip's scissor box are left out,
// so the pictures either side of an unseen text still share one batch.
TEST_F(QuadBuilding, QuadsWhollyOutsideTheirClipAreLeftOutAndBreakNoBatch) {
  TESSEL_LOAD_FONT_OR_SKIP(font);
  auto cell = MakeSprite("cell", {1, 1});
  // The canvas at 540 x 960 is drawn at half a pixel a unit from the corner: the clip, 500 units
  // square, is the scissor box of 250 pixels.
  auto clipped = [](DrawItem item) {
    item.clipped = true;
    item.clip = {0, 0, 500, 500};
    return item;
  };
  // The text's box begins at 600 units, pixel 300, above the scissor box's top edge at 250. Placed
  // between two cells in the list, it would split their batch if its letters were drawn.
  DrawItem hiddenText = clipped(Quad(DrawSpace::Interface, nullptr, {0, 600}, {400, 700}));
  hiddenText.kind = DrawKind::Text;
  hiddenText.text = "Level";
  hiddenText.fontSize = 40;
  // In pixels the second cell spans 225 to 275 and crosses the edge at 250, so it is kept whole.
  // The last starts exactly at 250 and shares no pixel with the box.
  list.items = {clipped(Quad(DrawSpace::Interface, cell, {0, 0}, {100, 100})), hiddenText,
                clipped(Quad(DrawSpace::Interface, cell, {450, 0}, {550, 100})),   // half in: kept
                clipped(Quad(DrawSpace::Interface, cell, {500, 0}, {600, 100}))};  // touching: out
  builder.Build(list, {540, 960}, frame);
  EXPECT_EQ(frame.QuadCount(), 2);
  EXPECT_EQ(frame.culledQuads, 5 + 1) << "the five letters and the picture beyond the edge";
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].quadCount, 2);
}
}  // namespace
