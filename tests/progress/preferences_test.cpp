/*
 * Drives the two mute switches through their public calls and checks what lands in the settings
 * store, what reads back and which event is raised. The fixture supplies an engine and a counter
 * subscribed to both events, and a table of functions, keys and counter members lets one test body
 * run for either switch. The last two tests manage the engine themselves, because one needs a
 * restart and the other needs none running.
 */
#include "progress/preferences.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"
#include "platform/log.h"
#include "progress/test_methods.h"
#include "support/platform_fixtures.h"

namespace {

using Misc::Preferences;

// Counts the raises of both events while it lives.
class EventCounter {
 public:
  // The counter's own address is the key of both subscriptions, so the destructor takes back
  // exactly these; a listener left behind would write into a dead object.
  EventCounter() {
    Preferences::MuteMusicEvent().Add(this, [this] { ++music; });
    Preferences::MuteSoundEvent().Add(this, [this] { ++sound; });
  }
  ~EventCounter() {
    Preferences::MuteMusicEvent().Remove(this);
    Preferences::MuteSoundEvent().Remove(this);
  }
  int music = 0;
  int sound = 0;
};

class PreferencesTest : public TestSupport::EngineTest {
 protected:
  // As a member of the derived fixture it subscribes after the base is built and unsubscribes
  // before the base is destroyed.
  EventCounter events;
};

TEST_F(PreferencesTest, AnEmptyStoreReadsBothSwitchesOff) {
  EXPECT_FALSE(Preferences::MuteMusic());
  EXPECT_FALSE(Preferences::MuteSound());
  EXPECT_FALSE(engine.Settings().HasKey("Mute Music"));  // reading stores nothing
}

// The member pointers let a shared test body pick the right tally from whichever counter the
// fixture holds.
struct Switch {
  const char* name;
  const char* key;
  std::function<void(bool)> write;
  std::function<bool()> read;
  int EventCounter::*raised;
  int EventCounter::*other;
};

void PrintTo(const Switch& s, std::ostream* out) { *out << s.name; }

class EachSwitch : public PreferencesTest, public testing::WithParamInterface<Switch> {};

TEST_P(EachSwitch, EveryWriteStoresOneOrZeroAndRaisesOnlyItsOwnEvent) {
  const Switch& s = GetParam();
  s.write(true);
  // The fallback of -1 is neither stored value, so a missing key cannot pass for a written 0.
  EXPECT_EQ(engine.Settings().GetInt(s.key, -1), 1);
  EXPECT_TRUE(s.read());
  EXPECT_EQ(events.*s.raised, 1);
  s.write(true);  // the same value again still tells the listeners
  EXPECT_EQ(events.*s.raised, 2);
  s.write(false);
  EXPECT_EQ(engine.Settings().GetInt(s.key, -1), 0);
  EXPECT_FALSE(s.read());
  EXPECT_EQ(events.*s.raised, 3);
  EXPECT_EQ(events.*s.other, 0);
}

TEST_P(EachSwitch, TheEventSeesTheValueAlreadyStored) {
  const Switch& s = GetParam();
  bool seen = false;
  auto& event = s.raised == &EventCounter::music ? Preferences::MuteMusicEvent() : Preferences::MuteSoundEvent();
  event.Add(&seen, [&] { seen = s.read(); });
  s.write(true);
  event.Remove(&seen);
  EXPECT_TRUE(seen);
}

TEST_P(EachSwitch, OnlyAStoredOneReadsAsTrue) {
  const Switch& s = GetParam();
  // Reading compares with 1 instead of testing for non-zero: 2, -1 and 100 all read as off.
  for (int stored : {2, -1, 0, 100}) {
    engine.Settings().SetInt(s.key, stored);
    EXPECT_FALSE(s.read()) << stored;
  }
  engine.Settings().SetString(s.key, "1");
  EXPECT_FALSE(s.read()) << "a string";
  engine.Settings().SetInt(s.key, 1);
  EXPECT_TRUE(s.read());
}

INSTANTIATE_TEST_SUITE_P(Switches, EachSwitch,
                         testing::Values(Switch{"Music", "Mute Music", Preferences::SetMuteMusic,
                                                Preferences::MuteMusic, &EventCounter::music, &EventCounter::sound},
                                         Switch{"Sound", "Mute Sound", Preferences::SetMuteSound,
                                                Preferences::MuteSound, &EventCounter::sound, &EventCounter::music}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, DeletingEveryKeyTurnsBothOffWithoutAnEvent) {
  Preferences::SetMuteMusic(true);
  Preferences::SetMuteSound(true);
  // The two writes above raised events of their own, so the tallies restart before the deletion.
  events.music = events.sound = 0;
  Misc::TestMethods::ResetPreferences();
  EXPECT_FALSE(Preferences::MuteMusic());
  EXPECT_FALSE(Preferences::MuteSound());
  EXPECT_EQ(events.music + events.sound, 0);
}

TEST(Preferences, SurviveARestartInTheSameDataFolder) {
  TestSupport::TempFolder folder;
  Platform::EngineConfig config;
  config.dataDir = folder / "data";
  {
    // The inner scope destroys this engine before the second opens the folder, so the values must
    // come from disk.
    Platform::Engine first(config);
    Preferences::SetMuteSound(true);
    Preferences::SetMuteMusic(false);
  }
  Platform::Engine second(config);
  EXPECT_TRUE(Preferences::MuteSound());
  EXPECT_FALSE(Preferences::MuteMusic());
}

TEST(Preferences, WithoutAnEngineReadsOffAndLogs) {
  ASSERT_EQ(Platform::Engine::Current(), nullptr);
  Platform::LogCapture log;
  EventCounter events;
  EXPECT_FALSE(Preferences::MuteSound());
  Preferences::SetMuteSound(true);
  // One error comes from the read and one from the write.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"Mute Sound\""));
}

}  // namespace
