/*
 * Covers the parts of the settings panel that depend on what the device can do: the vibration
 * switch and the buttons that save and load a progress file. A test gives the harness device
 * handlers before the scene loads, opens the panel, taps controls by name and then reads
 * preferences, save data and the status text. The handlers keep what the game passes them, so a
 * test plays the device and answers a file request itself.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/preferences.h"
#include "progress/save_data.h"
#include "support/game_harness.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {
// Leaves the panel open and settled: the board must be ready before the tap, and the 60 steps let
// the panel finish moving.
void OpenSettings(GameHarness& game) {
  game.StartLevel(0);
  game.WaitForBoard();
  game.Tap("Settings Button");
  game.Step(60);
}

// False both for an object that does not exist and for one hidden by itself or a parent.
bool Shown(GameHarness& game, const std::string& name) {
  GameObject* object = game.GetEngine().ActiveScene().Find(name);
  return object && object->ActiveInHierarchy();
}

std::string StatusText(GameHarness& game) {
  return game.Object("Progress File Status").GetComponent<Text>()->GetText();
}
}  // namespace

TEST(SettingsExtrasTest, TheVibrationSwitchShowsOnlyWhereTheDeviceVibratesAndIsKept) {
  {
    GameHarness game({GameHarness::RowLevel("two", 2)});
    OpenSettings(game);
    EXPECT_FALSE(Shown(game, "Vibration Toggle"));
    EXPECT_FALSE(Shown(game, "Save Progress Button")) << "no files to keep on this device";
  }
  GameHarness game({GameHarness::RowLevel("two", 2)});
  // An empty handler is enough, as its presence is what makes the switch appear. It is set before
  // OpenSettings loads the scene.
  game.GetEngine().Device().vibrate = [](const std::vector<int>&) {};
  OpenSettings(game);
  ASSERT_TRUE(Shown(game, "Vibration Toggle"));
  auto* toggle = game.Object("Vibration Toggle").GetComponent<Toggle>();
  EXPECT_TRUE(toggle->IsOn()) << "on by default";
  game.Tap("Vibration Toggle");
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(Misc::Preferences::Vibration());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(game.GetEngine().Settings().GetInt(Misc::Preferences::VibrationKey, -1), 0);
  game.StartLevel(0);  // a new scene reads the stored choice
  game.Step();
  EXPECT_FALSE(game.Object("Vibration Toggle").GetComponent<Toggle>()->IsOn());
}

TEST(SettingsExtrasTest, TheProgressFileButtonsSaveAndLoadTheSameFileAsTheDesktop) {
  GameHarness game(GameHarness::RowLevels(3));
  game.WriteSave(0, {{"level_001", 2}});
  std::string savedName, savedText;
  Platform::DeviceServices::FileHandler picked;
  game.GetEngine().Device().saveFile = [&](const std::string& name, const std::string& text) {
    savedName = name;
    savedText = text;
  };
  // Keeps the game's callback instead of answering at once, so the test decides when the file
  // arrives and what it holds.
  game.GetEngine().Device().openFile = [&](Platform::DeviceServices::FileHandler handler) { picked = handler; };
  OpenSettings(game);
  ASSERT_TRUE(Shown(game, "Save Progress Button") && Shown(game, "Load Progress Button"));
  EXPECT_FALSE(Shown(game, "Progress File Status"));

  game.Tap("Save Progress Button");
  EXPECT_EQ(savedName, "tessel-progress.json");
  EXPECT_NE(savedText.find("\"tesselProgress\": 1"), std::string::npos) << savedText;
  EXPECT_NE(savedText.find("\"levelName\": \"level_001\""), std::string::npos) << savedText;

  game.Tap("Load Progress Button");
  ASSERT_TRUE(picked) << "the button asks the device for a file";
  // The file betters level_001 from two stars to three, adds level_002 and mutes the music, so
  // progress and settings are both seen to load.
  picked("elsewhere.json", R"({"tesselProgress": 1, "progress": {"currentLevelIndex": 1,
      "levelStarsData": [{"levelName": "level_001", "stars": 3}, {"levelName": "level_002", "stars": 1}]},
      "settings": {"Mute Music": 1}})");
  game.Step();  // the browser answers between frames; the panel shows it on the next
  EXPECT_EQ(Misc::SaveData::Instance().GetLevelStars("level_001"), 3);
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), 1);
  EXPECT_TRUE(Misc::Preferences::MuteMusic());
  EXPECT_FALSE(game.Object("Music Toggle").GetComponent<Toggle>()->IsOn()) << "the switch shows the loaded setting";
  EXPECT_EQ(StatusText(game), "Progress loaded");

  // Taken after the good load, so the comparison below shows that the refused file left the save
  // as it was.
  std::string before = TestSupport::ReadFile(game.Data() / "saves.json");
  game.Tap("Load Progress Button");
  picked("saves.json", before);  // a save file, not an export
  game.Step();
  EXPECT_EQ(StatusText(game), "That is not a Tessel progress file");
  EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "Progress file saves.json is not a Tessel progress export"));
  EXPECT_EQ(TestSupport::ReadFile(game.Data() / "saves.json"), before) << "nothing changed";

  game.Tap("Load Progress Button");
  // This export dates from the start of the test and holds two stars for level_001, fewer than the
  // three now kept, so it brings nothing new.
  picked("elsewhere.json", savedText);
  game.Step();
  EXPECT_EQ(StatusText(game), "Nothing new in that file");
}
