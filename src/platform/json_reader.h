#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// What a reader meets in a JSON text, in order. Returning false stops the reading there.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  virtual bool Null() = 0;
  virtual bool Boolean(bool value) = 0;
  // Whole numbers without fraction or exponent: below zero as Integer, otherwise as Unsigned;
  // past 64 bits they come as Float.
  virtual bool Integer(std::int64_t value) = 0;
  virtual bool Unsigned(std::uint64_t value) = 0;
  virtual bool Float(double value) = 0;
  virtual bool String(std::string& value) = 0;
  virtual bool StartObject() = 0;
  virtual bool Key(std::string& key) = 0;
  virtual bool EndObject() = 0;
  virtual bool StartArray() = 0;
  virtual bool EndArray() = 0;
};

// Reads JSON text (RFC 8259, strings in UTF-8, a leading byte order mark skipped) in one pass
// without recursion, so neither a deep nor a long text can exhaust the stack.
class JsonReader {
 public:
  enum class Outcome { Read, Refused, NotJson, TooDeep };

  // NotJson sets problem to where and what ("line 2, column 7: ..."); Refused means an event
  // returned false; TooDeep that lists and objects nest more than maxDepth.
  static Outcome Read(std::string_view text, JsonEvents& events, int maxDepth, std::string& problem);

  // The double a number's text (JSON's form, or C's %e) stands for, worked out in 113-bit
  // arithmetic: the nearest double unless the text lies within about 2^-100 of halfway between
  // two, and past 19 significant digits the rest only rounds. Past the doubles' range: infinity.
  static double NumberValue(std::string_view text);
};

}  // namespace Platform
