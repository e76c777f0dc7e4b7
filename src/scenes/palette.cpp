/*
 * Reads "#" plus six characters as one base-16 number; a wrong length or leftover characters give
 * the caller's fallback instead.
 */
#include "scenes/palette.h"

#include <cstdlib>

namespace Scenes::Palette {

Color ParseHex(const std::string& hex, Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  char* end = nullptr;
  unsigned long value = std::strtoul(hex.c_str() + 1, &end, 16);
  if (!end || *end != '\0') return fallback;
  return Color::FromHex(static_cast<unsigned>(value));
}

}  // namespace Scenes::Palette
