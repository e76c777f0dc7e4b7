/*
 * Checks that WAV audio survives writing and reading, that damaged files are refused with the
 * right problem, and that levels are measured relative to full scale. The input comes from the
 * library's own encoder, from files built byte by byte with the Put and Patch helpers, or from a
 * valid file changed or cut at known header offsets. Two parameterised suites run one body over
 * many cases: one over encodings and channel counts, the other over bad files, each of which goes
 * through both the float and the 16-bit reader. Tests that need no file on disk hand their bytes
 * straight to ParseWav.
 */
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

using Platform::WavAudio;
using Platform::WavEncoding;
using Platform::WavError;
using Platform::WavProblem;

// Gives interleaved samples that are the same on each run. The first three are overwritten with
// fixed values, so frames * channels must be at least 3.
WavAudio TestSignal(int channels, int sampleRate, int frames) {
  WavAudio audio{sampleRate, channels, {}};
  for (int i = 0; i < frames * channels; ++i)
    audio.Samples.push_back(static_cast<float>(0.8 * std::sin(0.01 * i * (i % 7 + 1))));
  // Full scale both ways and silence must survive too.
  audio.Samples[0] = 1.0f;
  audio.Samples[1] = -1.0f;
  audio.Samples[2] = 0.0f;
  return audio;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. Binary mode keeps newline bytes in the data from being translated.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites two bytes that must already exist, low byte first as WAV stores them: 0x1234 becomes
// 34 12.
void Patch16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The low half goes first, which makes all four bytes little-endian.
void Patch32(std::string& bytes, std::size_t at, std::uint32_t value) {
  Patch16(bytes, at, value & 0xFFFF);
  Patch16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Grows the string by four bytes and then patches them, so appending and patching share one byte
// order.
void Put32(std::string& bytes, std::uint32_t value) {
  bytes.append(4, '\0');
  Patch32(bytes, bytes.size() - 4, value);
}

// Byte offsets in the 44-byte header that EncodeWav writes.
constexpr std::size_t ChannelsAt = 22;
// Bytes per frame, that is channels times bytes per sample; a case that changes either has to
// patch this too if the header is to stay consistent.
constexpr std::size_t BlockAlignAt = 32;
constexpr std::size_t BitsAt = 34;
// The length of the sample data in bytes; the samples themselves start right after it, at 44.
constexpr std::size_t DataSizeAt = 40;

struct RoundTripCase {
  const char* Name;
  int Channels;
  int SampleRate;
  WavEncoding Encoding;
  // The largest difference allowed per sample. Rounding to 16 bits may be off by half a step of
  // 1/32767, plus a little for float arithmetic; float files must come back exactly.
  float Tolerance;
};

// Readable names in CTest's list instead of a hex dump of the case.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Name; }

class WavRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(WavRoundTrip, ReadsBackWhatWasWritten) {
  const RoundTripCase& c = GetParam();
  AudioTests::TempFolder folder;
  WavAudio written = TestSignal(c.Channels, c.SampleRate, 500);
  Platform::WriteWav(folder / "clip.wav", written, c.Encoding);

  WavAudio read = Platform::ReadWav(folder / "clip.wav");
  EXPECT_EQ(read.Channels, c.Channels);
  EXPECT_EQ(read.SampleRate, c.SampleRate);
  EXPECT_EQ(read.FrameCount(), 500u);
  // Ends the test on a mismatch, because the loop below indexes both vectors by the same i.
  ASSERT_EQ(read.Samples.size(), written.Samples.size());
  for (std::size_t i = 0; i < read.Samples.size(); ++i)
    ASSERT_NEAR(read.Samples[i], written.Samples[i], c.Tolerance) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WavRoundTrip,
    testing::Values(RoundTripCase{"MonoPcm16", 1, 44100, WavEncoding::Pcm16, 0.5f / 32767.0f + 1e-7f},
                    RoundTripCase{"StereoPcm16", 2, 22050, WavEncoding::Pcm16, 0.5f / 32767.0f + 1e-7f},
                    RoundTripCase{"MonoFloat", 1, 48000, WavEncoding::Float32, 0.0f},
                    RoundTripCase{"StereoFloat", 2, 44100, WavEncoding::Float32, 0.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WavFile, Pcm16ClipsSamplesBeyondFullScale) {
  AudioTests::TempFolder folder;
  // The encoding is left to its default. A float file would bring 1.5 and -2 back unchanged, so
  // the clipped values also show that the default is 16-bit.
  Platform::WriteWav(folder / "loud.wav", WavAudio{44100, 1, {1.5f, -2.0f, 0.25f}});
  WavAudio read = Platform::ReadWav(folder / "loud.wav");
  ASSERT_EQ(read.Samples.size(), 3u);
  EXPECT_FLOAT_EQ(read.Samples[0], 1.0f);
  EXPECT_FLOAT_EQ(read.Samples[1], -1.0f);
  EXPECT_NEAR(read.Samples[2], 0.25f, 1e-4f);
}

TEST(WavFile, RefusesToWriteWhatItCannotRepresent) {
  AudioTests::TempFolder folder;
  // Three channels are refused here, and on the next line three samples that do not fill whole
  // stereo frames.
  EXPECT_THROW(Platform::WriteWav(folder / "a.wav", WavAudio{44100, 3, {0, 0, 0}}), WavError);
  EXPECT_THROW(Platform::WriteWav(folder / "b.wav", WavAudio{44100, 2, {0, 0, 0}}), WavError);
  // A plain file where a folder is needed makes opening the output fail whatever the user's
  // permissions are.
  WriteBytes(folder / "plain-file", "not a folder");
  try {
    Platform::WriteWav(folder / "plain-file" / "x.wav", WavAudio{44100, 1, {0}});
    ADD_FAILURE() << "writing under a plain file should fail";
  } catch (const WavError& e) {
    EXPECT_EQ(e.Problem(), WavProblem::CannotWrite);
  }
}

// What OpenAL Soft's wave output writes: WAVE_FORMAT_EXTENSIBLE, 32-bit float, stereo.
std::string OpenAlStyleFile(const std::vector<float>& interleaved, bool finished) {
  std::string bytes = "RIFF";
  // The 60 is 4 for "WAVE", 8 + 40 for the format chunk and 8 for the data chunk's header; each
  // sample adds 4.
  Put32(bytes, finished ? static_cast<std::uint32_t>(60 + interleaved.size() * 4) : 0xFFFFFFFFu);
  bytes += "WAVEfmt ";
  // Must equal the size of the format array, or a reader would look for the data chunk in the
  // wrong place.
  Put32(bytes, 40);
  const std::uint8_t format[] = {0xFE, 0xFF, 0x02, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x20, 0x62, 0x05, 0x00, 0x08, 0x00,
                                 0x20, 0x00, 0x16, 0x00, 0x20, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  bytes.append(reinterpret_cast<const char*>(format), sizeof(format));
  bytes += "data";
  Put32(bytes, finished ? static_cast<std::uint32_t>(interleaved.size() * 4) : 0xFFFFFFFFu);
  // Copies the float's bits unchanged, so the reading tests can compare for equality without a
  // tolerance.
  for (float s : interleaved) Put32(bytes, std::bit_cast<std::uint32_t>(s));
  return bytes;
}

TEST(WavFile, ReadsOpenAlWaveOutput) {
  AudioTests::TempFolder folder;
  std::vector<float> frames = {0.5f, -0.5f, 0.25f, -0.25f, 1.0f, 0.0f};
  WriteBytes(folder / "mix.wav", OpenAlStyleFile(frames, true));
  WavAudio read = Platform::ReadWav(folder / "mix.wav");
  EXPECT_EQ(read.SampleRate, 44100);
  EXPECT_EQ(read.Channels, 2);
  EXPECT_EQ(read.Samples, frames);
}

TEST(WavFile, ReadsAnUnfinishedRecordingUpToItsLastWholeFrame) {
  // A process killed while recording leaves 0xFFFFFFFF sizes and may stop mid-frame.
  AudioTests::TempFolder folder;
  std::string bytes = OpenAlStyleFile({0.5f, -0.5f, 0.25f, -0.25f}, false);
  // Three bytes are less than one sample, let alone an 8-byte stereo frame, so the reader has to
  // drop them.
  bytes.append("\x01\x02\x03", 3);
  WriteBytes(folder / "cut.wav", bytes);
  WavAudio read = Platform::ReadWav(folder / "cut.wav");
  EXPECT_EQ(read.Channels, 2);
  EXPECT_EQ(read.Samples, (std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
}

TEST(WavFile, SkipsOtherChunksIncludingTheirPadByte) {
  std::string plain = Platform::EncodeWav(WavAudio{44100, 1, {0.5f, -0.5f}});
  // Offset 36 is where the data chunk begins. The new chunk states 3 bytes but takes 4 with its
  // pad byte; a reader that skips only 3 would land on the pad and miss "data". The length 8 is
  // passed because the literal holds zero bytes that would otherwise end it.
  std::string bytes = plain.substr(0, 36) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + plain.substr(36);
  WavAudio read = Platform::ParseWav(std::as_bytes(std::span(bytes.data(), bytes.size())), "list.wav");
  ASSERT_EQ(read.Samples.size(), 2u);
  EXPECT_NEAR(read.Samples[0], 0.5f, 1e-4f);
}

// A 16-bit PCM file with a three-byte chunk (and its pad byte) before the data.
std::string Pcm16FileWithAChunkFirst(int channels, const std::vector<std::int16_t>& samples) {
  std::string bytes = "RIFF";
  // 4 for "WAVE", 8 + 16 for the format chunk, 8 + 3 + 1 for the padded chunk and 8 for the data
  // chunk's header, then two bytes a sample.
  Put32(bytes, static_cast<std::uint32_t>(4 + 24 + 12 + 8 + samples.size() * 2));
  bytes += "WAVEfmt ";
  Put32(bytes, 16);
  bytes.append(4, '\0');
  // Format tag 1 is plain PCM.
  Patch16(bytes, bytes.size() - 4, 1);
  Patch16(bytes, bytes.size() - 2, static_cast<std::uint16_t>(channels));
  Put32(bytes, 44100);
  // Bytes per second: 44100 * 2 * 2 = 176400 for stereo.
  Put32(bytes, static_cast<std::uint32_t>(44100 * 2 * channels));
  bytes.append(4, '\0');
  // Bytes per frame, 4 for stereo; it has to agree with the channel count and the 16 bits written
  // next.
  Patch16(bytes, bytes.size() - 4, static_cast<std::uint16_t>(2 * channels));
  Patch16(bytes, bytes.size() - 2, 16);
  bytes += "LIST";
  bytes += std::string("\x03\0\0\0abc\0", 8);
  bytes += "data";
  Put32(bytes, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) {
    bytes.append(2, '\0');
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    Patch16(bytes, bytes.size() - 2, static_cast<std::uint16_t>(s));
  }
  return bytes;
}

TEST(WavFile, SixteenBitSamplesAreReadAsTheyAreStored) {
  AudioTests::TempFolder folder;
  // Eight samples make four whole stereo frames; the two extremes test the ends of the range.
  std::vector<std::int16_t> stored = {0, 1, -1, 1234, -4321, 32767, -32768, 7};
  WriteBytes(folder / "pcm.wav", Pcm16FileWithAChunkFirst(2, stored));
  Platform::WavPcm16 read = Platform::ReadWavPcm16(folder / "pcm.wav");
  EXPECT_EQ(read.Channels, 2);
  EXPECT_EQ(read.SampleRate, 44100);
  // Full scale is 32767 both ways, so the one value beyond it comes in as -32767.
  std::vector<std::int16_t> expected = stored;
  expected[6] = -32767;
  EXPECT_EQ(read.Samples, expected);
}

TEST(WavFile, FloatSamplesAreReadAsSixteenBitAndClipped) {
  AudioTests::TempFolder folder;
  // 0.25 * 32767 is 8191.75 and rounds to 8192, while 1.5 and -3.0 stop at 32767 and -32767.
  WriteBytes(folder / "mix.wav", OpenAlStyleFile({0.5f, -0.5f, 0.25f, -0.25f, 1.5f, -3.0f, 0.0f, 1.0f}, true));
  Platform::WavPcm16 read = Platform::ReadWavPcm16(folder / "mix.wav");
  EXPECT_EQ(read.Channels, 2);
  // Rounded from x * 32767: 16383.5 rounds away from zero.
  EXPECT_EQ(read.Samples, (std::vector<std::int16_t>{16384, -16384, 8192, -8192, 32767, -32767, 0, 32767}));
}

struct BadFileCase {
  const char* Name;
  // A function and not a string, so the encoder runs inside the test and not while the cases are
  // being registered at program start.
  std::function<std::string()> Bytes;
  WavProblem Problem;
};

// Eight frames of 16-bit audio: 44 + 16 = 60 bytes in mono, 44 + 32 = 76 in stereo. The cuts and
// patched sizes in the cases below count on these lengths.
std::string Valid(int channels = 1) { return Platform::EncodeWav(TestSignal(channels, 44100, 8)); }

// Works on its own copy of the bytes and returns it, so a case can be written as one expression.
std::string With(std::string bytes, const std::function<void(std::string&)>& change) {
  change(bytes);
  return bytes;
}

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.Name; }

class WavReaderRejects : public testing::TestWithParam<BadFileCase> {};

TEST_P(WavReaderRejects, NamingTheFileAndTheProblem) {
  const BadFileCase& c = GetParam();
  AudioTests::TempFolder folder;
  std::filesystem::path path = folder / "bad.wav";
  WriteBytes(path, c.Bytes());
  // Both readers must refuse a file with the same problem, so they share one table of cases.
  const std::function<void()> readers[] = {[&] { Platform::ReadWav(path); }, [&] { Platform::ReadWavPcm16(path); }};
  for (const auto& read : readers) {
    try {
      read();
      // Records the failure without leaving the loop, so the other reader is still tried.
      ADD_FAILURE() << "read a bad file without complaint";
    } catch (const WavError& e) {
      EXPECT_EQ(e.Problem(), c.Problem) << e.what();
      EXPECT_EQ(e.File(), path.string());
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
}

// In the mono file the format chunk covers bytes 12 to 35 and the data header 36 to 43. So a cut
// at 30 falls inside the format chunk, 36 leaves no data chunk, 40 splits its header, and 50 keeps
// 6 of 16 data bytes. EightBit and SixChannels also patch the block align, so that the encoding is
// what gets reported and not an inconsistent header. WrongBlockAlign breaks just that: mono needs
// 2. HalfAStereoFrame states 30 bytes, which is not a multiple of 4.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WavReaderRejects,
    testing::Values(
        BadFileCase{"Empty", [] { return std::string(); }, WavProblem::TruncatedHeader},
        BadFileCase{"RiffHeaderCut", [] { return Valid().substr(0, 8); }, WavProblem::TruncatedHeader},
        BadFileCase{"FormatChunkCut", [] { return Valid().substr(0, 30); }, WavProblem::TruncatedHeader},
        BadFileCase{"ChunkHeaderCut", [] { return Valid().substr(0, 40); }, WavProblem::TruncatedHeader},
        BadFileCase{"NoDataChunk", [] { return Valid().substr(0, 36); }, WavProblem::MissingDataChunk},
        BadFileCase{"Text", [] { return std::string("this is not audio at all"); }, WavProblem::WrongMagic},
        BadFileCase{"BigEndianRiff", [] { return With(Valid(), [](auto& b) { b.replace(0, 4, "RIFX"); }); },
                    WavProblem::WrongMagic},
        BadFileCase{"NotWave", [] { return With(Valid(), [](auto& b) { b.replace(8, 4, "AVI "); }); },
                    WavProblem::WrongMagic},
        BadFileCase{"NoFormatChunk", [] { return With(Valid(), [](auto& b) { b.replace(12, 4, "junk"); }); },
                    WavProblem::MissingFormatChunk},
        BadFileCase{"DataBeyondFile", [] { return With(Valid(), [](auto& b) { Patch32(b, DataSizeAt, 16 + 1000); }); },
                    WavProblem::DataBeyondFile},
        BadFileCase{"Truncated", [] { return Valid().substr(0, 50); }, WavProblem::DataBeyondFile},
        BadFileCase{"EightBit",
                    [] { return With(Valid(), [](auto& b) { Patch16(b, BitsAt, 8), Patch16(b, BlockAlignAt, 1); }); },
                    WavProblem::UnsupportedEncoding},
        BadFileCase{
            "SixChannels",
            [] { return With(Valid(), [](auto& b) { Patch16(b, ChannelsAt, 6), Patch16(b, BlockAlignAt, 12); }); },
            WavProblem::UnsupportedEncoding},
        BadFileCase{"NoChannels", [] { return With(Valid(), [](auto& b) { Patch16(b, ChannelsAt, 0); }); },
                    WavProblem::BadFormat},
        BadFileCase{"WrongBlockAlign", [] { return With(Valid(), [](auto& b) { Patch16(b, BlockAlignAt, 4); }); },
                    WavProblem::BadFormat},
        BadFileCase{"HalfAStereoFrame", [] { return With(Valid(2), [](auto& b) { Patch32(b, DataSizeAt, 30); }); },
                    WavProblem::PartialFrame}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WavFile, MissingFileIsNamed) {
  AudioTests::TempFolder folder;
  std::filesystem::path path = folder / "absent.wav";
  try {
    Platform::ReadWav(path);
    ADD_FAILURE() << "read a file that does not exist";
  } catch (const WavError& e) {
    // A missing file has its own problem value, apart from those for files that open but hold bad
    // data.
    EXPECT_EQ(e.Problem(), WavProblem::CannotOpen);
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
}

TEST(WavFile, EveryTruncationOfAFileIsRejectedCleanly) {
  // The header states the real data size, not the 0xFFFFFFFF of an unfinished recording, so
  // missing data is an error even when the cut falls between two frames.
  std::string whole = Valid(2);
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::string cut = whole.substr(0, length);
    EXPECT_THROW(Platform::ParseWav(std::as_bytes(std::span(cut.data(), cut.size())), "cut.wav"), WavError) << length;
  }
}

TEST(WavFile, GarbageAfterAValidHeaderNeverCrashes) {
  // A fixed seed makes every run try the same 300 files, so a failure can be repeated.
  std::uint32_t state = 12345;
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    // Alternates mono and stereo. The scribbling touches bytes 12 to 43 only, leaving the RIFF and
    // WAVE marks whole so that parsing gets past them.
    std::string bytes = Valid(round % 2 + 1);
    // Scribble over a few bytes of the header or the chunk layout.
    for (int k = 0; k < 3; ++k) bytes[12 + next() % 32] = static_cast<char>(next() >> 24);
    // The new length runs from 0 to 7 more than the old one, so the file is cut short, kept or
    // padded with zeros.
    bytes.resize(next() % (bytes.size() + 8));
    try {
      WavAudio audio = Platform::ParseWav(std::as_bytes(std::span(bytes.data(), bytes.size())), "garbage.wav");
      // Either outcome will do: whole frames or a WavError. Any other exception fails the test.
      EXPECT_EQ(audio.Samples.size() % static_cast<std::size_t>(audio.Channels), 0u);
    } catch (const WavError&) {
    }
  }
}

struct LevelCase {
  std::vector<float> Samples;
  // 20 * log10 of the largest absolute sample: 0.5 gives -6.0206, 0.25 gives -12.0412 and 2.0
  // gives +6.0206. Silence and an empty list give minus infinity.
  double PeakDb;
};

TEST(WavFile, PeakDbfsIsRelativeToFullScale) {
  const double silent = -std::numeric_limits<double>::infinity();
  const LevelCase cases[] = {
      {{}, silent},      {{0.0f, 0.0f}, silent},     {{0.5f, -1.0f}, 0.0},
      {{0.5f}, -6.0206}, {{0.1f, -0.25f}, -12.0412}, {{2.0f}, 6.0206},
  };
  for (const LevelCase& c : cases) {
    // Infinities need the equality check, since minus infinity less itself is not a number and
    // would fail any tolerance.
    if (std::isinf(c.PeakDb))
      EXPECT_EQ(Platform::PeakDbfs(c.Samples), c.PeakDb);
    else
      EXPECT_NEAR(Platform::PeakDbfs(c.Samples), c.PeakDb, 1e-3);
  }
}

TEST(WavFile, RmsOfAFullScaleSineIsMinusThreeDb) {
  // At 441 Hz a period is exactly 100 samples, so the second holds 441 whole periods and sample 25
  // hits the peak of 1. The RMS is then 1 / sqrt(2), or -3.0103 dB.
  std::vector<float> sine(44100);
  for (std::size_t i = 0; i < sine.size(); ++i)
    sine[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * 441.0 * i / 44100.0));
  EXPECT_NEAR(Platform::RmsDbfs(sine), -3.0103, 1e-3);
  EXPECT_NEAR(Platform::PeakDbfs(sine), 0.0, 1e-3);
}

}  // namespace
