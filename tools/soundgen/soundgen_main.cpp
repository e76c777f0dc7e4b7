// tessel-soundgen --out DIR [--report] [--expect NAME...]
// Writes every sound of the game as DIR/<name>.wav (16-bit mono, 44100 Hz).
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/synthesis/sound_library.h"
#include "platform/wav_file.h"

namespace {

using Audio::Synthesis::SoundDefinition;

// What the command line asked for. An empty Expected means that the list of sounds is not checked.
struct Options {
  std::filesystem::path OutDir;
  bool Report = false;
  bool List = false;
  std::vector<std::string> Expected;
};

constexpr const char* Usage =
    "usage: tessel-soundgen --out DIR [--report] [--expect NAME...]\n"
    "       tessel-soundgen --list\n"
    "  --out DIR      write every sound as DIR/<name>.wav\n"
    "  --report       print duration, peak and RMS level and render time of each sound\n"
    "  --expect NAME  fail unless the sounds are exactly the NAMEs given (the build's list)\n"
    "  --list         print the sound names, one a line\n";

// Returns whether parsing succeeded. The result is read from error, so the caller must pass it in
// empty.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // The value is consumed by advancing i. A trailing "--out" fails this test and reaches the
    // last branch, which has its own message for it.
    if (arg == "--out" && i + 1 < argc) {
      options.OutDir = argv[++i];
    } else if (arg == "--report") {
      options.Report = true;
    } else if (arg == "--list") {
      options.List = true;
    } else if (arg == "--expect") {
      // Takes names up to the next argument starting with "--", so "--expect a b --report" gives
      // two names and still turns the report on.
      while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--")
        options.Expected.emplace_back(argv[++i]);
    } else {
      error = arg == "--out" ? "--out needs a folder" : "unknown argument: " + std::string(arg);
      return false;
    }
  }
  if (!options.List && options.OutDir.empty()) error = "--out DIR is required";
  return error.empty();
}

// The build declares the files it expects; a mismatch would leave it waiting on a file never made.
bool CheckExpected(const std::vector<std::string>& expected) {
  // Sets make the comparison independent of order and of repeated names; it runs both ways, for
  // missing and for extra sounds.
  std::set<std::string> want(expected.begin(), expected.end());
  std::set<std::string> have;
  for (const SoundDefinition& sound : Audio::Synthesis::SoundLibrary()) have.emplace(sound.Name);
  // Cleared at a mismatch instead of returning, so one run reports them all.
  bool ok = true;
  for (const std::string& name : want) {
    if (!have.count(name))
      std::fprintf(stderr, "tessel-soundgen: the build expects \"%s\", which is not a sound\n", name.c_str()),
          ok = false;
  }
  for (const std::string& name : have) {
    if (!want.count(name))
      std::fprintf(stderr, "tessel-soundgen: sound \"%s\" is missing from the build's list (TESSEL_SOUND_NAMES)\n",
                   name.c_str()),
          ok = false;
  }
  return ok;
}

void WriteSound(const SoundDefinition& sound, const Options& options) {
  auto started = std::chrono::steady_clock::now();
  // Render runs inside this initialiser, between the two clock readings, so the time printed
  // covers synthesis but not writing the file.
  Platform::WavAudio audio{Audio::Synthesis::SampleRate, 1, sound.Render()};
  double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Platform::WriteWav(options.OutDir / (std::string(sound.Name) + ".wav"), audio);
  if (options.Report) {
    // The temporary string lives until printf returns, which keeps its c_str() valid for the call.
    std::printf("%-14s %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS  %7.1f ms\n", std::string(sound.Name).c_str(),
                audio.Seconds(), Platform::PeakDbfs(audio.Samples), Platform::RmsDbfs(audio.Samples), milliseconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tessel-soundgen: %s\n%s", error.c_str(), Usage);
    return 2;
  }
  // Handled before checking and writing, so --list creates no files even when --out is given too.
  if (options.List) {
    for (const SoundDefinition& sound : Audio::Synthesis::SoundLibrary())
      std::printf("%s\n", std::string(sound.Name).c_str());
    return 0;
  }
  // Checked before anything is rendered, so a mismatch ends the run with status 1 and no file
  // written.
  if (!options.Expected.empty() && !CheckExpected(options.Expected)) return 1;
  // The first sound that throws stops the run; files written before it stay in the folder.
  try {
    for (const SoundDefinition& sound : Audio::Synthesis::SoundLibrary()) WriteSound(sound, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessel-soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
