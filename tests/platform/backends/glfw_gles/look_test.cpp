#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "scenes/look/look_painter.h"
#include "scenes/sprite_catalog.h"
#include "support/game_harness.h"

namespace {
using namespace Platform;

// Every picture the game scene asks for has its own painting: none falls back to the plain
// placeholder, and each paints a picture of its box at the scale asked.
TEST(GameLook, EverySpriteOfTheGameSceneIsPainted) {
  TestSupport::GameHarness game;
  game.StartLevel(0);
  game.WaitForBoard();
  Scenes::Look::LookPainter painter(TestSupport::GameHarness::Catalogue());
  ASSERT_FALSE(BuildDrawList(game.GetEngine()).items.empty());
  for (const auto& [name, sprite] : Scenes::SpriteCatalog::All()) {
    EXPECT_TRUE(painter.Knows(name)) << name;
    float pixelsPerUnit = 64 / std::max(sprite->size.x, sprite->size.y);
    Bitmap image = painter.Paint(*sprite, pixelsPerUnit);
    EXPECT_FALSE(image.Empty()) << name;
    EXPECT_GT(image.BoxWidth(), 0) << name;
  }
}

TEST(GameLook, InterfacePicturesKeepTheirShapeWhoeverAsksFirst) {
  auto button = Scenes::SpriteCatalog::Get("ui/button", {1, 1});
  EXPECT_TRUE(button->nineSlice);
  EXPECT_EQ(button->size, Vector2(120, 120));
  EXPECT_EQ(Scenes::SpriteCatalog::Get("bg/7")->size, Vector2(1080, 1920));
  EXPECT_EQ(Scenes::SpriteCatalog::Get("piece/test/body", {3, 2})->size, Vector2(3, 2));
}

// A piece's body is opaque in its cells and clear off them, so the silhouette reads exactly.
TEST(GameLook, APieceBodyCoversItsCellsOnly) {
  Scenes::Look::LookPainter painter(TestSupport::GameHarness::Catalogue());
  Sprite l3{"piece/L3-0/body", {2, 2}};  // cells (0,0), (1,0), (0,1): the top right is empty
  Bitmap image = painter.Paint(l3, 32);
  ASSERT_FALSE(image.Empty());
  auto alphaAt = [&](float u, float v) {
    int x = image.Margin + static_cast<int>(u * image.BoxWidth()),
        y = image.Margin + static_cast<int>(v * image.BoxHeight());
    return image.At(x, y)[3];
  };
  EXPECT_EQ(alphaAt(0.25f, 0.25f), 255);
  EXPECT_EQ(alphaAt(0.75f, 0.25f), 255);
  EXPECT_EQ(alphaAt(0.25f, 0.75f), 255);
  EXPECT_EQ(alphaAt(0.75f, 0.75f), 0);
}

}  // namespace
