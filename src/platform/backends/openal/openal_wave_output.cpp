/*
 * Writes a small OpenAL Soft config that selects the wave driver, then names it in the
 * environment. Failures come back as false, with the reason in error when one is given.
 */
#include "platform/backends/openal/openal_wave_output.h"

#include <cstdlib>

#include "platform/backends/openal/openal_audio.h"
#include "platform/files.h"

namespace Platform::Backends {

std::string OpenAlWaveOutput::ConfigText(const std::filesystem::path& wavFile) {
  return "[general]\ndrivers=wave\n\n[wave]\nfile=" + wavFile.string() + "\n";
}

bool OpenAlWaveOutput::Install(const std::filesystem::path& wavFile, const std::filesystem::path& configFile,
                               std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (OpenAlAudio::OpenedInThisProcess())
    return fail("OpenAL is already open in this process, so it would not read " + configFile.string());
  // A line break in the name would end the file= entry and turn the rest into config lines of its
  // own.
  if (wavFile.empty() || wavFile.string().find('\n') != std::string::npos)
    return fail("the WAV file name \"" + wavFile.string() + "\" cannot go into an OpenAL config");
  std::string writeError;
  // Written before the variable is set, so a failed write leaves the environment as it was.
  if (!Files::WriteAtomic(configFile, ConfigText(wavFile), &writeError)) return fail(writeError);
  // Only this process and its children see it; the user's own OpenAL setup is left alone.
  if (setenv("ALSOFT_CONF", configFile.c_str(), 1) != 0) return fail("could not set ALSOFT_CONF");
  return true;
}

}  // namespace Platform::Backends
