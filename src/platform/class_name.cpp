/*
 * Reads a mangled class name as length-prefixed parts, either one alone or several between N and
 * E, and joins them with "::". Anything else gives nothing.
 */
#include "platform/class_name.h"

#include <cctype>
#include <cstring>

namespace Platform {
namespace {

// Reads "<length><identifier>" at text; false when that is not what is there.
bool ReadSourceName(const char*& text, std::string& out) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  std::size_t length = 0;
  while (std::isdigit(static_cast<unsigned char>(*text))) {
    length = length * 10 + static_cast<std::size_t>(*text - '0');
    // The cap also keeps the length from overflowing on a long run of digits.
    if (length > 4096) return false;
    ++text;
  }
  if (length == 0 || std::strlen(text) < length) return false;
  std::string name(text, length);
  out += name == "_GLOBAL__N_1" ? "(anonymous namespace)" : name;
  text += length;
  return true;
}

}  // namespace

std::optional<std::string> ReadClassName(const char* mangled) {
  if (!mangled) return std::nullopt;
  std::string out;
  const char* text = mangled;
  if (*text != 'N') {
    if (!ReadSourceName(text, out) || *text != '\0') return std::nullopt;
    return out;
  }
  ++text;
  bool first = true;
  // A missing E still ends the loop, because ReadSourceName fails at the terminating zero.
  while (*text != 'E') {
    if (!first) out += "::";
    first = false;
    if (!ReadSourceName(text, out)) return std::nullopt;
  }
  // Refuses an empty "NE" and any text after the E.
  if (first || text[1] != '\0') return std::nullopt;
  return out;
}

}  // namespace Platform
