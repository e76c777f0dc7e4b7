/*
 * Renders the library's sounds within a time budget and hands them to GameSounds as 16-bit clips.
 * ReserveSounds puts an empty clip under each name and resets the record of what is made;
 * SynthesiseFor is then called again and again, walking the library in order and filling in what
 * is missing. A render that can be done in steps survives between calls in the job variable, with
 * jobSound naming its place in the library. This state is shared without a lock, so the calls
 * belong on one thread.
 */
#include "app/web/web_sounds.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "audio/synthesis/sound_library.h"
#include "platform/audio_clip.h"
#include "platform/engine.h"
#include "platform/steady_clock.h"
#include "scenes/game_sounds.h"

namespace App {
namespace {
using Clock = Platform::SteadyClock;

std::vector<bool> made;                            // by the library's order
std::unique_ptr<Audio::Synthesis::RenderJob> job;  // the sound being made in steps
std::size_t jobSound = 0;

// The scene asked for its music while the clip was empty: ask again.
void RestartSceneMusic(const Platform::AudioClipPtr& clip) {
  Platform::Engine* engine = Platform::Engine::Current();
  auto* sceneMusic = engine ? engine->FindObjectOfType<Audio::SceneMusic>() : nullptr;
  // Compares pointers, not names: the music restarts only if the scene holds the very clip passed
  // in.
  if (sceneMusic && sceneMusic->music == clip) Audio::AudioManager::PlayMusic(clip, true);
}

void Provide(const Audio::Synthesis::SoundDefinition& sound, Audio::Synthesis::Samples samples) {
  Platform::AudioClip clip;
  clip.sampleRate = Audio::Synthesis::SampleRate;
  clip.samples = Platform::ToPcm16(samples);
  std::string name(sound.Name);
  Scenes::GameSounds::Provide(name, std::move(clip));
  if (sound.Loops) RestartSceneMusic(Scenes::GameSounds::Get(name));
}
}  // namespace

void ReserveSounds() {
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) Scenes::GameSounds::Provide(std::string(sound.Name), {});
  made.assign(Audio::Synthesis::SoundLibrary().size(), false);
  job.reset();
}

bool SynthesiseFor(std::chrono::microseconds budget, bool musicToo) {
  auto library = Audio::Synthesis::SoundLibrary();
  // Covers a call made before ReserveSounds, when the record is still empty.
  if (made.size() != library.size()) made.assign(library.size(), false);
  Clock::time_point until = Clock::now() + budget;
  bool left = false;
  for (std::size_t i = 0; i < library.size(); ++i) {
    const auto& sound = library[i];
    if (made[i] || (sound.Loops && !musicToo)) continue;
    // One stepped render is open at a time. If sound 5 is half made and sound 2 has just become
    // wanted because musicToo turned true, sound 2 is passed over and left reports it for a later
    // call.
    if (Clock::now() >= until || (job && jobSound != i)) {
      left = true;
      continue;
    }
    if (!job && sound.StartRender) {
      job = sound.StartRender();
      jobSound = i;
    }
    if (job) {
      // StartRender may itself have used up the time, so a negative remainder is raised to zero.
      auto remaining = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
      // True from RunFor means the sound is unfinished; the job is kept and the next call carries
      // on with it.
      if (job->RunFor(std::max(remaining, std::chrono::microseconds(0)))) return true;
      Provide(sound, job->Take());
      job.reset();
    } else {
      // A sound without StartRender is made in one go and can overrun the budget, which is checked
      // only before it begins.
      Provide(sound, sound.Render());
    }
    made[i] = true;
  }
  return left;
}

bool AllSoundsMade() {
  // The size check keeps an empty record, as before ReserveSounds, from counting as finished.
  return made.size() == Audio::Synthesis::SoundLibrary().size() &&
         std::find(made.begin(), made.end(), false) == made.end();
}

}  // namespace App
