/*
 * Renders the sounds of the library and measures them against a table of allowed lengths and peak
 * levels, then checks silence at the ends of effects, the seam of the music loop and the built WAV
 * files. Most measurements go through RenderedOnce, which keeps the first render of a sound for
 * the whole process, so tests can run in any order. Adding or removing a sound means changing the
 * table here too, because the set of names must match exactly.
 */
#include "audio/synthesis/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wav_file.h"

namespace {

using Audio::Synthesis::SampleRate;
using Audio::Synthesis::Samples;

struct Expected {
  const char* Name;
  double MinSeconds;
  double MaxSeconds;
  // Peaks are in decibels relative to full scale: -4.5 to -1.5 is an amplitude of about 0.60 to
  // 0.84, and the music's -8 to -5 is about 0.40 to 0.56.
  double MinPeakDbfs;
  double MaxPeakDbfs;
};

// The game loads these names; effects sit near -3 dBFS, the music quieter under them.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.Name; }

constexpr Expected Effects[] = {
    {"piece_pop", 0.05, 0.4, -4.5, -1.5},   {"piece_grab", 0.03, 0.3, -4.5, -1.5},
    {"piece_place", 0.08, 0.6, -4.5, -1.5}, {"piece_reject", 0.2, 1.0, -4.5, -1.5},
    {"hint", 0.3, 1.0, -4.5, -1.5},         {"star", 0.3, 1.1, -4.5, -1.5},
    {"board_exit", 0.5, 1.3, -4.5, -1.5},   {"ui_click", 0.02, 0.2, -4.5, -1.5},
};
constexpr Expected Music = {"music_loop", 30.0, 48.0, -8.0, -5.0};

std::vector<Expected> AllSounds() {
  std::vector<Expected> all(std::begin(Effects), std::end(Effects));
  all.push_back(Music);
  return all;
}

// A count that runs past the end is cut short, but from must not exceed the size: the unsigned
// subtraction would wrap round.
std::span<const float> Slice(const Samples& samples, std::size_t from, std::size_t count) {
  return std::span<const float>(samples).subspan(from, std::min(count, samples.size() - from));
}

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * SampleRate); }

// The music is 40 s; render it once for every test that only looks at it.
const Samples& RenderedOnce(const Audio::Synthesis::SoundDefinition& sound) {
  // The keys only view the name, so its characters must outlive the cache. Map entries do not move
  // when others are added, which keeps references returned earlier valid.
  static std::map<std::string_view, Samples> cache;
  auto found = cache.find(sound.Name);
  if (found == cache.end()) found = cache.emplace(sound.Name, sound.Render()).first;
  return found->second;
}

// Both lists are sorted, so the library's order is free, but a missing, extra or duplicate name
// fails.
TEST(SoundLibrary, HoldsExactlyTheGamesSounds) {
  std::vector<std::string> names;
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) names.emplace_back(sound.Name);
  std::vector<std::string> expected;
  for (const Expected& e : AllSounds()) expected.emplace_back(e.Name);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Audio::Synthesis::FindSound("no_such_sound"), nullptr);
}

class SoundTest : public testing::TestWithParam<Expected> {
 protected:
  // Throwing fails just the test that asked for the missing sound, and lets callers use the
  // reference without a null check.
  const Audio::Synthesis::SoundDefinition& Sound() const {
    const auto* sound = Audio::Synthesis::FindSound(GetParam().Name);
    if (!sound) throw std::runtime_error(std::string("no sound named ") + GetParam().Name);
    return *sound;
  }
};

using EverySound = SoundTest;
using EveryEffect = SoundTest;

// EverySound and EveryEffect are the same fixture class under two suite names. The names let them
// be instantiated separately, so the music gets these tests but not the ones that demand silent
// ends.
TEST_P(EverySound, IsAudibleWithinItsLengthAndNeverClips) {
  const Expected& e = GetParam();
  const Samples& samples = RenderedOnce(Sound());
  double seconds = static_cast<double>(samples.size()) / SampleRate;
  EXPECT_GE(seconds, e.MinSeconds);
  EXPECT_LE(seconds, e.MaxSeconds);
  // A NaN or an infinity would make the level figures below meaningless, so the test stops here.
  ASSERT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
  double peak = Platform::PeakDbfs(samples);
  EXPECT_LE(peak, 0.0);
  EXPECT_GE(peak, e.MinPeakDbfs);
  EXPECT_LE(peak, e.MaxPeakDbfs);
  EXPECT_GT(Platform::RmsDbfs(samples), -35.0) << "barely audible";
}

TEST_P(EverySound, HasNoDcOffset) {
  const Samples& samples = RenderedOnce(Sound());
  double sum = 0.0;
  for (float s : samples) sum += s;
  // The mean must stay within a thousandth of full scale.
  EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 1e-3);
}

// The left side is a fresh render and the comparison is exact, so state left over from an earlier
// render would show.
TEST_P(EverySound, RendersTheSameSamplesEveryTime) { EXPECT_EQ(Sound().Render(), RenderedOnce(Sound())); }

