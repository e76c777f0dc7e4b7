/*
 * Checks the shipped language files against each other, against the labels of the game's scenes
 * and against the index the build packs. English is the reference: the other files must have
 * exactly its keys, and the scenes' own texts must equal its values. The remaining tests switch
 * language through the buttons of the menu and the settings panel, then look at the captions and
 * the stored choice. The loaded table is shared through Localization, so a test that needs a fresh
 * start unloads it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"
#include "ui/localization/localization.h"
#include "ui/localization/localization_data.h"
#include "ui/localization/localized_text.h"

using namespace Platform;
using Misc::Localization;
using Misc::LocalizationData;
using TestSupport::GameHarness;
using UI::General::LocalizedText;

namespace {
// A new language file must be added here too: the index test compares this count with the files in
// the folder.
const char* const ShippedLanguages[] = {"english", "deutsch", "espanol"};

std::filesystem::path LanguageFolder() { return std::filesystem::path(TESSEL_SOURCE_ASSETS) / Localization::Folder; }

// A skipped entry counts as a failure here, though Parse itself accepts the file. After a failed
// parse the caller gets an empty record, so the test goes on and reports instead of reading a
// missing value.
LocalizationData Shipped(const std::string& fileName) {
  std::string problem;
  std::vector<std::string> skipped;
  auto data =
      LocalizationData::Parse(TestSupport::ReadFile(LanguageFolder() / (fileName + ".json")), problem, &skipped);
  EXPECT_TRUE(data) << fileName << " " << problem;
  EXPECT_TRUE(skipped.empty()) << fileName << ": " << (skipped.empty() ? "" : skipped.front());
  return data.value_or(LocalizationData{});
}

// Reports repeated keys and empty texts while it collects, since comparing the finished sets would
// not show either.
std::set<std::string> Keys(const LocalizationData& data) {
  std::set<std::string> keys;
  for (const auto& entry : data.Entries) {
    EXPECT_TRUE(keys.insert(entry.Key).second) << "key \"" << entry.Key << "\" twice";
    EXPECT_FALSE(entry.Value.empty()) << "key \"" << entry.Key << "\" has no text";
  }
  return keys;
}

// Every label of the scene, also those whose objects are hidden until later.
std::vector<LocalizedText*> Labels(Engine& engine) {
  std::vector<LocalizedText*> labels;
  for (GameObject* root : engine.ActiveScene().RootObjects()) root->GetComponentsInChildren(labels, true);
  return labels;
}

class ShippedLanguage : public ::testing::TestWithParam<const char*> {};

// Comparing whole sets catches a missing key and a surplus one alike.
TEST_P(ShippedLanguage, HasATextForEveryKeyOfEnglishAndNoOther) {
  LocalizationData data = Shipped(GetParam());
  EXPECT_FALSE(data.Language.empty());
  EXPECT_EQ(Keys(data), Keys(Shipped("english")));
}

// Loads a scene of the game as the player meets it.
void Open(GameHarness& game, const std::string& scene) {
  if (scene == "Game")
    game.StartLevel(0);
  else
    game.GetEngine().LoadSceneImmediate(scene);
}

const char* const Scenes[] = {"Game", "Menu"};

TEST_P(ShippedLanguage, CoversEveryLabelOfBothScenes) {
  for (const char* scene : Scenes) {
    SCOPED_TRACE(scene);
    GameHarness game;
    Open(game, scene);
    game.Step();
    // Loaded after the first step, over the table the scene started with. No step follows, so
    // visible labels must take the new texts at once.
    ASSERT_TRUE(Localization::LoadLocalizedText(GetParam()));
    auto labels = Labels(game.GetEngine());
    // Without this, a scene where no label was found would pass the loop unchecked.
    ASSERT_FALSE(labels.empty());
    for (LocalizedText* label : labels) {
      auto it = Localization::LocalizedText().find(label->Key);
      ASSERT_NE(it, Localization::LocalizedText().end()) << GetParam() << " has no \"" << label->Key << "\"";
      // A hidden label needs its key in the table, but its text is not compared.
      if (label->GetGameObject().ActiveInHierarchy()) {
        EXPECT_EQ(label->GetGameObject().GetComponent<Text>()->GetText(), it->second);
      }
    }
    EXPECT_FALSE(game.Log().Contains(LogLevel::Warning, "No key"));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage, ::testing::ValuesIn(ShippedLanguages));

TEST(SceneLanguagesTest, TheScenesOwnTextsAreTheEnglishOnes) {
  // The scene's own texts show for a moment before the table applies, and stay when it cannot.
  for (const char* scene : Scenes) {
    SCOPED_TRACE(scene);
    GameHarness game;
    Open(game, scene);
    std::map<LocalizedText*, std::string> before;
    // Read before the first step, while the labels still hold the scene's own texts.
    for (LocalizedText* label : Labels(game.GetEngine()))
      before[label] = label->GetGameObject().GetComponent<Text>()->GetText();
    game.Step();
    for (auto& [label, text] : before)
      EXPECT_EQ(label->GetGameObject().GetComponent<Text>()->GetText(), text) << label->Key;
  }
}

TEST(SceneLanguagesTest, TheMenuSwitchesTheLanguageOfThePlayButton) {
  GameHarness game;
  Open(game, "Menu");
  game.Step();
  Scene& scene = game.GetEngine().ActiveScene();
  // Looks the text up anew on each call, so the same lambda serves before and after the click.
  auto play = [&] { return scene.Find("Play Button")->GetComponentInChildren<Text>()->GetText(); };
  EXPECT_EQ(play(), "Play");
  ASSERT_NE(scene.Find("Language espanol"), nullptr);
  scene.Find("Language espanol")->GetComponent<Button>()->Click();
  EXPECT_EQ(play(), "Jugar");
  EXPECT_EQ(game.GetEngine().Settings().GetString(Localization::LanguageKey), "espanol");
}

TEST(SceneLanguagesTest, EveryLanguageButtonIsCaptionedWithItsFilesOwnName) {
  // The language in use too, whose name comes with its loaded table; before and after a switch.
  for (const char* stored : {"english", "deutsch"}) {
    SCOPED_TRACE(stored);
    GameHarness game;
    game.GetEngine().Settings().SetString(Localization::LanguageKey, stored);
    // Drops any table already loaded, so the menu has to start from the language stored just
    // above.
    Localization::Unload();
    Open(game, "Menu");
    game.Step();
    Scene& scene = game.GetEngine().ActiveScene();
    for (const char* file : ShippedLanguages) {
      GameObject* button = scene.Find(std::string("Language ") + file);
      ASSERT_NE(button, nullptr) << file;
      // The caption comes from the file's Language field, not its file name: the button for
      // espanol reads Español.
      EXPECT_EQ(button->GetComponentInChildren<Text>()->GetText(), Shipped(file).Language) << file;
    }
  }
}

// The index the build packs for sealed assets names every shipped language file with its own name.
TEST(ShippedLanguageIndex, NamesEveryLanguageFileInOrderWithItsLanguage) {
  std::string expected;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(LanguageFolder()))
    if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
  // A directory is listed in no fixed order, while the index is compared as one text and so needs
  // its lines sorted by file name.
  std::sort(files.begin(), files.end());
  // One line per file: name, tab, language, newline. For espanol that is espanol, a tab, then
  // Español.
  for (const std::string& file : files) expected += file + "\t" + Shipped(file).Language + "\n";
  EXPECT_EQ(TestSupport::ReadFile(TESSEL_TEST_LANGUAGE_INDEX), expected);
  EXPECT_EQ(files.size(), std::size(ShippedLanguages));
}

TEST(SceneLanguagesTest, TheSettingsPanelSwitchesTheLanguageForGood) {
  GameHarness game;
  game.StartLevel(0);
  game.Step();
  Scene& scene = game.GetEngine().ActiveScene();
  // The panel has not been opened, so the search must include inactive children to reach its
  // title.
  auto title = [&] { return scene.Find("Settings Panel")->GetComponentInChildren<Text>(true)->GetText(); };
  ASSERT_NE(scene.Find("Language deutsch"), nullptr);
  ASSERT_NE(scene.Find("Language espanol"), nullptr);
  ASSERT_NE(scene.Find("Language english"), nullptr);
  EXPECT_EQ(scene.Find("Language espanol")->GetComponentInChildren<Text>()->GetText(), "Español");

  scene.Find("Language deutsch")->GetComponent<Button>()->Click();
  EXPECT_EQ(title(), "Einstellungen");
  EXPECT_EQ(game.GetEngine().Settings().GetString(Localization::LanguageKey), "deutsch");

  game.StartLevel(0);  // the next level's fresh scene
  game.Step();
  // Asks for the active scene again, because the scene reference above belongs to the level that
  // was just replaced.
  EXPECT_EQ(game.GetEngine().ActiveScene().Find("Settings Panel")->GetComponentInChildren<Text>(true)->GetText(),
            "Einstellungen");
  EXPECT_GE(game.Sounds().CountOf("ui_click"), 1);
}
}  // namespace
