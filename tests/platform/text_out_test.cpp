/*
 * Compares a small text writer with what a standard stream produces for the same value, then sends
 * text through its file and stream versions. Each number is written twice, once by each route, so
 * the expected text comes from the standard library and not from constants typed in here.
 */
#include "platform/text_out.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "platform/stream_text_out.h"

namespace {

// What a default-formatted C++ stream writes is the contract: the desktop's output must not
// change where it moved off iostreams.
template <typename T>
std::string AsStreamWrites(T value) {
  // No flags or precision are set, so floating-point values get the default six significant
  // digits.
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

template <typename T>
std::string AsTextOutWrites(T value) {
  Platform::StringTextOut out;
  out << value;
  return out.Text();
}

TEST(TextOut, WritesNumbersAsAStreamDoes) {
  // 123456.0 fits in six digits and stays "123456", while 1234567.0 needs seven and becomes
  // "1.23457e+06". Both sides of that switch are covered, as are a negative zero and values that
  // are not finite.
  const double doubles[] = {0.0,
                            -0.0,
                            0.5,
                            1.0 / 3.0,
                            123456.0,
                            1234567.0,
                            1e-5,
                            2.5e-7,
                            -98.76543,
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::nan("")};
  for (double v : doubles) EXPECT_EQ(AsTextOutWrites(v), AsStreamWrites(v)) << "double " << v;
  const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, -3.5f};
  for (float v : floats) EXPECT_EQ(AsTextOutWrites(v), AsStreamWrites(v)) << "float " << v;

  // The smallest values have no positive counterpart in their own type, so a writer that negates
  // before making digits would overflow.
  EXPECT_EQ(AsTextOutWrites(INT_MIN), AsStreamWrites(INT_MIN));
  EXPECT_EQ(AsTextOutWrites(LLONG_MIN), AsStreamWrites(LLONG_MIN));
  EXPECT_EQ(AsTextOutWrites(ULLONG_MAX), AsStreamWrites(ULLONG_MAX));
  EXPECT_EQ(AsTextOutWrites(-42L), AsStreamWrites(-42L));
  EXPECT_EQ(AsTextOutWrites(7u), AsStreamWrites(7u));
  EXPECT_EQ(AsTextOutWrites(std::size_t{12345}), AsStreamWrites(std::size_t{12345}));
}

TEST(TextOut, WritesTextAsGiven) {
  Platform::StringTextOut out;
  std::string word = "piece";
  // A char must come out as the character and not as its number, and a string_view is written by
  // its length, not up to a terminator.
  out << "held " << word << '=' << std::string_view("\"a\"", 3) << '\n';
  EXPECT_EQ(out.Text(), "held piece=\"a\"\n");
}

TEST(TextOut, ReachesAFileAndAStreamUnchanged) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr) << "no temporary file";
  Platform::FileTextOut toFile(file);
  toFile << "first frame " << 12.5 << " ms\n";
  // Whatever the writer still holds must reach the file before it is read back through the same
  // FILE.
  toFile.Flush();
  std::rewind(file);
  char read[64] = {};
  std::size_t length = std::fread(read, 1, sizeof read - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(read, length), "first frame 12.5 ms\n");

  std::ostringstream stream;
  Platform::StreamTextOut toStream(stream);
  toStream << "move " << -3 << "," << 4L << "\n";
  EXPECT_EQ(stream.str(), "move -3,4\n");
}

}  // namespace
