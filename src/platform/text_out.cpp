/*
 * Turns numbers into text and sends them through the string_view operator to Write; the file
 * version passes bytes by length to C stdio, so no terminator is needed.
 */
#include "platform/text_out.h"

#include "platform/number_text.h"

namespace Platform {

TextOut& TextOut::operator<<(long long n) { return *this << std::to_string(n); }

TextOut& TextOut::operator<<(unsigned long long n) { return *this << std::to_string(n); }

TextOut& TextOut::operator<<(double v) { return *this << FormatNumber(v); }

std::string FormatNumber(double v) { return NumberText::General(v); }

void FileTextOut::Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }

void FileTextOut::Flush() { std::fflush(file); }

}  // namespace Platform
