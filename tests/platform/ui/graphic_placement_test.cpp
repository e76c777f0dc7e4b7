// Graphics placed side by side in one object's box: drawn, and hit, where they are placed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw_list.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {
using namespace Platform;

// Puts graphics in part of a box whose parent is scaled, so offsets and sizes given in the box's
// own units come out doubled on the canvas.
class GraphicPlacementTest : public TestSupport::UiTest {
 protected:
  // A 300 x 100 box centred on the canvas (540, 960), under a parent scaled by 2.
  void SetUp() override {
    UiTest::SetUp();
    auto& parent = Box("Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    row = &Box("Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}, &parent.GetGameObject());
  }
  // Asks the canvas for its draw items directly; call it after a step, so that the graphics just
  // added have been through a frame.
  std::vector<DrawItem> Drawn() {
    std::vector<DrawItem> items;
    canvas->GetComponent<Canvas>()->CollectDraw(items);
    return items;
  }
  RectTransform* row = nullptr;
};

TEST_F(GraphicPlacementTest, EachGraphicIsDrawnOverItsPartScaledWithTheBox) {
  struct Case {
    Vector2 offset, size;
  };
  const Case cases[] = {{{-100, 0}, {80, 80}}, {{0, 10}, {60, 40}}, {{100, -20}, {50, 50}}};
  auto sprite = std::make_shared<Sprite>();
  for (const Case& c : cases)
    row->GetGameObject().AddComponent<Image>(sprite, Color{1, 1, 1, 1}).PlaceInBox(c.offset, c.size);
  runner.Step();

  std::vector<DrawItem> items = Drawn();
  // One item for each image, in the order they were added, is what lets items[i] be compared with
  // cases[i].
  ASSERT_EQ(items.size(), std::size(cases));
  const Vector2 centre{540, 960};
  const float scale = 2;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    // The offset runs from the box's centre to the part's centre. The first case spans 540 + (-100
    // - 40) * 2 = 260 to 540 + (-100 + 40) * 2 = 420 across. Corner 0 is the bottom left and
    // corner 2 the top right.
    Vector2 expectedMin = centre + (cases[i].offset - cases[i].size * 0.5f) * scale;
    Vector2 expectedMax = centre + (cases[i].offset + cases[i].size * 0.5f) * scale;
    EXPECT_NEAR(items[i].corners[0].x, expectedMin.x, 1e-3f);
    EXPECT_NEAR(items[i].corners[0].y, expectedMin.y, 1e-3f);
    EXPECT_NEAR(items[i].corners[2].x, expectedMax.x, 1e-3f);
    EXPECT_NEAR(items[i].corners[2].y, expectedMax.y, 1e-3f);
  }
}

TEST_F(GraphicPlacementTest, ATextPlacedInTheBoxKeepsTheBoxsScaleForItsGlyphs) {
  auto& label = row->GetGameObject().AddComponent<Text>("12", 40.0f, Color{1, 1, 1, 1});
  label.PlaceInBox({0, 25}, {300, 50});
  runner.Step();

  std::vector<DrawItem> items = Drawn();
  ASSERT_EQ(items.size(), 1u);
  // The size asked for is in box units, so the glyphs grow with the parent's scale to 80; the part
  // itself covers the upper half of the box, 960 to 1060.
  EXPECT_FLOAT_EQ(items[0].fontSize, 40.0f * 2);
  EXPECT_NEAR(items[0].corners[0].y, 960 + (25 - 25) * 2.0f, 1e-3f);
  EXPECT_NEAR(items[0].corners[2].y, 960 + (25 + 25) * 2.0f, 1e-3f);
}

TEST_F(GraphicPlacementTest, OnlyThePlacedPartIsHit) {
  // On the canvas the part covers x 690 to 790 and y 910 to 1010. The points tried are (740, 960)
  // and (780, 1000) inside it, and x 540 and 800 outside. No sprite is needed to be hit.
  row->GetGameObject().AddComponent<Image>(nullptr, Color{1, 1, 1, 1}).PlaceInBox({100, 0}, {50, 50});
  runner.Step();
  const Canvas& view = *canvas->GetComponent<Canvas>();

  EXPECT_EQ(view.Raycast({540 + 100 * 2, 960}), &row->GetGameObject()) << "the part's centre";
  EXPECT_EQ(view.Raycast({540 + (100 + 20) * 2, 960 + 20 * 2}), &row->GetGameObject()) << "inside the part";
  EXPECT_EQ(view.Raycast({540, 960}), nullptr) << "the box's centre, outside the part";
  EXPECT_EQ(view.Raycast({540 + (100 + 30) * 2, 960}), nullptr) << "past the part's right edge";
}

}  // namespace
