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

// Builds the value in one walk over the text and, on the way, finds the first key repeated
// within one object and the parser's own message for a text that is not JSON. One walk with one
// handler per JSON type also keeps the parser's code in the download once per type. (nlohmann's
// parse callback could find repeated keys too, but it looks through the whole parent list after
// every object: quadratic.)
template <typename Json>
class CheckedBuilder {
 public:
  explicit CheckedBuilder(Json& result) : dom(result, false) {}

  std::string repeated;
  std::string error;

  bool null() { return dom.null(); }
  bool boolean(bool v) { return dom.boolean(v); }
  bool number_integer(std::int64_t v) { return dom.number_integer(v); }
  bool number_unsigned(std::uint64_t v) { return dom.number_unsigned(v); }
  bool number_float(double v, const std::string& text) { return dom.number_float(v, text); }
  bool string(std::string& v) { return dom.string(v); }
  bool binary(typename Json::binary_t& v) { return dom.binary(v); }
  bool start_object(std::size_t length) {
    open.emplace_back(std::unordered_set<std::string>());
    return dom.start_object(length);
  }
  bool key(std::string& name) {
    if (!open.empty() && open.back() && !open.back()->insert(name).second && repeated.empty()) repeated = name;
    return dom.key(name);
  }
  bool end_object() {
    open.pop_back();
    return dom.end_object();
  }
  bool start_array(std::size_t length) {
    open.emplace_back();
    return dom.start_array(length);
  }
  bool end_array() {
    open.pop_back();
    return dom.end_array();
  }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& ex) {
    error = ex.what();
    return dom.parse_error(at, token, ex);
  }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom;
  // One set of keys per open object; none for an open array.
  std::vector<std::optional<std::unordered_set<std::string>>> open;
};

template <typename Json>
std::optional<Json> ParseAny(const std::string& text, std::string& problem) {
  if (NestingDepth(text) > JsonText::MaxDepth) {
    problem = "nests lists or objects more than " + std::to_string(JsonText::MaxDepth) + " deep";
    return std::nullopt;
  }
  Json value;
  CheckedBuilder<Json> builder(value);
  const bool valid = Json::sax_parse(text, &builder);
  if (!valid) {
    problem = "is not valid JSON (" + (builder.error.empty() ? std::string("unexpected input") : builder.error) + ")";
    return std::nullopt;
  }
  if (!builder.repeated.empty()) {
    problem = "has the key " + JsonText::Dump(Json(builder.repeated)) + " twice in one object";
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
