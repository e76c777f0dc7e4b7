#include "platform/text_out.h"

namespace Platform {

TextOut& TextOut::operator<<(long long n) {
  char text[24];
  int length = std::snprintf(text, sizeof text, "%lld", n);
  return *this << std::string_view(text, static_cast<std::size_t>(length));
}

TextOut& TextOut::operator<<(unsigned long long n) {
  char text[24];
  int length = std::snprintf(text, sizeof text, "%llu", n);
  return *this << std::string_view(text, static_cast<std::size_t>(length));
}

TextOut& TextOut::operator<<(double v) { return *this << FormatNumber(v); }

std::string FormatNumber(double v) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%g", v);
  return std::string(text, static_cast<std::size_t>(length));
}

void FileTextOut::Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }

void FileTextOut::Flush() { std::fflush(file); }

}  // namespace Platform