TEST_P(EveryEffect, StartsAndEndsInSilence) {
  EXPECT_FALSE(Sound().Loops);
  const Samples& samples = RenderedOnce(Sound());
  // Guarantees that the slices below fit, and that subtracting Frames(0.005) from the size cannot
  // wrap.
  ASSERT_GT(samples.size(), Frames(0.01));
  EXPECT_LT(std::fabs(samples.front()), 1e-3f);
  EXPECT_LT(std::fabs(samples.back()), 1e-3f);
  // A sound that starts or stops on a loud sample clicks in the mixer.
  EXPECT_LT(Platform::PeakDbfs(Slice(samples, 0, Frames(0.0001))), -20.0);
  // The end is held to a stricter limit than the start: the last 5 ms stay below a hundredth of
  // full scale, the first 0.1 ms below a tenth.
  EXPECT_LT(Platform::PeakDbfs(Slice(samples, samples.size() - Frames(0.005), Frames(0.005))), -40.0);
}

// The sound's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
auto NameOf = [](const auto& info) { return std::string(info.param.Name); };
INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(AllSounds()), NameOf);
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, testing::ValuesIn(Effects), NameOf);

double LargestStep(std::span<const float> samples) {
  double largest = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, static_cast<double>(std::fabs(samples[i] - samples[i - 1])));
  return largest;
}

double LargestBend(std::span<const float> samples) {
  double largest = 0.0;
  for (std::size_t i = 2; i < samples.size(); ++i) {
    largest = std::max(largest, static_cast<double>(std::fabs(samples[i] - 2.0f * samples[i - 1] + samples[i - 2])));
  }
  return largest;
}

TEST(MusicLoop, JoinsItsEndToItsStartWithoutAClick) {
  const auto* music = Audio::Synthesis::FindSound("music_loop");
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->Loops);
  const Samples& m = RenderedOnce(*music);
  std::size_t n = m.size();
  std::size_t near = Frames(0.01);
  ASSERT_GT(n, 4 * near);

  // The track played twice in a row, around the seam.
  Samples seam(m.end() - static_cast<std::ptrdiff_t>(near), m.end());
  seam.insert(seam.end(), m.begin(), m.begin() + static_cast<std::ptrdiff_t>(near));
  std::span<const float> before = Slice(seam, 0, near);
  std::span<const float> after = Slice(seam, near, near);
  // The last two samples of the track and its first two. Their outer steps also lie in before and
  // after, so only the step over the seam can exceed the limit; both of their bends straddle the
  // seam, and those get a margin of half.
  std::span<const float> across = Slice(seam, near - 2, 4);

  // Across the seam the wave moves no faster and bends no sharper than just before or after it.
  double smooth = std::max(LargestStep(before), LargestStep(after));
  EXPECT_LE(LargestStep(across), smooth) << "jump from " << m[n - 1] << " to " << m[0];
  double bend = std::max(LargestBend(before), LargestBend(after));
  EXPECT_LE(LargestBend(across), bend * 1.5);
}

TEST(MusicLoop, KeepsPlayingThroughTheSeam) {
  // No dip into silence where the track repeats: the last bar's sound rings on into the first.
  const Samples& m = RenderedOnce(*Audio::Synthesis::FindSound("music_loop"));
  double whole = Platform::RmsDbfs(m);
  // Within 10 dB means the first and last 100 ms each keep an RMS between about a third and three
  // times that of the whole track.
  EXPECT_NEAR(Platform::RmsDbfs(Slice(m, m.size() - Frames(0.1), Frames(0.1))), whole, 10.0);
  EXPECT_NEAR(Platform::RmsDbfs(Slice(m, 0, Frames(0.1))), whole, 10.0);
}

TEST(SoundLibrary, BuiltFilesMatchTheSynthesiser) {
  const char* build = std::getenv("TESSEL_BUILD_DIR");
  std::filesystem::path folder = build ? std::filesystem::path(build) / "assets" / "Sounds" : std::filesystem::path();
  if (!build || !std::filesystem::exists(folder)) GTEST_SKIP() << "no built sounds (TESSEL_BUILD_DIR/assets/Sounds)";
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) {
    Platform::WavAudio file = Platform::ReadWav(folder / (std::string(sound.Name) + ".wav"));
    const Samples& fresh = RenderedOnce(sound);
    EXPECT_EQ(file.SampleRate, SampleRate);
    EXPECT_EQ(file.Channels, 1);
    ASSERT_EQ(file.Samples.size(), fresh.size()) << sound.Name << " is stale: rebuild tessel_sounds";
    double worst = 0.0;
    for (std::size_t i = 0; i < fresh.size(); ++i)
      worst = std::max(worst, static_cast<double>(std::fabs(file.Samples[i] - fresh[i])));
    // The tolerance is one step of 16-bit audio, which leaves room for rounding in the file.
    EXPECT_LE(worst, 1.0 / 32767.0) << sound.Name << " is stale: rebuild tessel_sounds";
  }
}

}  // namespace
