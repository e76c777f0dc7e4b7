// The C++ half of the web sound over a stand-in for its browser half (web_audio.js, tested in
// web_audio_test.mjs): what the game's voices and mixer turn into, call by call.
#include "platform/backends/web/web_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "support/audio_test_support.h"

namespace {

// What the browser was asked for.
struct Browser {
  // What the next open answers; a test sets it to false to play a browser without sound.
  bool opens = true;
  float headroom = 0;
  struct Made {
    int id;
    std::string name;
    int frames, channels, rate;
  };
  std::vector<Made> made;
  std::vector<int> freed;
  struct Set {
    int id;
    float gain, rate;
    int loop;
  };
  std::vector<Set> plays;
  // Runs parallel to plays: the same index is the same call.
  std::vector<int> playedBuffers;
  std::vector<Set> sets;
  std::vector<int> stops;
  // A missing entry is a voice never started or already stopped. A paused voice and an ended one
  // both read false, so the backend itself has to remember which ones it paused.
  std::map<int, bool> playing;  // by voice; a voice plays until the test ends it
};
// Global because the C functions below carry no context argument through which a test could hand
// in its own record.
Browser browser;

}  // namespace

extern "C" {
int tessel_web_audio_open(float headroom) {
  browser.headroom = headroom;
  return browser.opens ? 1 : 0;
}
// Notes the clip's shape but not its samples, and reports success.
int tessel_web_audio_buffer(int id, const char* name, const std::int16_t*, int frames, int channels, int rate) {
  browser.made.push_back({id, name, frames, channels, rate});
  return 1;
}
void tessel_web_audio_free_buffer(int id) { browser.freed.push_back(id); }
int tessel_web_audio_play(int id, int buffer, float gain, float rate, int loop) {
  browser.plays.push_back({id, gain, rate, loop});
  browser.playedBuffers.push_back(buffer);
  browser.playing[id] = true;
  return 1;
}
void tessel_web_audio_set(int id, float gain, float rate, int loop) { browser.sets.push_back({id, gain, rate, loop}); }
void tessel_web_audio_pause(int id) { browser.playing[id] = false; }
void tessel_web_audio_resume(int id) { browser.playing[id] = true; }
void tessel_web_audio_stop(int id) {
  browser.stops.push_back(id);
  browser.playing.erase(id);
}
// Looks for the voice first, because operator[] alone would add an entry for an unknown one.
int tessel_web_audio_playing(int id) { return browser.playing.count(id) && browser.playing[id] ? 1 : 0; }
}

namespace {
using AudioTests::MakeClip;
using Platform::AudioMixer;
using Platform::VoiceStart;
using Platform::Backends::Web::WebAudio;

class WebAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    // Clears the record before Open, which writes the headroom into it. Calls made while the
    // previous test's backend closed are dropped here too.
    browser = Browser{};
    audio = WebAudio::Open();
    ASSERT_TRUE(audio);
  }
  // Builds a request routed to the Sfx group, so a change of SfxVolume applies to the voice. The
  // clip may be null, which one test relies on.
  VoiceStart Start(const Platform::AudioClipPtr& clip, float volume = 1.0f) {
    VoiceStart start;
    start.clip = clip;
    start.settings.volume = volume;
    start.settings.output = {mixer, mixer->FindMatchingGroups("Sfx").at(0)};
    return start;
  }
  // Declared before audio so that the fixture still holds the mixer while the backend closes its
  // voices.
  std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateGameMixer();
  std::unique_ptr<WebAudio> audio;
};

TEST_F(WebAudioTest, OpensWithThreeDecibelsOfHeadroomOrSaysWhyNot) {
  // Decibels become a linear factor: 10^(-3/20) is about 0.708.
  EXPECT_NEAR(browser.headroom, std::pow(10.0f, -3.0f / 20.0f), 1e-6);
  browser.opens = false;
  std::string error;
  EXPECT_FALSE(WebAudio::Open(&error));
  EXPECT_NE(error.find("WebAudio"), std::string::npos) << error;
}

TEST_F(WebAudioTest, AClipGoesToTheBrowserOnceHoweverOftenItPlays) {
  auto clip = MakeClip("tap", 0.5, 0.5f, 8000);
  // Voice ids are never 0 for a started voice; 0 is the answer to a refused one.
  for (int i = 0; i < 3; ++i) EXPECT_NE(audio->StartVoice(Start(clip)), 0);
  ASSERT_EQ(browser.made.size(), 1u) << "one buffer for three plays";
  EXPECT_EQ(browser.made[0].name, "tap");
  EXPECT_EQ(browser.made[0].frames, 4000) << "0.5 s at 8000 Hz";
  EXPECT_EQ(browser.made[0].channels, 1);
  EXPECT_EQ(browser.made[0].rate, 8000);
  EXPECT_EQ(browser.playedBuffers, std::vector<int>(3, browser.made[0].id));
}

TEST_F(WebAudioTest, AClipFilledAgainInPlaceGetsANewBufferAndTheOldOneGoes) {
  // One clip object is kept throughout and only its contents change, so its address alone cannot
  // tell the backend whether the buffer is still right.
  auto clip = std::make_shared<Platform::AudioClip>();
  clip->name = "music_loop";
  EXPECT_EQ(audio->StartVoice(Start(clip)), 0) << "an empty clip (music not made yet) plays nothing";
  EXPECT_TRUE(browser.made.empty());
  *clip = *MakeClip("music_loop", 1.0, 0.5f, 8000);
  audio->StartVoice(Start(clip));
  *clip = *MakeClip("music_loop", 2.0, 0.5f, 8000);
  // The clip now holds 16000 samples instead of 8000, so this start has to make a second buffer
  // and free the first.
  audio->StartVoice(Start(clip));
  ASSERT_EQ(browser.made.size(), 2u);
  EXPECT_EQ(browser.made[1].frames, 16000) << "the new samples, 2 s at 8000 Hz";
  EXPECT_EQ(browser.freed, std::vector<int>{browser.made[0].id});
}

