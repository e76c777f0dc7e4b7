#pragma once
#include <filesystem>
#include <string>

namespace Platform::Backends {

// Sends OpenAL Soft's output to a WAV file through its "wave" driver: writes a config with
// [general] drivers=wave and [wave] file=..., and points ALSOFT_CONF at it for this process
// only. OpenAL Soft reads its config once, so this must come before the process's first OpenAL
// call. The driver mixes in real time: a run that steps frames faster than that should render
// with OpenAlAudio::OpenWaveRender instead.
class OpenAlWaveOutput {
 public:
  static std::string ConfigText(const std::filesystem::path& wavFile);
  static bool Install(const std::filesystem::path& wavFile, const std::filesystem::path& configFile,
                      std::string* error = nullptr);
};

}  // namespace Platform::Backends
