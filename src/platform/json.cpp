/*
 * Stores a JSON value as a kind with a field for each sort of content, and handles its editing,
 * lookup, comparison and output. Writing through At, push_back or a key turns a null value into an
 * array or object, while const reads change nothing and answer a missing entry with one shared
 * null. Members are kept in a list and searched from the front, so output follows the order of
 * insertion. Dump recurses through AppendTo, and every level appends to the same string.
 */
#include "platform/json.h"

#include <cmath>
#include <cstdlib>

#include "platform/json_reader.h"
#include "platform/number_text.h"

namespace Platform {

namespace {

const Json& NullValue() {
  // Static, so the const lookups can return a reference that stays valid.
  static const Json null;
  return null;
}

// How many bytes from `at` form one whole UTF-8 character: 0 if they do not. The second byte's
// narrower ranges keep out overlong forms, surrogates and values past U+10FFFF.
std::size_t CharacterLength(std::string_view text, std::size_t at, std::size_t& validPrefix) {
  const auto byte = static_cast<unsigned char>(text[at]);
  validPrefix = 1;
  if (byte < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only start overlong forms, so they fall through to the refusal below.
  if (byte >= 0xC2 && byte <= 0xDF) {
    length = 2;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    length = 3;
    if (byte == 0xE0) low = 0xA0;
    if (byte == 0xED) high = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    length = 4;
    if (byte == 0xF0) low = 0x90;
    if (byte == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // For E2 82 41 the first byte asks for three; 82 fits and raises validPrefix to 2, then 41 does
  // not fit and the result is 0. The caller writes one replacement for the two bytes and reads 41
  // afresh as "A".
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (next < low || next > high) return 0;
    // Only the second byte can have a narrower range; later ones take the full 80 to BF.
    low = 0x80, high = 0xBF;
    validPrefix = k + 1;
  }
  return length;
}

// Adds the quotes itself, and its output is valid UTF-8 whatever bytes come in. It serves both
// string values and member keys.
void AppendString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      std::size_t prefix = 0;
      if (const std::size_t length = CharacterLength(text, i, prefix)) {
        out.append(text, i, length);
        i += length;
      } else {
        // A broken sequence: one replacement character for its longest start that could
        // have been UTF-8, then the next byte afresh.
        out += "\xEF\xBF\xBD";
        i += prefix;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += Hex[byte >> 4];
          out += Hex[byte & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// The shortest digits that read back as the same double, laid out as 0.7, 1.0, 1e+20 or
// 1.5e-05: a fraction always shows, so the number reads back as a fraction.
void AppendFloat(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";  // JSON has no text for them
    return;
  }
  // signbit also catches negative zero, which a comparison with 0 would miss.
  if (std::signbit(value)) {
    out += '-';
    value = -value;
  }
  NumberText::Digits shortest;
  // Tries ever more digits and stops at the first that read back equal. Seventeen significant
  // digits identify any double, so the last round needs no check.
  for (int precision = 1; precision <= 17; ++precision) {
    shortest = NumberText::Scientific(value, precision);
    // The digits are written as a whole number, so the exponent drops by the digits after the
    // first: 1.5 at precision 2 is "15" with exponent 0, giving "15e-1".
    const std::string text = shortest.digits + "e" + std::to_string(shortest.exponent - precision + 1);
    if (precision == 17 || JsonReader::NumberValue(text) == value) break;
  }
  std::string& digits = shortest.digits;
  const int exponent = shortest.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // where the point goes, counted from the first digit
  // Whole numbers: 1500 has the digits "15" and n = 4, so two zeros and ".0" follow. From 1e15 on,
  // n is 16 and the exponent form takes over.
  if (k <= n && n <= 15) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 15) {
    // The point falls inside the digits: 12.5 has "125" and n = 2, giving "12", the point and "5".
    out.append(digits, 0, static_cast<std::size_t>(n));
    out += '.';
    out.append(digits, static_cast<std::size_t>(n));
  } else if (-4 < n && n <= 0) {
    // Small fractions: 0.05 has "5" and n = -1, so one zero goes between the point and the digit.
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    // Exponent form: 2.5e-7 has "25" and n = -6, giving "2.5e-07". A single digit gets no point.
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += (n - 1 < 0 ? "e-" : "e+") + NumberText::Padded(std::abs(n - 1), 2);
  }
}

// Expects an indent of 0 or more, which AppendTo checks: a negative one would become a huge count.
// Indent 2 at depth 3 gives six spaces.
void Indent(std::string& out, int indent, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

}  // namespace

Json Json::OfKind(Kind kind) {
  Json value;
  value.kind = kind;
  return value;
}

Json Json::Array() { return OfKind(Kind::Array); }

Json Json::Array(std::vector<Json> items) {
  Json value = Array();
  value.items = std::move(items);
  return value;
}

Json Json::Object() { return OfKind(Kind::Object); }

Json Json::Object(std::vector<Member> members) {
  Json value = Object();
  // Going through the key lookup means a repeated key keeps its first place and takes the last
  // value.
  for (auto& member : members) value[member.key] = std::move(member.value);
  return value;
}

// Any value that is neither null nor a container counts as one, so an empty string has size 1 and
// empty() is false for it.
std::size_t Json::size() const {
  if (kind == Kind::Array) return items.size();
  if (kind == Kind::Object) return members.size();
  return kind == Kind::Null ? 0 : 1;
}

bool Json::empty() const { return size() == 0; }

// The kind stays: a cleared array is still an array, a cleared boolean is false and a cleared
// number is 0.
void Json::clear() {
  integer = 0;
  number = 0;
  text.clear();
  items.clear();
  members.clear();
}

void Json::push_back(Json value) { emplace_back(std::move(value)); }

Json& Json::emplace_back(Json value) {
  if (kind == Kind::Null) kind = Kind::Array;
  return items.emplace_back(std::move(value));
}

Json& Json::At(std::size_t index) {
  if (kind == Kind::Null) kind = Kind::Array;
  // Fills the gap with nulls: index 3 on an empty array leaves four items. Growing may move the
  // items, so references taken earlier may no longer hold.
  if (index >= items.size()) items.resize(index + 1);
  return items[index];
}

const Json& Json::At(std::size_t index) const { return index < items.size() ? items[index] : NullValue(); }

Json& Json::operator[](std::string_view key) {
  if (kind == Kind::Null) kind = Kind::Object;
  if (Json* found = Find(key)) return *found;
  return members.push_back({std::string(key), Json()}), members.back().value;
}

const Json& Json::operator[](std::string_view key) const {
  const Json* found = Find(key);
  return found ? *found : NullValue();
}

const Json* Json::Find(std::string_view key) const {
  for (const Member& member : members)
    if (member.key == key) return &member.value;
  return nullptr;
}

// Shares the const search; taking const off again is allowed because this object is not const.
Json* Json::Find(std::string_view key) { return const_cast<Json*>(static_cast<const Json&>(*this).Find(key)); }

std::size_t Json::erase(std::string_view key) {
  for (auto it = members.begin(); it != members.end(); ++it)
    if (it->key == key) return members.erase(it), 1;
  return 0;
}

// Unlike operator[], adds without looking for the key, which spares a search per member. The
// caller must know the key is new: Find would only ever return the earlier one.
void Json::AddMember(std::string key, Json value) {
  if (kind == Kind::Null) kind = Kind::Object;
  members.push_back({std::move(key), std::move(value)});
}

// A negative indent puts everything on one line without spaces; 0 or more starts a new line for
// each entry.
std::string Json::Dump(int indent) const {
  std::string out;
  AppendTo(out, indent, 0);
  return out;
}

void Json::AppendTo(std::string& out, int indent, int depth) const {
  switch (kind) {
    case Kind::Null:
      out += "null";
      return;
    case Kind::Boolean:
      out += integer ? "true" : "false";
      return;
    case Kind::Integer:
      out += std::to_string(integer);
      return;
    case Kind::Unsigned:
      // Unsigned values share the signed field, so the cast restores those past its top: a stored
      // -1 prints as 18446744073709551615.
      out += std::to_string(static_cast<std::uint64_t>(integer));
      return;
    case Kind::Float:
      AppendFloat(out, number);
      return;
    case Kind::String:
      AppendString(out, text);
      return;
    case Kind::Array:
    case Kind::Object:
      break;
  }
  const bool isArray = kind == Kind::Array;
  const std::size_t count = size();
  out += isArray ? '[' : '{';
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ',';
    if (indent >= 0) Indent(out, indent, depth + 1);
    if (isArray) {
      items[i].AppendTo(out, indent, depth + 1);
    } else {
      AppendString(out, members[i].key);
      out += indent >= 0 ? ": " : ":";
      members[i].value.AppendTo(out, indent, depth + 1);
    }
  }
  // An empty container skips this and closes at once as [] or {}.
  if (count && indent >= 0) Indent(out, indent, depth);
  out += isArray ? ']' : '}';
}

bool operator==(const Json& a, const Json& b) {
  using Kind = Json::Kind;
  if (a.IsNumber() && b.IsNumber()) {
    // A whole number equals a fraction of the same value, so 1 equals 1.0. Above 2^53 the
    // conversion to double may round.
    if (a.IsFloat() || b.IsFloat()) return a.Get<double>() == b.Get<double>();
    // Whole numbers: a negative one never equals one stored unsigned.
    const bool aNegative = a.kind == Kind::Integer && a.integer < 0;
    const bool bNegative = b.kind == Kind::Integer && b.integer < 0;
    // The stored bits alone would make -1 equal to the largest unsigned value; comparing the signs
    // first keeps them apart, while 5 equals 5 in either kind.
    return aNegative == bNegative && a.integer == b.integer;
  }
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Boolean:
      return a.integer == b.integer;
    case Kind::String:
      return a.text == b.text;
    case Kind::Array:
      return a.items == b.items;
    case Kind::Object:
      // Members are compared place by place, so the same keys and values in another order are not
      // equal.
      if (a.members.size() != b.members.size()) return false;
      for (std::size_t i = 0; i < a.members.size(); ++i)
        if (a.members[i].key != b.members[i].key || !(a.members[i].value == b.members[i].value)) return false;
      return true;
    default:
      // Two nulls.
      return true;
  }
}

}  // namespace Platform
