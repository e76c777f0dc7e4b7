/*
 * Checks when the background picture changes as a player moves between levels, and how a swap
 * draws its new picture. BackgroundGame offers sixteen one-piece levels, and Enter loads one and
 * returns the picture on screen. The picture shown and the last position outlive a scene, so they
 * carry over from one Enter to the next and are reset around each game. The random generator is
 * seeded after the game is built, which makes the draws repeatable.
 */
#include "ui/ingame/background_swap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/random.h"
#include "platform/ui/image.h"
#include "ui/ingame/ingame_scene.h"

using namespace Platform;
using InGameUiTests::RowLevel;
using TestSupport::GameHarness;
using UI::InGame::BackgroundSwap;

namespace {
struct BackgroundGame : GameHarness {
  // The run's state is static, so it is reset on both sides: a game neither inherits a picture
  // from an earlier test nor leaves one behind.
  BackgroundGame() : GameHarness(Sixteen()) { BackgroundSwap::ResetRun(); }
  ~BackgroundGame() { BackgroundSwap::ResetRun(); }
  static std::vector<Gameplay::Data::LevelPtr> Sixteen() {
    std::vector<Gameplay::Data::LevelPtr> levels;
    for (int i = 0; i < 16; ++i) levels.push_back(RowLevel("level" + std::to_string(i), 1));
    return levels;
  }
  BackgroundSwap& Swapper() { return *GetEngine().FindObjectOfType<BackgroundSwap>(); }
  // Enters the level at this position in a new game scene; the picture it shows.
  SpritePtr Enter(int position) {
    StartLevel(position);
    Step();
    SpritePtr shown = Object("Background").GetComponent<Image>()->GetSprite();
    EXPECT_EQ(shown, BackgroundSwap::CurrentBackground());
    return shown;
  }
};

// A level to enter, and whether its picture must differ from the one of the visit just before it.
struct Visit {
  int position;
  bool changes;
};
}  // namespace

TEST(BackgroundSwapTest, ThePictureChangesOnEnteringEachFifthLevelButNotOnItsReplay) {
  // Position 5 changes the picture when reached from 4 but not when entered again straight away.
  // Position 0 counts as a fifth level too, so going from 3 to 0 changes it.
  const Visit run[] = {{1, false}, {4, false}, {5, true},  {5, false}, {6, false},
                       {10, true}, {15, true}, {3, false}, {0, true}};
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BackgroundGame game;
    Random::InitState(seed);
    SpritePtr shown = game.Enter(0);  // the first scene of the run draws a picture
    ASSERT_TRUE(shown);
    // This reference belongs to the current scene's swapper, so it is used only before the next
    // Enter loads a new scene.
    const auto& pictures = game.Swapper().Backgrounds;
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), shown), pictures.end());
    for (const Visit& visit : run) {
      SpritePtr next = game.Enter(visit.position);
      if (visit.changes)
        EXPECT_NE(next, shown) << "position " << visit.position;
      else
        EXPECT_EQ(next, shown) << "position " << visit.position;
      shown = next;
    }
  }
}

TEST(BackgroundSwapTest, AFirstSceneAtAFifthLevelChangesThePictureAgainOnItsReplay) {
  BackgroundGame game;
  Random::InitState(4);
  SpritePtr first = game.Enter(5);
  EXPECT_NE(game.Enter(5), first);  // the first scene left the last position at 0
  SpritePtr second = BackgroundSwap::CurrentBackground();
  // The last position is now 5, so this entry is a plain replay.
  EXPECT_EQ(game.Enter(5), second);
}

TEST(BackgroundSwapTest, ASwapGivesUpAfterFiveDrawsOfThePictureShown) {
  BackgroundGame game;
  game.Enter(1);
  BackgroundSwap& swap = game.Swapper();
  SpritePtr a = swap.Backgrounds[0], b = swap.Backgrounds[1];
  swap.Backgrounds = {a};
  swap.Swap();
  ASSERT_EQ(BackgroundSwap::CurrentBackground(), a);
  swap.Swap();  // one picture: nothing else to draw
  EXPECT_EQ(BackgroundSwap::CurrentBackground(), a);

  // With a shown and b the other: the swap changes only when one of the first five draws is b.
  swap.Backgrounds = {a, b};
  // After four draws of a, the fifth can still bring b; after five the swap has to keep a.
  for (int hitsFirst : {4, 5}) {
    SCOPED_TRACE(std::to_string(hitsFirst) + " draws of the picture shown first");
    std::uint32_t seed = 0;
    for (bool found = false; !found; ++seed) {
      RandomGenerator mirror(seed);
      // Counts how many draws in a row pick index 0, which is a. The count runs on to 6, so a
      // result of 5 means that the sixth draw is b, and a swap that drew once too often would show
      // b.
      int hits = 0;
      while (hits < 6 && mirror.Range(0, 2) == 0) ++hits;
      found = hits == hitsFirst;
    }
    // The loop raises the seed once more after finding a match; this steps back to the matching
    // one.
    --seed;
    Random::InitState(seed);
    swap.Swap();
    EXPECT_EQ(BackgroundSwap::CurrentBackground(), hitsFirst < BackgroundSwap::MaxDraws ? b : a);
    EXPECT_EQ(game.Object("Background").GetComponent<Image>()->GetSprite(), BackgroundSwap::CurrentBackground());
    swap.Backgrounds = {a};
    swap.Swap();  // back to a, whatever happened
    swap.Backgrounds = {a, b};
    ASSERT_EQ(BackgroundSwap::CurrentBackground(), a);
  }
}
