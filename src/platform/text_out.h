#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace Platform {

// Where the game writes lines of text (its output, its errors, a scene's dump): a file, a
// string, or on the desktop a C++ stream (stream_text_out.h). Numbers read as a stream writes
// them by default; the web build links no iostreams, which cost it a tenth of its download.
class TextOut {
 public:
  virtual ~TextOut() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void Flush() {}

  TextOut& operator<<(std::string_view text) {
    Write(text);
    return *this;
  }
  TextOut& operator<<(const char* text) { return *this << std::string_view(text); }
  TextOut& operator<<(const std::string& text) { return *this << std::string_view(text); }
  TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
  TextOut& operator<<(int n) { return *this << static_cast<long long>(n); }
  TextOut& operator<<(long n) { return *this << static_cast<long long>(n); }
  TextOut& operator<<(long long n);
  TextOut& operator<<(unsigned n) { return *this << static_cast<unsigned long long>(n); }
  TextOut& operator<<(unsigned long n) { return *this << static_cast<unsigned long long>(n); }
  TextOut& operator<<(unsigned long long n);
  TextOut& operator<<(float v) { return *this << static_cast<double>(v); }
  TextOut& operator<<(double v);
};

// A number as `std::ostream << v` writes it by default: six significant digits, no trailing
// zeros ("%g").
std::string FormatNumber(double v);

// Writes to a C file (stdout, stderr) it does not own.
class FileTextOut : public TextOut {
 public:
  explicit FileTextOut(std::FILE* file) : file(file) {}
  void Write(std::string_view text) override;
  void Flush() override;

 private:
  std::FILE* file;
};

// Collects what is written.
class StringTextOut : public TextOut {
 public:
  void Write(std::string_view piece) override { text.append(piece); }
  const std::string& Text() const { return text; }

 private:
  std::string text;
};

}  // namespace Platform