TEST_F(WebAudioTest, ClipsThatCannotPlayAreRefusedWithoutABuffer) {
  auto surround = MakeClip("wide", 0.1);
  // MakeClip hands out a clip that is read-only, so the cast is needed to give it a channel count
  // the backend refuses.
  std::const_pointer_cast<Platform::AudioClip>(surround)->channels = 6;
  EXPECT_EQ(audio->StartVoice(Start(surround)), 0);
  EXPECT_EQ(audio->StartVoice(Start(nullptr)), 0);
  EXPECT_TRUE(browser.made.empty());
}

TEST_F(WebAudioTest, TheMixerReachesPlayingVoicesAndAQuietFrameCostsNoCall) {
  Platform::VoiceId voice = audio->StartVoice(Start(MakeClip("tap", 1.0), 0.5f));
  ASSERT_EQ(browser.plays.size(), 1u);
  EXPECT_FLOAT_EQ(browser.plays[0].gain, 0.5f) << "the source's volume through a 0 dB group";

  // A frame with unchanged gain, rate and loop must not call the browser, or each playing voice
  // would cost a call per frame.
  audio->EndFrame(1.0 / 60);
  EXPECT_TRUE(browser.sets.empty()) << "nothing changed, nothing sent";

  mixer->SetFloat("SfxVolume", -80);
  audio->EndFrame(1.0 / 60);
  ASSERT_EQ(browser.sets.size(), 1u);
  EXPECT_EQ(browser.sets[0].id, voice);
  // The gain is expected to be exactly zero, although -80 dB as a plain factor would be 0.0001.
  EXPECT_FLOAT_EQ(browser.sets[0].gain, 0.0f) << "muted";

  mixer->SetFloat("SfxVolume", -6.0206f);
  audio->EndFrame(1.0 / 60);
  ASSERT_EQ(browser.sets.size(), 2u);
  // The source's volume and the group's level multiply: 0.5 * 10^(-6.0206/20) = 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(browser.sets[1].gain, 0.25f, 1e-4) << "0.5 at -6 dB";
}

TEST_F(WebAudioTest, PitchAndLoopReachTheBrowser) {
  VoiceStart start = Start(MakeClip("tap", 1.0));
  Platform::VoiceId voice = audio->StartVoice(start);
  start.settings.pitch = 1.5f;
  start.settings.loop = true;
  // The update is sent at once, without waiting for EndFrame, and pitch and loop travel in a
  // single call.
  audio->UpdateVoice(voice, start.settings);
  ASSERT_EQ(browser.sets.size(), 1u);
  EXPECT_FLOAT_EQ(browser.sets[0].rate, 1.5f);
  EXPECT_EQ(browser.sets[0].loop, 1);
}

TEST_F(WebAudioTest, AVoiceThatPlayedOutIsLetGoButAPausedOneIsKept) {
  Platform::VoiceId played = audio->StartVoice(Start(MakeClip("tap", 0.1)));
  Platform::VoiceId paused = audio->StartVoice(Start(MakeClip("music", 1.0)));
  // From here the browser answers "not playing" for this voice, just as it will for the ended one.
  // EndFrame must let go of the ended one only.
  audio->PauseVoice(paused);
  EXPECT_FALSE(audio->IsVoicePlaying(paused));
  browser.playing[played] = false;  // the browser says it ended
  audio->EndFrame(1.0 / 60);
  // The ended voice is stopped in the browser as well, so neither side keeps it.
  EXPECT_EQ(browser.stops, std::vector<int>{played});
  EXPECT_FALSE(audio->IsVoicePlaying(played));
  EXPECT_EQ(audio->ActiveVoiceCount(), 1);
  audio->ResumeVoice(paused);
  EXPECT_TRUE(audio->IsVoicePlaying(paused));
  audio->StopVoice(paused);
  EXPECT_EQ(audio->ActiveVoiceCount(), 0);
}

TEST_F(WebAudioTest, AtMostThirtyTwoVoicesAndAFinishedOneMakesRoom) {
  auto clip = MakeClip("tap", 0.1);
  std::vector<Platform::VoiceId> voices;
  for (int i = 0; i < WebAudio::DefaultMaxVoices; ++i) voices.push_back(audio->StartVoice(Start(clip)));
  EXPECT_EQ(audio->StartVoice(Start(clip)), 0) << "all 32 busy";
  // No EndFrame follows, so StartVoice itself has to notice the finished voice and reuse its
  // place.
  browser.playing[voices[5]] = false;
  EXPECT_NE(audio->StartVoice(Start(clip)), 0) << "the one that ended made room";
}

TEST_F(WebAudioTest, ClosingStopsEveryVoiceAndFreesEveryBuffer) {
  audio->StartVoice(Start(MakeClip("a", 0.1)));
  audio->StartVoice(Start(MakeClip("b", 0.1)));
  // Destroying the backend is what closes it. The two different clips had one voice and one buffer
  // each, hence two stops and two frees.
  audio.reset();
  EXPECT_EQ(browser.stops.size(), 2u);
  EXPECT_EQ(browser.freed.size(), 2u);
}

}  // namespace
