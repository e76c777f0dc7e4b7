/*
 * Hands out shared sound clips by name from two stores: clips the program provided, which win, and
 * clips read from WAV files on first request. Get returns a clip even when loading fails, so
 * callers need no null check, only an empty clip that plays nothing. Set the resources before the
 * first Get, since clips already handed out are not reloaded.
 */
#include "scenes/game_sounds.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/log.h"
#include "platform/resources.h"
#ifndef __EMSCRIPTEN__
#include "platform/wav_file.h"
#endif

namespace Scenes {
namespace {
struct Library {
  const Platform::Resources* resources = nullptr;
  std::map<std::string, Platform::AudioClipPtr> clips;
  std::map<std::string, std::shared_ptr<Platform::AudioClip>> provided;  // kept across SetResources
};
Library& Shared() {
  static Library library;
  return library;
}

Platform::AudioClipPtr Load(const std::string& name) {
  auto clip = std::make_shared<Platform::AudioClip>();
  clip->name = name;
  const std::string missing = "Sound \"" + name + "\" not found under Sounds/; it stays silent";
#ifdef __EMSCRIPTEN__
  // The web's data holds no sound files: it makes every sound at its start (app/web/web_sounds.cpp),
  // so it is spared the WAV reader and the C library's file reading under it.
  Platform::Log::Warning(missing);
  return clip;
#else
  const Platform::Resources* resources = Shared().resources;
  auto path = resources ? resources->FindFile("Sounds/" + name + ".wav") : std::nullopt;
  if (!path) {
    Platform::Log::Warning(missing);
    return clip;
  }
  try {
    // The clip is filled only after the whole read succeeds, so a WavError leaves it empty rather
    // than half set.
    Platform::WavPcm16 audio = Platform::ReadWavPcm16(*path);
    clip->sampleRate = audio.SampleRate;
    clip->channels = audio.Channels;
    clip->samples = std::move(audio.Samples);
  } catch (const Platform::WavError& e) {
    Platform::Log::Warning(std::string("Sound \"") + name + "\" stays silent: " + e.what());
  }
  return clip;
#endif
}
}  // namespace

void GameSounds::SetResources(const Platform::Resources* resources) {
  // Cached clips belong to the old resources, silent ones included, so a new pointer drops them;
  // setting the same pointer again keeps the cache.
  if (Shared().resources != resources) Shared().clips.clear();
  Shared().resources = resources;
}

void GameSounds::Provide(const std::string& name, Platform::AudioClip made) {
  auto& clip = Shared().provided[name];
  if (!clip) clip = std::make_shared<Platform::AudioClip>();
  *clip = std::move(made);
  // The move above replaced the whole clip, its name too, so the name is set last.
  clip->name = name;
}

Platform::AudioClipPtr GameSounds::Get(const std::string& name) {
  if (auto made = Shared().provided.find(name); made != Shared().provided.end()) return made->second;
  auto& clips = Shared().clips;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  // A silent clip is cached as well, which keeps a missing file from being searched for and logged
  // at each request.
  return clips[name] = Load(name);
}

}  // namespace Scenes
