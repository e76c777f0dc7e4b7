#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace Platform {

// JSON in and out of the game's files, never throwing: whatever a file holds becomes a value or
// a message saying what is wrong.
class JsonText {
 public:
  // Deeper nesting than any of the game's files has; it would only be there to exhaust memory.
  static constexpr int MaxDepth = 256;

  // The value of the text, or none with the problem (position and cause). A key repeated in one
  // object is refused, since a reader would silently keep only one of the two. Objects keep their
  // keys in the text's order, so a file read and written back keeps its own.
  static std::optional<Json> Parse(std::string_view text, std::string& problem);

  // Text of a value; bytes that are not UTF-8 (a file name, say) become U+FFFD.
  static std::string Dump(const Json& value, int indent = -1) { return value.Dump(indent); }

  static bool IsUtf8(std::string_view text);

  // A whole number that fits an int: 4 and 4.0 are 4; "4", 4.5, 1e308 or true are none.
  static std::optional<int> WholeNumber(const Json& value);
};

}  // namespace Platform
