#include "app/web/web_sounds.h"

#include "audio/synthesis/sound_library.h"
#include "platform/wav_file.h"

namespace App {
namespace {
constexpr const char* MusicName = "music_loop";

bool Synthesise(const Audio::Synthesis::SoundDefinition& sound, const std::filesystem::path& assetsDir,
                std::string& error) {
  Platform::WavAudio audio{Audio::Synthesis::SampleRate, 1, sound.Render()};
  try {
    Platform::WriteWav(assetsDir / "Sounds" / (std::string(sound.Name) + ".wav"), audio);
  } catch (const Platform::WavError& e) {
    error = e.what();
    return false;
  }
  return true;
}
}  // namespace

bool SynthesiseEffects(const std::filesystem::path& assetsDir, std::string& error) {
  for (const auto& sound : Audio::Synthesis::SoundLibrary())
    if (sound.Name != MusicName && !Synthesise(sound, assetsDir, error)) return false;
  return true;
}

bool SynthesiseMusic(const std::filesystem::path& assetsDir, std::string& error) {
  const auto* music = Audio::Synthesis::FindSound(MusicName);
  if (!music) {
    error = std::string("no sound named ") + MusicName;
    return false;
  }
  return Synthesise(*music, assetsDir, error);
}

}  // namespace App
