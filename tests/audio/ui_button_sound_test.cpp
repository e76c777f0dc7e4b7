/*
 * Plays the game through a harness and reads back the recorded sounds to check when a button
 * clicks, in which group and how loud. ClickGame supplies the real game scene and the
 * tap-and-count helper; BuildButtonScene supplies a smaller scene where one button has a sound and
 * the other has none. Records are cleared before a tap that is to be counted, so sounds from scene
 * start or earlier taps don't mix in.
 */
#include "audio/ui_button_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "progress/preferences.h"
#include "scenes/audio_objects.h"
#include "scenes/game_sounds.h"
#include "scenes/interface_kit.h"
#include "support/game_harness.h"

using namespace Platform;
using Misc::Preferences;
using TestSupport::GameHarness;

namespace {
// -80 dB is a gain of 10^(-80/20) = 0.0001; the small addition absorbs float rounding.
const float MutedGain = std::pow(10.0f, -80.0f / 20) + 1e-9f;

Gameplay::Data::LevelPtr Pair() { return GameHarness::MakeLevel("pair", {{{"#"}, {0, 0}}, {{"#"}, {1, 0}}}); }

struct ClickGame : GameHarness {
  ClickGame() : GameHarness({Pair()}) {}
  void Begin() {
    StartLevel(0);
    WaitForBoard();
  }
  // The steps after the tap give the panel time to open before anything on it is tapped.
  void OpenSettings() {
    Tap("Settings Button");
    Step(60);
  }
  // Taps the object; the one click it made heard, or null (and a failure) otherwise.
  const Backends::PlayRecord* Click(const std::string& name) {
    // Clearing first makes the count belong to this tap alone. It also drops earlier records, so
    // finish with a returned record before the next Click.
    Sounds().Clear();
    Tap(name);
    EXPECT_EQ(Sounds().CountOf("ui_click"), 1) << name;
    return Sounds().LastPlayOf("ui_click");
  }
};

// The game scene's audio with two buttons of its own: one with the click and one without a sound.
void BuildButtonScene(Scene& scene) {
  Scenes::BuildAudioObjects(scene);
  GameObject& canvas = Scenes::Kit::Canvas(scene, "Interface", 100);
  Button& clicking = Scenes::Kit::TextButton(canvas, "Clicking Button", "Click", {0.5f, 0.5f}, {0, 300}, {400, 120});
  clicking.GetGameObject().AddComponent<Audio::UiButtonSound>().sound = Scenes::GameSounds::Get("ui_click");
  Button& silent = Scenes::Kit::TextButton(canvas, "Silent Button", "Silent", {0.5f, 0.5f}, {0, -300}, {400, 120});
  // The sound is left unset on purpose: this is the button the missing-sound warning is tested
  // with.
  silent.GetGameObject().AddComponent<Audio::UiButtonSound>();
}
}  // namespace

TEST(UiButtonSoundTest, EachInterfaceButtonOfTheGameClicksThroughTheUiGroupAtFullVolume) {
  ClickGame game;
  game.Begin();
  // The order matters: Rate Button is tapped only once Settings Button has opened the panel, with
  // 60 steps in between.
  for (const char* name : {"Hint Button", "Reset Button", "Settings Button", "Rate Button", "Close Button"}) {
    // The settings button has just opened the panel, whose dim now covers it.
    if (std::string(name) == "Rate Button") game.Step(60);
    const Backends::PlayRecord* click = game.Click(name);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->group, "Ui") << name;
    EXPECT_TRUE(click->oneShot) << name;
    EXPECT_FLOAT_EQ(click->Gain(), 1.0f) << name;
  }
}

TEST(UiButtonSoundTest, TheSoundSwitchSilencesTheUiGroupAndSwitchingBackRestoresIt) {
  struct Case {
    const char* name;
    std::function<void(ClickGame&)> mute;
  };
  // The first case needs the stored preference to be applied when the scene starts, the second
  // needs the toggle to act on a running scene. Both leave the settings panel open, which the taps
  // below rely on.
  const Case cases[] = {
      {"muted before the scene starts",
       [](ClickGame& g) {
         Preferences::SetMuteSound(true);
         g.Begin();
         g.OpenSettings();
       }},
      {"muted with the panel's toggle",
       [](ClickGame& g) {
         g.Begin();
         g.OpenSettings();
         g.Tap("Sound Toggle");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickGame game;
    c.mute(game);
    ASSERT_TRUE(Preferences::MuteSound());
    // Muting does not stop the click from being played: Click still expects exactly one record,
    // and only the gain of its group drops.
    const Backends::PlayRecord* muted = game.Click("Rate Button");
    ASSERT_NE(muted, nullptr);
    EXPECT_EQ(muted->group, "Ui");
    EXPECT_LE(muted->groupGain, MutedGain);  // -80 dB: silent
    game.Tap("Sound Toggle");
    ASSERT_FALSE(Preferences::MuteSound());
    const Backends::PlayRecord* heard = game.Click("Rate Button");
    ASSERT_NE(heard, nullptr);
    EXPECT_FLOAT_EQ(heard->groupGain, 1.0f);
  }
}

TEST(UiButtonSoundTest, AButtonWithoutASoundIsReportedOnceAtSceneStart) {
  ClickGame game;
  game.GetEngine().RegisterScene("Buttons", BuildButtonScene);
  game.GetEngine().LoadSceneImmediate("Buttons");
  // Running several steps makes a warning repeated on each update push the count above one.
  game.Step(10);
  int warnings = 0;
  for (const LogEntry& entry : game.Log().Entries())
    if (entry.level == LogLevel::Warning && entry.message == "Silent Button has no sound") {
      ++warnings;
      EXPECT_EQ(entry.context, &game.Object("Silent Button"));
    }
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(game.Log().Contains(LogLevel::Warning, "Clicking Button"));
  game.Sounds().Clear();
  game.Tap("Silent Button");
  EXPECT_TRUE(game.Sounds().Plays().empty());
}

TEST(UiButtonSoundTest, NoClickWhileTheComponentIsDisabledOrTheButtonCannotBePressed) {
  struct Case {
    const char* name;
    // Called with true to block the click and with false to lift the block again.
    std::function<void(GameObject&, bool)> block;
  };
  const Case cases[] = {
      {"component disabled",
       [](GameObject& o, bool blocked) { o.GetComponent<Audio::UiButtonSound>()->SetBehaviourEnabled(!blocked); }},
      {"button not interactable",
       [](GameObject& o, bool blocked) { o.GetComponent<Button>()->SetInteractable(!blocked); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickGame game;
    game.GetEngine().RegisterScene("Buttons", BuildButtonScene);
    game.GetEngine().LoadSceneImmediate("Buttons");
    game.Step();
    GameObject& button = game.Object("Clicking Button");
    c.block(button, true);
    game.Sounds().Clear();
    // Taps directly instead of through Click, which would report a failure when no sound is
    // played.
    game.Tap(button);
    EXPECT_EQ(game.Sounds().CountOf("ui_click"), 0);
    // Lifting the block and hearing the same button click shows that the block caused the silence,
    // not a tap that missed.
    c.block(button, false);
    EXPECT_NE(game.Click("Clicking Button"), nullptr);
  }
}
