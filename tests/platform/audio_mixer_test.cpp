/*
 * Checks a mixer whose groups form a tree and whose named parameters set a group's volume in
 * decibels. A group's effective gain combines its own volume with those of its parents, so a
 * change to one group reaches everything below it. The tests use either the ready-made game mixer
 * or a small tree built by hand, and also cover group lookup by path and the refusal of bad
 * requests.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log.h"

namespace {

using Platform::AudioMixer;
using Platform::LogCapture;
using Platform::LogLevel;

struct DecibelCase {
  float set;
  float reads;  // what GetFloat gives back
  float gain;
};

// GoogleTest finds this function by its name and uses it to print the parameter when a case fails.
void PrintTo(const DecibelCase& c, std::ostream* out) { *out << c.set << " dB"; }

class MixerDecibels : public testing::TestWithParam<DecibelCase> {};

TEST_P(MixerDecibels, ParameterSetsTheGroupsGain) {
  auto mixer = AudioMixer::CreateGameMixer();
  ASSERT_TRUE(mixer->SetFloat("SfxVolume", GetParam().set));
  float read = 0;
  ASSERT_TRUE(mixer->GetFloat("SfxVolume", read));
  EXPECT_FLOAT_EQ(read, GetParam().reads);
  int sfx = mixer->FindMatchingGroups("Sfx").at(0);
  EXPECT_NEAR(mixer->EffectiveGain(sfx), GetParam().gain, 1e-5);
}

// Gain is 10^(dB / 20), so -20 dB gives 0.1. Values are held between -80 and 20: -144 reads back
// as -80 and 40 as 20, which is a gain of 10. At -80 the gain is exactly 0 and not 0.0001, while
// -79.9 still follows the formula.
INSTANTIATE_TEST_SUITE_P(Table, MixerDecibels,
                         testing::Values(DecibelCase{0, 0, 1}, DecibelCase{-6.0206f, -6.0206f, 0.5f},
                                         DecibelCase{-20, -20, 0.1f}, DecibelCase{-79.9f, -79.9f, 1.0116e-4f},
                                         DecibelCase{-80, -80, 0}, DecibelCase{-144, -80, 0},
                                         DecibelCase{6.0206f, 6.0206f, 2}, DecibelCase{40, 20, 10}));

TEST(AudioMixer, GameMixerRoutesUiUnderTheEffectsVolume) {
  auto mixer = AudioMixer::CreateGameMixer();
  int ui = mixer->FindMatchingGroups("Ui").at(0);
  int sfx = mixer->FindMatchingGroups("Sfx").at(0);
  int music = mixer->FindMatchingGroups("Music").at(0);
  EXPECT_EQ(mixer->GroupPath(ui), "Master/Sfx/Ui");
  EXPECT_EQ(mixer->GroupPath(music), "Master/Music");

  mixer->SetFloat("SfxVolume", -80);
  // The comparison is exact because a muted group has to be silent, not just very quiet.
  EXPECT_EQ(mixer->EffectiveGain(sfx), 0.0f);
  EXPECT_EQ(mixer->EffectiveGain(ui), 0.0f);
  EXPECT_EQ(mixer->EffectiveGain(music), 1.0f);

  mixer->SetFloat("SfxVolume", 0);
  mixer->SetFloat("MusicVolume", -80);
  EXPECT_EQ(mixer->EffectiveGain(ui), 1.0f);
  EXPECT_EQ(mixer->EffectiveGain(music), 0.0f);
  EXPECT_EQ(mixer->EffectiveGain(AudioMixer::MasterGroup), 1.0f);
}

TEST(AudioMixer, GainIsTheProductAlongThePath) {
  AudioMixer mixer;
  int a = mixer.AddGroup("A");
  int b = mixer.AddGroup("B", a);
  int c = mixer.AddGroup("C", b);
  mixer.ExposeParameter("Master", AudioMixer::MasterGroup, -6.0206f);
  mixer.ExposeParameter("A", a, -6.0206f);
  mixer.ExposeParameter("C", c, -20);
  // B has no parameter and adds a factor of 1, so its gain is Master times A, 0.5 * 0.5. C
  // multiplies that by 0.1.
  EXPECT_NEAR(mixer.EffectiveGain(b), 0.25, 1e-5);
  EXPECT_NEAR(mixer.EffectiveGain(c), 0.025, 1e-6);
  EXPECT_EQ(mixer.EffectiveGain(AudioMixer::NoGroup), 1.0f);
}

TEST(AudioMixer, FindsGroupsByPathSegmentInTreeOrder) {
  auto mixer = AudioMixer::CreateGameMixer();
  auto names = [&](const std::string& query) {
    std::vector<std::string> out;
    for (int g : mixer->FindMatchingGroups(query)) out.push_back(mixer->GroupName(g));
    return out;
  };
  using V = std::vector<std::string>;
  // Ui matches too, because Sfx is a segment of its path Master/Sfx/Ui.
  EXPECT_EQ(names("Sfx"), (V{"Sfx", "Ui"}));  // the shallowest first, as the manager takes the first
  EXPECT_EQ(names("Ui"), (V{"Ui"}));
  EXPECT_EQ(names("Music"), (V{"Music"}));
  // A group's children come before its next sibling, so Ui is listed ahead of Music.
  EXPECT_EQ(names("Master"), (V{"Master", "Sfx", "Ui", "Music"}));
  EXPECT_EQ(names("Master/Sfx/Ui"), (V{"Ui"}));
  EXPECT_EQ(names("fx"), V{});  // a match starts a segment
  EXPECT_EQ(names(""), V{});
}

TEST(AudioMixer, BadRequestsAreLoggedAndRefused) {
  LogCapture log;
  AudioMixer mixer("Test Mixer");
  // A start value that a failed read must leave untouched.
  float value = 3;
  EXPECT_FALSE(mixer.SetFloat("Nope", -10));
  EXPECT_FALSE(mixer.GetFloat("Nope", value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(mixer.AddGroup("Orphan", 7), AudioMixer::NoGroup);
  // The slash separates path segments, so it cannot be part of a group name.
  EXPECT_EQ(mixer.AddGroup("A/B"), AudioMixer::NoGroup);
  EXPECT_FALSE(mixer.ExposeParameter("Vol", 9));
  ASSERT_TRUE(mixer.ExposeParameter("Vol", AudioMixer::MasterGroup));
  EXPECT_FALSE(mixer.ExposeParameter("Vol", AudioMixer::MasterGroup));
  EXPECT_FALSE(mixer.SetFloat("Vol", std::nanf("")));
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nope\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Test Mixer"));
  // The refused NaN did not reach the volume, which would otherwise spoil the gain of the whole
  // tree.
  EXPECT_EQ(mixer.EffectiveGain(AudioMixer::MasterGroup), 1.0f);
}

}  // namespace
