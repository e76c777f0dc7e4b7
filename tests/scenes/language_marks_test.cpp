// The language buttons mark the language in use, and the mark follows a switch.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "ui/localization/language_button.h"

using TestSupport::GameHarness;
using UI::General::LanguageButton;

TEST(LanguageMarksTest, TheButtonOfTheLanguageInUseIsMarked) {
  GameHarness game;
  game.GetEngine().LoadSceneImmediate("Menu");
  game.StepSeconds(0.5);
  auto marked = [&](const char* file) {
    return game.Object(std::string("Language ") + file).GetComponent<LanguageButton>()->IsMarked();
  };
  EXPECT_TRUE(marked("english"));
  EXPECT_FALSE(marked("deutsch"));
  game.Tap("Language deutsch");
  EXPECT_TRUE(marked("deutsch"));
  EXPECT_FALSE(marked("english"));
  EXPECT_FALSE(marked("espanol"));
}
