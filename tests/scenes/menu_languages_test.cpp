/*
 * Checks that the menu's words follow the chosen language. One parameterised test loads a language
 * over the open menu and holds each text against the localization table, by way of the key on its
 * label. The other clicks a language button and follows the choice from the menu through the saved
 * setting into the game scene.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"
#include "ui/localization/localization.h"
#include "ui/localization/localized_text.h"

using namespace Platform;
using Misc::Localization;
using TestSupport::GameHarness;
using UI::General::LocalizedText;

namespace {
// An empty text passes because the loop finds nothing to reject, and "12" passes while "-1" fails
// on its sign. The cast is needed because isdigit is undefined for negative char values, which
// bytes of accented letters can have.
bool IsNumberOrEmpty(const std::string& text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The walk starts at the object itself, so an object that bears the name counts as being under it.
bool Under(const GameObject& object, const std::string& ancestor) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t->GetGameObject().Name() == ancestor) return true;
  return false;
}

void OpenMenu(GameHarness& game) {
  game.GetEngine().LoadSceneImmediate("Menu");
  game.Step();
}
}  // namespace

class MenuLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuLanguage, EveryWordOfTheMenuComesFromTheLanguageTable) {
  GameHarness game(GameHarness::RowLevels(3));
  OpenMenu(game);
  ASSERT_TRUE(Localization::LoadLocalizedText(GetParam()));
  std::vector<Text*> texts;
  for (GameObject* root : game.GetEngine().ActiveScene().RootObjects()) root->GetComponentsInChildren(texts, true);
  ASSERT_FALSE(texts.empty());
  for (Text* text : texts) {
    GameObject& object = text->GetGameObject();
    SCOPED_TRACE(object.Name() + " \"" + text->GetText() + "\"");
    auto* label = object.GetComponent<LocalizedText>();
    if (!label) {
      // Numbers, the game's name and each language's own name stay as they are.
      bool exempt = IsNumberOrEmpty(text->GetText()) || (object.Name() == "Title" && text->GetText() == "Tessel") ||
                    Under(object, "Language Buttons");
      EXPECT_TRUE(exempt);
      continue;
    }
    auto it = Localization::LocalizedText().find(label->Key);
    ASSERT_NE(it, Localization::LocalizedText().end()) << GetParam() << " has no \"" << label->Key << "\"";
    // A hidden label only needs a key that the table knows; its text is compared just when it is
    // on show.
    if (object.ActiveInHierarchy()) {
      EXPECT_EQ(text->GetText(), it->second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguage, ::testing::Values("english", "deutsch", "espanol"));

TEST(MenuLanguagesTest, AMenuLanguageButtonSwitchesTheMenuAndTheGame) {
  GameHarness game(GameHarness::RowLevels(3));
  OpenMenu(game);
  Scene& menu = game.GetEngine().ActiveScene();
  ASSERT_NE(menu.Find("Language deutsch"), nullptr);
  // The click is called directly and no frame follows it, so the menu's texts have to change
  // within the call.
  menu.Find("Language deutsch")->GetComponent<Button>()->Click();
  EXPECT_EQ(menu.Find("Play Button")->GetComponentInChildren<Text>()->GetText(), "Spielen");
  EXPECT_EQ(game.GetEngine().Settings().GetString(Localization::LanguageKey), "deutsch");
  game.StartLevel(0);
  game.Step();
  EXPECT_EQ(game.GetEngine().ActiveScene().Find("Settings Panel")->GetComponentInChildren<Text>(true)->GetText(),
            "Einstellungen");
}
