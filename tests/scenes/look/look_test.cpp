#include <gtest/gtest.h>

#include <algorithm>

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

// A picture painted a band of rows at a time, the bands laid together, is the picture painted
// whole, byte for byte.
TEST(GameLook, EveryPicturePaintedInBandsIsThePicturePaintedWhole) {
  TestSupport::GameHarness game;
  game.StartLevel(0);
  game.WaitForBoard();
  Scenes::Look::LookPainter painter(TestSupport::GameHarness::Catalogue());
  SpriteBandPainter bands = painter.AsBandPainter();
  const double cuts[] = {0, 0.3, 0.7, 1};
  for (const auto& [name, sprite] : Scenes::SpriteCatalog::All()) {
    float pixelsPerUnit = 64 / std::max(sprite->size.x, sprite->size.y);
    Bitmap whole = painter.Paint(*sprite, pixelsPerUnit);
    Bitmap laid(whole.Width, whole.Height, whole.Margin);
    for (int i = 0; i < 3; ++i) {
      RowBand band{cuts[i], cuts[i + 1]};
      Bitmap part = bands(*sprite, pixelsPerUnit, band);
      ASSERT_EQ(part.Width, whole.Width) << name;
      ASSERT_EQ(part.Height, whole.Height) << name;
      for (int y = band.First(part.Height); y < band.End(part.Height); ++y)
        std::copy_n(part.At(0, y), static_cast<std::size_t>(part.Width) * 4, laid.At(0, y));
    }
    EXPECT_EQ(laid.Pixels, whole.Pixels) << name << " differs when painted in bands";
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
