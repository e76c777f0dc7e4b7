/*
 * Follows the music and sound switches of the settings panel from the stored mute flags to the
 * toggles, and from a tap back to the flags, the mute events and the mixer volume. SettingsGame
 * stores the flags before the scene loads, since the toggles take their first state from them.
 * MuteEvents counts raises from the moment it is made, so where a test creates it decides which
 * raises count. A toggle that is on means its mute flag is false.
 */
#include "ui/ingame/settings_menu.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "platform/animator.h"
#include "platform/audio_mixer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "progress/preferences.h"
#include "ui/ingame/ingame_scene.h"

using namespace Platform;
using InGameUiTests::RowLevel;
using Misc::Preferences;
using TestSupport::GameHarness;
using UI::InGame::SettingsMenu;

namespace {
// The raises of both mute events from its making on.
struct MuteEvents {
  int music = 0, sound = 0;
  // The object's own address is the listener key, which the destructor uses to remove both
  // listeners before the counters they write to are gone.
  MuteEvents() {
    Preferences::MuteMusicEvent().Add(this, [this] { ++music; });
    Preferences::MuteSoundEvent().Add(this, [this] { ++sound; });
  }
  ~MuteEvents() {
    Preferences::MuteMusicEvent().Remove(this);
    Preferences::MuteSoundEvent().Remove(this);
  }
};

struct SettingsGame : GameHarness {
  SettingsGame(bool muteMusic, bool muteSound) : GameHarness({RowLevel("one", 2)}) {
    Preferences::SetMuteMusic(muteMusic);
    Preferences::SetMuteSound(muteSound);
  }
  void Begin() {
    StartLevel(0);
    WaitForBoard();
  }
  SettingsMenu& Menu() { return *GetEngine().FindObjectOfType<SettingsMenu>(); }
  bool Shown() { return Menu().animator->GetBool(SettingsMenu::Show); }
  void Open() {
    Tap("Settings Button");
    Step(60);  // the panel slides into view
  }
  // Where a finger touches the middle of the object now.
  Vector2 ScreenPointOf(GameObject& object) {
    // Goes from the object's centre in canvas space to screen space, which is what the pointer
    // calls take. The answer holds only while the panel stays where it is.
    Canvas& canvas = *Object("Interface").GetComponent<Canvas>();
    return canvas.CanvasToScreen(object.GetComponent<RectTransform>()->CanvasRect().Center());
  }
  // Compares the sprite in use with the one for the toggle's state, so a toggle whose value
  // changed without its picture is caught.
  static bool ShowsItsState(const Toggle& toggle) {
    return toggle.targetGraphic->GetSprite() == (toggle.IsOn() ? toggle.onSprite : toggle.offSprite);
  }
};

// Reads the volume from the mixer itself, so the test follows a tap past the stored flag to what
// is heard. A parameter the mixer does not know fails here.
float MixerDecibels(const char* parameter) {
  float value = 1;
  EXPECT_TRUE(Audio::AudioManager::InstanceForTests()->mixer->GetFloat(parameter, value));
  return value;
}
}  // namespace

TEST(SettingsMenuTest, TheTogglesShowTheStoredFlagsAndOpeningWritesNothing) {
  for (bool muteMusic : {false, true})
    for (bool muteSound : {false, true}) {
      SCOPED_TRACE(std::string("music ") + (muteMusic ? "muted" : "on") + ", sound " + (muteSound ? "muted" : "on"));
      SettingsGame game(muteMusic, muteSound);
      // Made after the constructor stored the flags but before the scene loads, so a raise caused
      // by loading or opening would be counted.
      MuteEvents events;
      game.Begin();
      game.Open();
      ASSERT_TRUE(game.Shown());
      EXPECT_EQ(game.Menu().musicToggle->IsOn(), !muteMusic);
      EXPECT_EQ(game.Menu().soundToggle->IsOn(), !muteSound);
      EXPECT_TRUE(SettingsGame::ShowsItsState(*game.Menu().musicToggle));
      EXPECT_TRUE(SettingsGame::ShowsItsState(*game.Menu().soundToggle));
      EXPECT_EQ(events.music, 0);
      EXPECT_EQ(events.sound, 0);
      EXPECT_EQ(Preferences::MuteMusic(), muteMusic);
      EXPECT_EQ(Preferences::MuteSound(), muteSound);
    }
}

TEST(SettingsMenuTest, SwitchingAToggleWritesItsFlagAndRaisesOnlyItsEvent) {
  // One row per switch. The member pointers pick the counter that must move and the one that must
  // stay at 0, so the same steps serve both.
  struct Case {
    const char* toggle;
    bool (*flag)();
    const char* mixerParameter;
    int MuteEvents::*own;
    int MuteEvents::*other;
  };
  const Case cases[] = {
      {"Music Toggle", Preferences::MuteMusic, Audio::AudioManager::MusicVolumeParameter, &MuteEvents::music,
       &MuteEvents::sound},
      {"Sound Toggle", Preferences::MuteSound, Audio::AudioManager::SfxVolumeParameter, &MuteEvents::sound,
       &MuteEvents::music},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    SettingsGame game(false, false);
    game.Begin();
    game.Open();
    // Counting starts with the panel already open, so the two taps account for the whole count: 1
    // after muting, 2 after unmuting.
    MuteEvents events;
    game.Tap(c.toggle);  // off
    EXPECT_TRUE(c.flag());
    EXPECT_EQ(events.*c.own, 1);
    EXPECT_FLOAT_EQ(MixerDecibels(c.mixerParameter), Audio::AudioManager::MutedDecibels);
    game.Tap(c.toggle);  // on again
    EXPECT_FALSE(c.flag());
    EXPECT_EQ(events.*c.own, 2);
    EXPECT_EQ(events.*c.other, 0);
    EXPECT_FLOAT_EQ(MixerDecibels(c.mixerParameter), Audio::AudioManager::FullDecibels);
  }
}

TEST(SettingsMenuTest, TheCloseButtonSlidesThePanelAwaySoItsTogglesAreOutOfReach) {
  SettingsGame game(false, false);
  game.Begin();
  EXPECT_FALSE(game.Shown());
  game.Open();
  // Noted while the panel is open. After closing, the toggle's centre has moved along with the
  // panel, and a press there would not try the spot where it used to be.
  Vector2 toggleAt = game.ScreenPointOf(game.Object("Music Toggle"));
  game.Tap("Close Button");
  EXPECT_FALSE(game.Shown());
  // Without these steps the panel could still be on its way out and the toggle under the pointer.
  game.Step(60);
  MuteEvents events;
  game.Runner().PointerDown(toggleAt);
  game.Step();
  game.Runner().PointerUp(toggleAt);
  game.Step();
  EXPECT_FALSE(Preferences::MuteMusic());
  EXPECT_EQ(events.music, 0);
}
