// What a tap answers with on the menu and the settings panel: a locked level shakes and sounds
// softly, the level list's buttons and the settings switches click.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"
#include "support/game_harness.h"
#include "ui/map/level_button.h"
#include "ui/map/map_button.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {
void OpenMenu(GameHarness& game) {
  game.GetEngine().LoadSceneImmediate("Menu");
  game.StepSeconds(0.5);  // past the fade-in
}
}  // namespace

TEST(MenuFeedbackTest, ALockedMapButtonShakesAndSoundsSoftlyAndStartsNothing) {
  GameHarness game(GameHarness::RowLevels(6));
  game.WriteSave(2);  // levels 1 to 3 won, 4 next, 5 and 6 locked
  OpenMenu(game);
  struct Case {
    const char* button;
    bool locked;
  };
  // Both cases share one game, so the locked button has to come first: the tap on the open one
  // starts its level, and the loop ends there.
  for (const Case& c : {Case{"level_005", true}, Case{"level_002", false}}) {
    SCOPED_TRACE(c.button);
    GameObject& button = game.Object(c.button);
    ASSERT_EQ(button.GetComponent<UI::Map::MapButton>()->ButtonType == UI::Map::MapButton::MapButtonType::Locked,
              c.locked);
    game.Sounds().Clear();
    game.Tap(button);
    float largest = 0;
    // The loop compares scene addresses before it reads the button again, so it stops as soon as
    // another scene is active instead of using a button of the scene that was left.
    const Scene* menu = &game.GetEngine().ActiveScene();
    for (int f = 0; f < 30 && &game.GetEngine().ActiveScene() == menu; ++f) {
      largest = std::max(largest, std::abs(Math::ZAngleDegrees(button.GetTransform().LocalRotation())));
      game.Step();
    }
    if (!c.locked) {
      EXPECT_EQ(largest, 0.0f) << "an open level's button shook";
      EXPECT_EQ(game.Sounds().CountOf("piece_reject"), 0);
      break;  // it starts its level
    }
    EXPECT_GT(largest, 1.0f) << "the locked button did not shake";
    // Exactly zero is asked for, so the shake must end within the 30 frames sampled above and put
    // the rotation back, not just come close to it.
    EXPECT_EQ(Math::ZAngleDegrees(button.GetTransform().LocalRotation()), 0.0f) << "it did not come to rest";
    ASSERT_EQ(game.Sounds().CountOf("piece_reject"), 1);
    for (const auto& play : game.Sounds().Plays())
      if (play.clip == "piece_reject") {
        EXPECT_LT(play.Gain(), 0.5f) << "not a soft sound";
      }
    EXPECT_EQ(game.GetEngine().ActiveScene().Name(), "Menu");
    EXPECT_EQ(Gameplay::Data::Level::SelectedLevel, nullptr);
  }
}

TEST(MenuFeedbackTest, AShakeCutShortLeavesTheButtonUpright) {
  GameHarness game(GameHarness::RowLevels(6));
  game.WriteSave(2);
  OpenMenu(game);
  GameObject& button = game.Object("level_005");
  game.Tap(button);
  // Three frames after the tap the shake is still under way. The two asserts prove it, because
  // without a turn in progress the checks after the deactivation would pass for nothing.
  game.Step(3);
  ASSERT_TRUE(button.GetComponent<UI::Map::MapButton>()->IsShaking());
  ASSERT_NE(Math::ZAngleDegrees(button.GetTransform().LocalRotation()), 0.0f) << "no turn to cut short";

  // No frame is stepped between this call and the checks, so the deactivation itself has to end
  // the shake and reset the rotation.
  button.SetActive(false);

  EXPECT_FALSE(button.GetComponent<UI::Map::MapButton>()->IsShaking());
  EXPECT_EQ(Math::ZAngleDegrees(button.GetTransform().LocalRotation()), 0.0f);
}

TEST(MenuFeedbackTest, TheLevelListsButtonsAndTheSettingsSwitchesClick) {
  GameHarness game(GameHarness::RowLevels(3));
  OpenMenu(game);
  game.Tap("Level List Button");
  game.Step(2);
  std::vector<UI::Map::LevelButton*> buttons;
  game.Object("Level List").GetComponentsInChildren<UI::Map::LevelButton>(buttons);
  GameObject* first = nullptr;
  for (auto* b : buttons)
    if (!first && b->GetGameObject().ActiveInHierarchy()) first = &b->GetGameObject();
  ASSERT_NE(first, nullptr);
  game.Sounds().Clear();
  game.Tap(*first);
  EXPECT_EQ(game.Sounds().CountOf("ui_click"), 1) << "a level list button did not click";

  // The settings switches are reached through the game scene, so the test leaves the menu here.
  game.StartLevel(0);
  game.WaitForBoard();
  game.Tap("Settings Button");
  game.Step(60);
  for (const char* name : {"Music Toggle", "Sound Toggle"}) {
    // Cleared for each switch so that the count covers just the tap that turns it off. The tap
    // that turns it on again comes after the check, and the next clear drops its sound.
    game.Sounds().Clear();
    game.Tap(name);  // off
    EXPECT_EQ(game.Sounds().CountOf("ui_click"), 1) << name << " did not click when flipped";
    game.Tap(name);  // and on again
  }
}
