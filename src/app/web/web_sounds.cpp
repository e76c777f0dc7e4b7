#include "app/web/web_sounds.h"

#include <string>

#include "audio/synthesis/sound_library.h"
#include "platform/wav_file.h"

namespace App {

bool SynthesiseSounds(const std::filesystem::path& assetsDir, std::string& error) {
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) {
    Platform::WavAudio audio{Audio::Synthesis::SampleRate, 1, sound.Render()};
    try {
      Platform::WriteWav(assetsDir / "Sounds" / (std::string(sound.Name) + ".wav"), audio);
    } catch (const Platform::WavError& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

}  // namespace App
