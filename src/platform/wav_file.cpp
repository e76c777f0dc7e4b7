/*
 * Reads and writes WAV audio as 16-bit PCM or 32-bit float, mono or stereo, and measures levels.
 * Parser first locates and checks the fmt and data chunks, then decodes to floats or to 16-bit
 * samples; ReadWavPcm16 uses the second route to avoid an extra copy of a PCM file. Encode checks
 * the audio and builds the complete file in memory, which WriteWav hands over for writing.
 * Problems with a file or with the audio to be written are thrown as WavError, carrying the file's
 * name and a WavProblem.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/audio_clip.h"
#include "platform/files.h"

namespace Platform {
namespace {

using Bytes = std::span<const std::byte>;

// std::bit_cast is missing from the web toolchain's libc++.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes reinterprets them without breaking the aliasing rules, as a pointer cast
  // would.
  std::memcpy(&to, &from, sizeof to);
  return to;
}

constexpr std::uint32_t UnknownSize = 0xFFFFFFFFu;  // left by a writer that never finished the file
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share these 14 bytes after their 2-byte format code.
constexpr std::array<std::uint8_t, 14> SubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Used in both directions, so 1.0 and 32767 map to each other exactly.
constexpr float Pcm16Scale = 32767.0f;

// Assembles the value low byte first, whatever the host's byte order or the data's alignment.
// There is no range check: the caller must know that both bytes exist.
std::uint16_t Read16(Bytes bytes, std::uint64_t at) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                    (std::to_integer<unsigned>(bytes[at + 1]) << 8));
}

std::uint32_t Read32(Bytes bytes, std::uint64_t at) {
  return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

// The caller must have checked that four bytes remain at this offset. The array size of 5 is four
// letters and the closing null, which is not compared.
bool HasTag(Bytes bytes, std::uint64_t at, const char (&tag)[5]) { return std::memcmp(bytes.data() + at, tag, 4) == 0; }

// Bytes from a damaged file end up in error messages, so unprintable ones become question marks.
std::string TagText(Bytes bytes, std::uint64_t at) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>(bytes[at + i]);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

struct Format {
  int Channels = 0;
  int SampleRate = 0;
  int Bits = 0;
  std::uint16_t Code = 0;
  std::uint64_t BlockAlign = 0;
};

// Holds a view of the bytes, which must outlive it, and a copy of the format. Locate must succeed
// before Found, SampleCount or a decoding method is called, since those dereference optionals that
// it fills.
class Parser {
 public:
  Parser(Bytes bytes, std::string_view name) : bytes(bytes), name(name) {}

  WavAudio Parse() {
    Locate();
    return Decode();
  }

  // Finds the format and the data chunk, checking them: what a decoder needs.
  void Locate() {
    CheckRiffHeader();
    FindChunks();
    // An unfinished file may stop mid-frame; a declared size must hold whole frames.
    if (!dataRunsToEnd && data->size() % format->BlockAlign != 0)
      Fail(WavProblem::PartialFrame, "data chunk of " + std::to_string(data->size()) +
                                         " bytes is not a whole number of " + std::to_string(format->BlockAlign) +
                                         "-byte frames");
  }
  const Format& Found() const { return *format; }
  // Dividing first drops an incomplete last frame. An unfinished stereo 16-bit file with 10 data
  // bytes and 4-byte frames has 2 frames, so 4 samples.
  std::uint64_t SampleCount() const { return data->size() / format->BlockAlign * format->Channels; }
  std::uint64_t DataOffset() const { return static_cast<std::uint64_t>(data->data() - bytes.data()); }

  // The data's samples as 16-bit, into out (which may be the very buffer being read, as long
  // as out starts at or before the data: each sample is read before its place is written).
  void DecodeToPcm16(std::int16_t* out) const {
    std::uint64_t count = SampleCount();
    if (format->Code == FormatPcm) {
      for (std::uint64_t i = 0; i < count; ++i) {
        auto value = static_cast<std::int16_t>(Read16(*data, i * 2));
        out[i] = std::max<std::int16_t>(value, -32767);  // full scale is 32767 both ways
      }
    } else {
      for (std::uint64_t i = 0; i < count; ++i) {
        float value = BitCast<float>(Read32(*data, i * 4));
        if (!std::isfinite(value))
          Fail(WavProblem::BadFormat, "sample " + std::to_string(i) + " is not a finite number");
        out[i] = ToPcm16(value);
      }
    }
  }

 private:
  Bytes bytes;
  std::string name;
  // Both stay empty until FindChunks meets their chunk, and its loop runs until both are set.
  std::optional<Format> format;
  std::optional<Bytes> data;
  // Set when the data chunk has no declared size, which lets Locate accept a partial last frame.
  bool dataRunsToEnd = false;

  [[noreturn]] void Fail(WavProblem problem, const std::string& detail) const { throw WavError(name, problem, detail); }

  std::uint64_t Size() const { return bytes.size(); }

  void CheckRiffHeader() const {
    // Tested before the length, so a short file of another kind is reported as the wrong type and
    // not as a truncated WAV.
    if (Size() >= 4 && !HasTag(bytes, 0, "RIFF"))
      Fail(WavProblem::WrongMagic, "starts with \"" + TagText(bytes, 0) + "\", not \"RIFF\"");
    if (Size() < 12)
      Fail(WavProblem::TruncatedHeader,
           "file is " + std::to_string(Size()) + " bytes, shorter than the 12-byte RIFF header");
    if (!HasTag(bytes, 8, "WAVE"))
      Fail(WavProblem::WrongMagic, "RIFF form type is \"" + TagText(bytes, 8) + "\", not \"WAVE\"");
  }

  // Walks the chunks from byte 12, after the RIFF header, skipping unknown ones. Format and data
  // may come in either order, and whatever follows the second of them is not looked at.
  void FindChunks() {
    std::uint64_t at = 12;
    while (!(format && data)) {
      if (at + 8 > Size()) {
        // Between one and seven leftover bytes are a cut-off header. Reaching the end exactly, or
        // passing it by a missing pad byte, means the chunks simply ran out.
        if (at < Size())
          Fail(WavProblem::TruncatedHeader, "file ends inside a chunk header at byte " + std::to_string(at));
        if (!format) Fail(WavProblem::MissingFormatChunk, "no \"fmt \" chunk");
        Fail(WavProblem::MissingDataChunk, "no \"data\" chunk");
      }
      std::uint64_t size = Read32(bytes, at + 4);
      std::uint64_t body = at + 8;
      // Cannot wrap below zero, because the test above proved that the 8-byte header fits.
      std::uint64_t remaining = Size() - body;
      if (HasTag(bytes, at, "data")) {
        size = ReadDataChunk(body, size, remaining);
      } else if (size > remaining) {
        Fail(WavProblem::TruncatedHeader, "chunk \"" + TagText(bytes, at) + "\" at byte " + std::to_string(at) +
                                              " claims " + std::to_string(size) + " bytes but only " +
                                              std::to_string(remaining) + " remain");
      } else if (HasTag(bytes, at, "fmt ")) {
        format = ReadFormat(body, size);
      }
      // Chunks start at even offsets, so an odd size is followed by a pad byte that it does not
      // count: a 5-byte body advances by 6.
      at = body + size + (size & 1);
    }
  }

  // Returns the size really used, so that the caller steps over the right number of bytes when the
  // declared one is UnknownSize.
  std::uint64_t ReadDataChunk(std::uint64_t body, std::uint64_t size, std::uint64_t remaining) {
    if (size == UnknownSize) {
      size = remaining;
      dataRunsToEnd = true;
    } else if (size > remaining) {
      Fail(WavProblem::DataBeyondFile, "data chunk claims " + std::to_string(size) + " bytes but only " +
                                           std::to_string(remaining) + " remain in the file");
    }
    data = bytes.subspan(body, size);
    return size;
  }

  // The caller has checked that size bytes lie within the file; the minimum of 16 covers the
  // fields read here. The byte rate at offset 8 is skipped.
  Format ReadFormat(std::uint64_t at, std::uint64_t size) const {
    if (size < 16) Fail(WavProblem::BadFormat, "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
    Format f;
    f.Code = Read16(bytes, at);
    f.Channels = Read16(bytes, at + 2);
    // Capped before the cast, since a larger unsigned rate would not fit in an int.
    f.SampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(bytes, at + 4), std::numeric_limits<int>::max()));
    f.BlockAlign = Read16(bytes, at + 12);
    f.Bits = Read16(bytes, at + 14);
    if (f.Code == FormatExtensible) f.Code = ReadSubFormat(at, size);
    CheckFormat(f);
    return f;
  }

  // The extension needs 22 bytes after the 16 basic ones and its own 2-byte length, hence 40. The
  // real format code sits at offset 24 and the shared tail fills offsets 26 to 39.
  std::uint16_t ReadSubFormat(std::uint64_t at, std::uint64_t size) const {
    if (size < 40 || Read16(bytes, at + 16) < 22)
      Fail(WavProblem::BadFormat, "extensible fmt chunk is too short for its sub-format");
    const std::byte* tail = bytes.data() + at + 26;
    if (std::memcmp(tail, SubFormatTail.data(), SubFormatTail.size()) != 0)
      Fail(WavProblem::UnsupportedEncoding, "extensible sub-format is not PCM or IEEE float");
    return Read16(bytes, at + 24);
  }

  // Passing these checks leaves one or two channels and a block align of 2, 4 or 8, so later
  // divisions by it cannot be by zero.
  void CheckFormat(const Format& f) const {
    if (f.Channels == 0) Fail(WavProblem::BadFormat, "channel count is 0");
    if (f.SampleRate == 0) Fail(WavProblem::BadFormat, "sample rate is 0");
    bool pcm16 = f.Code == FormatPcm && f.Bits == 16;
    bool float32 = f.Code == FormatFloat && f.Bits == 32;
    if (!pcm16 && !float32)
      Fail(WavProblem::UnsupportedEncoding, "format code " + std::to_string(f.Code) + " with " +
                                                std::to_string(f.Bits) +
                                                "-bit samples; only 16-bit PCM and 32-bit float are read");
    if (f.Channels > 2)
      Fail(WavProblem::UnsupportedEncoding, std::to_string(f.Channels) + " channels; only mono and stereo are read");
    // Stereo 16-bit gives 2 * 2 = 4 bytes a frame. Another value would mean padding or packing
    // that the decoders, which read samples back to back, do not handle.
    std::uint64_t expected = static_cast<std::uint64_t>(f.Channels) * static_cast<std::uint64_t>(f.Bits / 8);
    if (f.BlockAlign != expected)
      Fail(WavProblem::BadFormat,
           "block align is " + std::to_string(f.BlockAlign) + ", expected " + std::to_string(expected));
  }

  WavAudio Decode() const {
    const Format& f = *format;
    std::uint64_t frames = data->size() / f.BlockAlign;
    WavAudio audio;
    audio.SampleRate = f.SampleRate;
    audio.Channels = f.Channels;
    audio.Samples.resize(frames * static_cast<std::uint64_t>(f.Channels));
    if (f.Code == FormatPcm)
      DecodePcm16(audio.Samples);
    else
      DecodeFloat32(audio.Samples);
    return audio;
  }

  void DecodePcm16(std::vector<float>& out) const {
    for (std::size_t i = 0; i < out.size(); ++i) {
      auto value = static_cast<std::int16_t>(Read16(*data, i * 2));
      // -32768 / 32767 lies just below -1, so the lowest sample is clamped.
      out[i] = std::max(-1.0f, static_cast<float>(value) / Pcm16Scale);
    }
  }

  void DecodeFloat32(std::vector<float>& out) const {
    for (std::size_t i = 0; i < out.size(); ++i) {
      float value = BitCast<float>(Read32(*data, i * 4));
      // One NaN or infinity rejects the whole file, so it does not reach code that mixes or
      // measures the samples.
      if (!std::isfinite(value)) Fail(WavProblem::BadFormat, "sample " + std::to_string(i) + " is not a finite number");
      out[i] = value;
    }
  }
};

// Writes the low 16 bits, low byte first, matching Read16; higher bits are dropped.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void CheckWritable(const WavAudio& audio, const std::string& name, int bytesPerSample) {
  // Must come before the frame test below, which divides by the channel count.
  if (audio.Channels < 1 || audio.Channels > 2)
    throw WavError(name, WavProblem::BadFormat,
                   std::to_string(audio.Channels) + " channels; only mono and stereo are written");
  if (audio.SampleRate <= 0) throw WavError(name, WavProblem::BadFormat, "sample rate must be positive");
  if (audio.Samples.size() % static_cast<std::size_t>(audio.Channels) != 0)
    throw WavError(name, WavProblem::PartialFrame, "sample count is not a whole number of frames");
  // The margin of 64 leaves room for the 36 header bytes added to the RIFF size and keeps the data
  // size from equalling UnknownSize.
  if (audio.Samples.size() * static_cast<std::size_t>(bytesPerSample) > UnknownSize - 64)
    throw WavError(name, WavProblem::BadFormat, "audio is too long for a WAV file");
}

// Builds a 44-byte header followed by the samples. Each sample takes 2 or 4 bytes, so the data
// size is even and needs no pad byte.
std::string Encode(const WavAudio& audio, WavEncoding encoding, const std::string& name) {
  int bytesPerSample = encoding == WavEncoding::Pcm16 ? 2 : 4;
  CheckWritable(audio, name, bytesPerSample);
  auto dataSize = static_cast<std::uint32_t>(audio.Samples.size() * static_cast<std::size_t>(bytesPerSample));
  auto blockAlign = static_cast<std::uint32_t>(audio.Channels * bytesPerSample);
  std::string out;
  out.reserve(44 + dataSize);
  out += "RIFF";
  // The RIFF size counts everything after its own field: the 44 header bytes less the first 8,
  // plus the data.
  Put32(out, 36 + dataSize);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, encoding == WavEncoding::Pcm16 ? FormatPcm : FormatFloat);
  Put16(out, static_cast<std::uint32_t>(audio.Channels));
  Put32(out, static_cast<std::uint32_t>(audio.SampleRate));
  // Bytes per second: 48000 Hz in stereo 16-bit gives 48000 * 4 = 192000.
  Put32(out, static_cast<std::uint32_t>(audio.SampleRate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, static_cast<std::uint32_t>(bytesPerSample * 8));
  out += "data";
  Put32(out, dataSize);
  for (float sample : audio.Samples) {
    if (encoding == WavEncoding::Float32) {
      // Float samples keep their exact bits, with no clipping to full scale.
      Put32(out, BitCast<std::uint32_t>(sample));
    } else {
      // NaN and infinities become silence, as neither has a meaningful 16-bit value. The clamp
      // keeps the rounded result in range: 2.0 gives 32767 and 0.5 gives 16384.
      float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
      auto value = static_cast<std::int16_t>(std::lround(clipped * Pcm16Scale));
      Put16(out, static_cast<std::uint16_t>(value));
    }
  }
  return out;
}

}  // namespace

const char* WavProblemName(WavProblem problem) {
  switch (problem) {
    case WavProblem::CannotOpen:
      return "cannot open";
    case WavProblem::CannotWrite:
      return "cannot write";
    case WavProblem::TruncatedHeader:
      return "truncated header";
    case WavProblem::WrongMagic:
      return "not a WAV file";
    case WavProblem::MissingFormatChunk:
      return "missing fmt chunk";
    case WavProblem::BadFormat:
      return "bad format";
    case WavProblem::UnsupportedEncoding:
      return "unsupported encoding";
    case WavProblem::MissingDataChunk:
      return "missing data chunk";
    case WavProblem::DataBeyondFile:
      return "data beyond the end of the file";
    case WavProblem::PartialFrame:
      return "partial frame";
  }
  // Reached just by a value outside the enumerators listed above.
  return "unknown problem";
}

// The base class is built first, so the message reads the file name before it is moved into the
// member.
WavError::WavError(std::string file, WavProblem problem, const std::string& detail)
    : std::runtime_error(file + ": " + WavProblemName(problem) + ": " + detail),
      file(std::move(file)),
      problem(problem) {}

WavAudio ParseWav(std::span<const std::byte> bytes, std::string_view name) { return Parser(bytes, name).Parse(); }

WavAudio ReadWav(const std::filesystem::path& path) {
  std::string error;
  std::optional<std::string> content = Files::ReadText(path, &error);
  if (!content) throw WavError(path.string(), WavProblem::CannotOpen, error);
  const std::string& text = *content;
  // The parser views this text without copying it; the string lives until the decoded samples have
  // been returned.
  return ParseWav(std::as_bytes(std::span(text.data(), text.size())), path.string());
}

WavPcm16 ReadWavPcm16(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!in) throw WavError(path.string(), WavProblem::CannotOpen, "cannot open the file");
  // Seeking to the end gives the size; -1 stands for a failure of either call.
  long end = std::fseek(in.get(), 0, SEEK_END) == 0 ? std::ftell(in.get()) : -1;
  if (end < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0)
    throw WavError(path.string(), WavProblem::CannotOpen, "cannot read the file");
  auto size = static_cast<std::uint64_t>(end);
  // The file goes into the samples' own buffer; the samples then move to its front.
  std::vector<std::int16_t> buffer((size + 1) / 2);
  if (std::fread(buffer.data(), 1, size, in.get()) != size)
    throw WavError(path.string(), WavProblem::CannotOpen, "cannot read the file");
  Parser parser(std::as_bytes(std::span(buffer)).first(size), path.string());
  parser.Locate();
  WavPcm16 audio;
  audio.SampleRate = parser.Found().SampleRate;
  audio.Channels = parser.Found().Channels;
  std::uint64_t count = parser.SampleCount();
  if (parser.Found().Code == FormatPcm) {
    // Decodes in place, overwriting the header from the front. The format and count no longer
    // depend on those bytes, and the buffer must not be resized until this is done, as the parser
    // still points into it.
    parser.DecodeToPcm16(buffer.data());
    buffer.resize(count);
    audio.Samples = std::move(buffer);
  } else {
    // Float data takes twice the room of its 16-bit result, so it goes to a buffer of exactly the
    // needed size.
    audio.Samples.resize(count);
    parser.DecodeToPcm16(audio.Samples.data());
  }
  return audio;
}

std::string EncodeWav(const WavAudio& audio, WavEncoding encoding) { return Encode(audio, encoding, "(audio buffer)"); }

void WriteWav(const std::filesystem::path& path, const WavAudio& audio, WavEncoding encoding) {
  // Encoding comes first, so audio that cannot be written throws before the file is touched.
  std::string bytes = Encode(audio, encoding, path.string());
  std::string error;
  if (!Files::WriteAtomic(path, bytes, &error)) throw WavError(path.string(), WavProblem::CannotWrite, error);
}

// The largest magnitude relative to 1.0: a peak of 0.5 gives about -6.02. Silence and an empty
// span give minus infinity.
double PeakDbfs(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -std::numeric_limits<double>::infinity();
}

// Ten times the logarithm of the mean square equals twenty times that of its root, so no square
// root is needed. A steady 0.5 has a mean square of 0.25, about -6.02.
double RmsDbfs(std::span<const float> samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  // The empty test must come before the division by the sample count.
  if (samples.empty() || sum == 0.0) return -std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(sum / static_cast<double>(samples.size()));
}

}  // namespace Platform
