/*
 * Builds a Json tree from JSON text, checks bytes for valid UTF-8 and converts Json numbers to
 * int. Parse passes a Builder to JsonReader::Read, which calls it for each value, key and bracket;
 * the Builder keeps unfinished containers on a stack and moves each into its parent when it ends.
 * A repeated key does not stop the reading, but Parse then refuses the text. The reader in turn
 * calls IsUtf8 on the strings it reads.
 */
#include "platform/json_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "platform/json_reader.h"

namespace Platform {

namespace {

// Builds the value and, on the way, finds the first key repeated within one object.
class Builder : public JsonEvents {
 public:
  // Stays null until the outermost value is complete.
  Json result;
  std::string repeated;

  bool Null() override { return Add(Json()); }
  bool Boolean(bool value) override { return Add(Json(value)); }
  bool Integer(std::int64_t value) override { return Add(Json(value)); }
  bool Unsigned(std::uint64_t value) override { return Add(Json(value)); }
  bool Float(double value) override { return Add(Json(value)); }
  bool String(std::string& value) override { return Add(Json(std::move(value))); }
  // Only objects get an entry in seen, so its last entry belongs to the innermost open object even
  // with lists in between.
  bool StartObject() override {
    open.push_back(Json::Object());
    seen.emplace_back();
    return true;
  }
  // The check must come before the move, which takes the key's text. The key then waits in keys
  // until its value is complete.
  bool Key(std::string& key) override {
    if (repeated.empty() && Repeats(key)) repeated = key;
    keys.push_back(std::move(key));
    return true;
  }
  bool EndObject() override {
    seen.pop_back();
    return Close();
  }
  bool StartArray() override {
    open.push_back(Json::Array());
    return true;
  }
  bool EndArray() override { return Close(); }

 private:
  // A small object's keys are looked through; a large one's are put in a set once it grows
  // large, so a long object is still read in linear time.
  static constexpr std::size_t LookedThrough = 16;
  // When a key arrives, the values of all earlier keys are complete, so members holds every one of
  // them. The 17th key finds 16 members and an empty set, fills it once, and from then on each
  // insert both checks and records.
  bool Repeats(const std::string& key) {
    const std::vector<Json::Member>& members = open.back().Members();
    std::unordered_set<std::string>& large = seen.back();
    if (members.size() < LookedThrough) {
      for (const Json::Member& member : members)
        if (member.key == key) return true;
      return false;
    }
    if (large.empty())
      for (const Json::Member& member : members) large.insert(member.key);
    return !large.insert(key).second;
  }

  // The container must leave the stack before Add runs, so that Add finds its parent on top, or an
  // empty stack for the outermost value.
  bool Close() {
    Json done = std::move(open.back());
    open.pop_back();
    return Add(std::move(done));
  }
  // The last key always belongs to the innermost open object, as inner keys are taken off when
  // their values end. In {"a":{"b":1}}, 1 takes "b" and the finished inner object takes "a".
  bool Add(Json value) {
    if (open.empty()) {
      result = std::move(value);
    } else if (open.back().IsArray()) {
      open.back().push_back(std::move(value));
    } else {
      // A repeated key is added again: the text is refused for it anyway.
      open.back().AddMember(std::move(keys.back()), std::move(value));
      keys.pop_back();
    }
    return true;
  }

  std::vector<Json> open;
  std::vector<std::string> keys;                      // the key of each open object's value being read
  std::vector<std::unordered_set<std::string>> seen;  // each open object's keys, once it is large
};

}  // namespace

std::optional<Json> JsonText::Parse(std::string_view text, std::string& problem) {
  Builder builder;
  std::string where;
  switch (JsonReader::Read(text, builder, MaxDepth, where)) {
    case JsonReader::Outcome::Read:
      break;
    case JsonReader::Outcome::TooDeep:
      problem = "nests lists or objects more than " + std::to_string(MaxDepth) + " deep";
      return std::nullopt;
    // The Builder's events all return true, so Refused does not occur here and where has been
    // filled in.
    default:
      problem = "is not valid JSON (" + where + ")";
      return std::nullopt;
  }
  // Looked at only after a complete reading, so a syntax error or too deep nesting is reported
  // ahead of a repeated key.
  if (!builder.repeated.empty()) {
    problem = "has the key " + Dump(Json(builder.repeated)) + " twice in one object";
    return std::nullopt;
  }
  return std::move(builder.result);
}

// The lead byte gives the number of continuation bytes, and each adds six bits: C3 A9 gives (3 <<
// 6) | 0x29 = 0xE9. An empty text passes.
bool JsonText::IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      extra = 1;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3;
      code = byte & 0x07;
    } else {
      return false;
    }
    // The last continuation byte would be at i + extra, so a sequence cut off by the end is
    // refused before it is read.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, which is below the 0x80 that two bytes must reach, so it is refused as
    // overlong.
    if (code < Smallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::optional<int> JsonText::WholeNumber(const Json& value) {
  // Must come before IsInteger, which is true for unsigned values too: 18446744073709551615 read
  // as int64 would be -1 and pass the range check.
  if (value.IsUnsigned()) {
    const auto v = value.Get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.IsInteger()) {
    const auto v = value.Get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.IsFloat()) {
    const double v = value.Get<double>();
    if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
    // Casting a double outside int's range is undefined, so the range is checked first. 1e3 gives
    // 1000, while 2.5 has already been turned away.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

}  // namespace Platform
