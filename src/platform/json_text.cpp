#include "platform/json_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace Platform {

namespace {

// The deepest nesting of lists and objects, strings skipped; counted before parsing so a file
// of a million brackets costs one pass and no stack.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Walks the text once without building anything: finds the first key repeated within one object
// and the parser's own message for a text that is not JSON. (nlohmann's parse callback would do
// the first too, but it looks through the whole parent list after every object: quadratic.)
class KeyChecker {
 public:
  std::string repeated;
  std::string error;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(std::int64_t) { return true; }
  bool number_unsigned(std::uint64_t) { return true; }
  bool number_float(double, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(nlohmann::json::binary_t&) { return true; }
  bool start_object(std::size_t) {
    open.emplace_back(std::unordered_set<std::string>());
    return true;
  }
  bool key(std::string& name) {
    if (!open.empty() && open.back() && !open.back()->insert(name).second && repeated.empty()) repeated = name;
    return true;
  }
  bool end_object() {
    open.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open.emplace_back();
    return true;
  }
  bool end_array() {
    open.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error = ex.what();
    return false;
  }

 private:
  // One set of keys per open object; none for an open array.
  std::vector<std::optional<std::unordered_set<std::string>>> open;
};

template <typename Json>
std::optional<Json> ParseAny(const std::string& text, std::string& problem) {
  if (NestingDepth(text) > JsonText::MaxDepth) {
    problem = "nests lists or objects more than " + std::to_string(JsonText::MaxDepth) + " deep";
    return std::nullopt;
  }
  KeyChecker checker;
  const bool valid = nlohmann::json::sax_parse(text, &checker);
  if (!valid) {
    problem = "is not valid JSON (" + (checker.error.empty() ? std::string("unexpected input") : checker.error) + ")";
    return std::nullopt;
  }
  if (!checker.repeated.empty()) {
    problem = "has the key " + JsonText::Dump(Json(checker.repeated)) + " twice in one object";
    return std::nullopt;
  }
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    problem = "is not valid JSON";
    return std::nullopt;
  }
  return value;
}

template <typename Json>
std::optional<int> WholeOf(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto v = value.template get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(v);
    }
    const auto v = value.template get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    const double v = value.template get<double>();
    if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, std::string& problem) {
  return ParseAny<nlohmann::json>(text, problem);
}

std::optional<nlohmann::ordered_json> JsonText::ParseOrdered(const std::string& text, std::string& problem) {
  return ParseAny<nlohmann::ordered_json>(text, problem);
}

std::string JsonText::Dump(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::Dump(const nlohmann::ordered_json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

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
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < Smallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::optional<int> JsonText::WholeNumber(const nlohmann::json& value) { return WholeOf(value); }
std::optional<int> JsonText::WholeNumber(const nlohmann::ordered_json& value) { return WholeOf(value); }

}  // namespace Platform
