#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Decoded audio: interleaved samples in [-1, 1].
struct WavAudio {
  int SampleRate = 44100;
  int Channels = 1;
  std::vector<float> Samples;

  std::size_t FrameCount() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
  double Seconds() const { return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0; }
};

// Decoded audio as 16-bit samples, the form a sound device plays.
struct WavPcm16 {
  int SampleRate = 44100;
  int Channels = 1;
  std::vector<std::int16_t> Samples;
};

enum class WavEncoding { Pcm16, Float32 };

enum class WavProblem {
  CannotOpen,
  CannotWrite,
  TruncatedHeader,
  WrongMagic,
  MissingFormatChunk,
  BadFormat,
  UnsupportedEncoding,
  MissingDataChunk,
  DataBeyondFile,
  PartialFrame,
};

const char* WavProblemName(WavProblem problem);

// what() reads "<file>: <what is wrong>"; Problem() is what callers and tests branch on.
class WavError : public std::runtime_error {
 public:
  WavError(std::string file, WavProblem problem, const std::string& detail);
  const std::string& File() const { return file; }
  WavProblem Problem() const { return problem; }

 private:
  std::string file;
  WavProblem problem;
};

// Reads 16-bit PCM or 32-bit float WAV, mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE (what
// OpenAL Soft's wave output writes). Throws WavError.
WavAudio ReadWav(const std::filesystem::path& path);
// The same from bytes already in memory; name is used in error messages.
WavAudio ParseWav(std::span<const std::byte> bytes, std::string_view name);

// Reads like ReadWav, into 16-bit samples. A 16-bit file is decoded within the buffer it was
// read into, so its samples are never held twice; float samples are clipped to [-1, 1].
WavPcm16 ReadWavPcm16(const std::filesystem::path& path);

// Writes atomically; samples beyond [-1, 1] are clipped for Pcm16. Throws WavError.
void WriteWav(const std::filesystem::path& path, const WavAudio& audio, WavEncoding encoding = WavEncoding::Pcm16);
std::string EncodeWav(const WavAudio& audio, WavEncoding encoding = WavEncoding::Pcm16);

// Levels relative to full scale (1.0); -infinity for silence or an empty buffer.
double PeakDbfs(std::span<const float> samples);
double RmsDbfs(std::span<const float> samples);

}  // namespace Platform
