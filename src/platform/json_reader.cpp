/*
 * Turns JSON text into a run of calls on JsonEvents, and the text of a number into a double. Read
 * makes one Reading, whose Run loop walks the text once: Value reads a plain value or opens a list
 * or object, and the loop handles the commas and closing brackets between values. All steps share
 * the reading position at, the stack open and the flag valueDue. A step that fails returns false
 * up to Read, and problem, tooDeep or refused tells Read which outcome to give.
 */
#include "platform/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/json_text.h"

namespace Platform {

namespace {

// Good for one Run: the position, the stack and the flags are not reset. It refers to the text and
// the events without owning them, so both must outlive it.
class Reading {
 public:
  Reading(std::string_view text, JsonEvents& events, int maxDepth) : text(text), events(events), maxDepth(maxDepth) {}

  std::string problem;
  bool tooDeep = false;
  bool refused = false;

  bool Run() {
    // Where still counts these three bytes, so after a byte order mark the columns of the first
    // line come out three higher.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    if (!Value()) return false;
    // After each value: the next one of its list or object, its container's end, or the end.
    while (true) {
      // Set by an opened container or a comma. In "[1,2]" Value opens the list, the loop reads 1,
      // the comma asks for another value, 2 is read, and ']' pops the list. A comma before the
      // bracket, as in "[1,]", fails in Value, which finds ']' where a value should be.
      if (valueDue) {
        valueDue = false;
        if (!Value()) return false;
        continue;
      }
      SkipSpace();
      // With no container open the outermost value is complete, so only white space may have
      // followed it.
      if (open.empty()) return at == text.size() || Fail("text after the JSON value");
      const char close = open.back();
      if (at >= text.size()) return Fail("the text ends inside a list or object");
      const char c = text[at++];
      if (c == close) {
        open.pop_back();
        if (!Event(close == ']' ? events.EndArray() : events.EndObject())) return false;
      } else if (c == ',') {
        // In an object the next key and its colon are taken here, so that the value due starts
        // right at the position.
        if (close == '}' && !KeyAndColon()) return false;
        valueDue = true;
      } else {
        // Step back onto the unexpected character, so the message gives its place and not the one
        // after it.
        --at;
        return Fail(close == ']' ? "expected ',' or ']'" : "expected ',' or '}'");
      }
    }
  }

  // Line and column of the reading position, both from 1.
  std::string Where() const {
    // Columns count bytes, not characters. The count starts from the beginning of the text, a cost
    // paid only when a problem is reported.
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

 private:
  // Keeps the first problem only. The place is worked out at the time of the call, so at must
  // stand where the message should point. The result is false, for callers to return directly.
  bool Fail(const std::string& what) {
    if (problem.empty()) problem = Where() + ": " + what;
    return false;
  }
  // Marks a stop that the events asked for, so Read can tell it from a fault in the text.
  bool Event(bool accepted) {
    if (!accepted) refused = true;
    return accepted;
  }
  void SkipSpace() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  }

  // One value; a list or object is only opened here, its elements come through Run's loop.
  bool Value() {
    SkipSpace();
    if (at >= text.size()) return Fail("the text ends where a value should be");
    const char c = text[at];
    if (c == '{' || c == '[') {
      ++at;
      // The containers already open are counted before this one is announced: with maxDepth 2,
      // "[[1]]" is read, while a third '[' finds two open and stops. Empty containers count too.
      if (static_cast<int>(open.size()) >= maxDepth) {
        tooDeep = true;
        return false;
      }
      const bool isObject = c == '{';
      if (!Event(isObject ? events.StartObject() : events.StartArray())) return false;
      SkipSpace();
      // An empty container ends here and never enters open, so the loop only meets containers that
      // have at least one element.
      if (at < text.size() && text[at] == (isObject ? '}' : ']')) {
        ++at;
        return Event(isObject ? events.EndObject() : events.EndArray());
      }
      open.push_back(isObject ? '}' : ']');
      valueDue = true;  // the first element, read by Run's loop
      return !isObject || KeyAndColon();
    }
    if (c == '"') {
      std::string value;
      return ReadString(value) && Event(events.String(value));
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    // Only the word's own length is compared. In "truex" the value true is reported first, and Run
    // then fails on the 'x'.
    for (const auto& [word, event] : {std::pair<std::string_view, int>{"true", 0}, {"false", 1}, {"null", 2}}) {
      if (text.substr(at, word.size()) != word) continue;
      at += word.size();
      return Event(event == 2 ? events.Null() : events.Boolean(event == 0));
    }
    return Fail(std::string("unexpected ") + Shown(c) + " where a value should be");
  }

  bool KeyAndColon() {
    SkipSpace();
    if (at >= text.size() || text[at] != '"') return Fail("expected a key in double quotes");
    std::string key;
    if (!ReadString(key) || !Event(events.Key(key))) return false;
    SkipSpace();
    if (at >= text.size() || text[at] != ':') return Fail("expected ':' after the key");
    ++at;
    return true;
  }

  // Bytes outside printable ASCII are named in hexadecimal, such as "byte 0xC3", so that half a
  // UTF-8 character never enters a message. The cast to unsigned keeps the index into Hex from
  // going negative.
  static std::string Shown(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      static constexpr char Hex[] = "0123456789ABCDEF";
      return std::string("byte 0x") + Hex[static_cast<unsigned char>(c) >> 4] + Hex[c & 15];
    }
    return std::string("'") + c + "'";
  }

  // Gives 0 to 0xFFFF, or -1 if fewer than four characters are left or one is not a hexadecimal
  // digit. "00e9" gives 14 * 16 + 9 = 233.
  int HexDigits() {
    if (at + 4 > text.size()) return -1;
    int code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = text[at++];
      int digit = h >= '0' && h <= '9'   ? h - '0'
                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                         : -1;
      if (digit < 0) return -1;
      code = code * 16 + digit;
    }
    return code;
  }

  // Code must not be a surrogate; ReadString sees to that. 0x20AC takes the third branch and
  // becomes the bytes E2 82 AC.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Expects at on the opening quote and leaves it past the closing one. It appends to out, so
  // callers pass an empty string. Stretches without escapes are copied whole, not byte by byte.
  bool ReadString(std::string& out) {
    ++at;  // the opening quote
    std::size_t plainFrom = at;
    // Checking each stretch alone is enough: it ends at a quote or backslash, and neither byte can
    // occur inside a UTF-8 sequence.
    auto takePlain = [&] {
      const std::string_view plain = text.substr(plainFrom, at - plainFrom);
      if (!JsonText::IsUtf8(plain)) return Fail("a text holds bytes that are not UTF-8");
      out.append(plain);
      return true;
    };
    while (true) {
      if (at >= text.size()) return Fail("a text in double quotes is not closed");
      const char c = text[at];
      if (c == '"') {
        if (!takePlain()) return false;
        ++at;
        return true;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
      // non-ASCII text would be refused.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character stands in a text unescaped");
      if (c != '\\') {
        ++at;
        continue;
      }
      if (!takePlain()) return false;
      ++at;
      if (at >= text.size()) return Fail("a text in double quotes is not closed");
      const char e = text[at++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          int code = HexDigits();
          if (code < 0) return Fail("\\u is not followed by four hexadecimal digits");
          if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a \\u escape is a lone low surrogate");
          // Characters past U+FFFF are written as two escapes. D83D then DE00 gives 0x10000 +
          // (0x3D << 10) + 0x200 = 0x1F600.
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (text.substr(at, 2) != "\\u") return Fail("a \\u escape is a high surrogate without its low half");
            at += 2;
            const int low = HexDigits();
            // The -1 of HexDigits is below 0xDC00, so bad digits are caught here as well.
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a \\u escape is a high surrogate without its low half");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, static_cast<std::uint32_t>(code));
          break;
        }
        default:
          --at;
          return Fail("\\" + std::string(1, e) + " is not an escape of JSON");
      }
      // The next stretch starts after the escape, whose raw characters must not be copied.
      plainFrom = at;
    }
  }

  bool Number() {
    const std::size_t start = at;
    auto digits = [&] {
      const std::size_t from = at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
      return at > from;
    };
    const bool negative = text[at] == '-';
    if (negative) ++at;
    // A leading zero stands alone: "012" is read as 0, and Run then fails on the '1'.
    if (at < text.size() && text[at] == '0')
      ++at;
    else if (!digits())
      return Fail("a number has no digits");
    bool whole = true;
    if (at < text.size() && text[at] == '.') {
      ++at;
      whole = false;
      if (!digits()) return Fail("a number has no digits after its point");
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
      ++at;
      whole = false;
      if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
      if (!digits()) return Fail("a number has no digits in its exponent");
    }
    const std::string token(text.substr(start, at - start));
    if (whole) {
      // Exact while it fits 64 bits; past them it is read as a fraction would be.
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (std::size_t i = negative ? 1 : 0; i < token.size() && fits; ++i) {
        const auto digit = static_cast<std::uint64_t>(token[i] - '0');
        // Tested before multiplying, as the product could wrap. With 1844674407370955161 so far, a
        // next digit 5 still fits and a 6 does not. The wrapped magnitude is not used once fits is
        // false.
        fits = magnitude <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
        magnitude = magnitude * 10 + digit;
      }
      if (fits && !negative) return Event(events.Unsigned(magnitude));
      // 2^63 is the size of the lowest int64, which has no positive counterpart, so it is given
      // directly instead of by negation. "-0" arrives here too and becomes Integer 0.
      constexpr auto Lowest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
      if (fits && magnitude <= Lowest)
        return Event(events.Integer(magnitude == Lowest ? std::numeric_limits<std::int64_t>::min()
                                                        : -static_cast<std::int64_t>(magnitude)));
    }
    const double value = JsonReader::NumberValue(token);
    // "1e999" ends here, with the position moved back to the number's start for the message. A
    // number too small for a double, such as "1e-999", is accepted as 0.
    if (!std::isfinite(value)) {
      at = start;
      return Fail("the number " + token + " is too large");
    }
    return Event(events.Float(value));
  }

  std::string_view text;
  JsonEvents& events;
  int maxDepth;
  std::size_t at = 0;
  std::vector<char> open;  // the closing bracket of each open list or object
  bool valueDue = false;
};

// Wide enough that the digits of a double and a power of ten up to 10^48 are exact: one rounding
// to it, then one to double. (The C library's conversion costs the download several kilobytes.)
#ifdef __EMSCRIPTEN__
using Wide = long double;  // binary128 in WebAssembly
#else
__extension__ typedef __float128 Wide;
#endif

// Squares base for each bit of n: for 5 (binary 101) it multiplies 10 by 10^4. Past the range of
// Wide the result is infinity.
Wide PowerOfTen(int n) {
  Wide result = 1, base = 10;
  for (; n > 0; n >>= 1) {
    if (n & 1) result *= base;
    base *= base;
  }
  return result;
}

}  // namespace

double JsonReader::NumberValue(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  int kept = 0, exponent = 0;
  auto digit = [&](char c, bool fraction) {
    // Nineteen digits always fit in 64 bits. Later ones are dropped, but each one before the point
    // still raises the exponent. "0.001" keeps the digit 1 with exponent -3.
    if (kept < 19) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (digits) ++kept;  // leading zeros are not significant
      if (fraction) --exponent;
    } else if (!fraction) {
      ++exponent;
    }
  };
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digit(text[i], false);
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digit(text[i], true);
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int written = 0;
    // The cap keeps a very long exponent from overflowing int, and is already far outside a
    // double's range.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      written = std::min(written * 10 + (text[i] - '0'), 100000);
    exponent += down ? -written : written;
  }
  Wide value = static_cast<Wide>(digits);
  // The test for zero matters: "0e9999" would multiply 0 by infinity and give NaN.
  if (digits != 0 && exponent > 0) value *= PowerOfTen(std::min(exponent, 100000));
  // Dividing by 10^n, not multiplying by 10^-n, avoids an extra rounding, as negative powers of
  // ten are not exact in binary. "12.5" is 125 / 10.
  if (digits != 0 && exponent < 0) value /= PowerOfTen(std::min(-exponent, 100000));
  const double result = static_cast<double>(value);
  return negative ? -result : result;
}

// Sets problem for NotJson only; with any other outcome it keeps what the caller had in it.
JsonReader::Outcome JsonReader::Read(std::string_view text, JsonEvents& events, int maxDepth, std::string& problem) {
  Reading reading(text, events, maxDepth);
  if (reading.Run()) return Outcome::Read;
  if (reading.refused) return Outcome::Refused;
  if (reading.tooDeep) return Outcome::TooDeep;
  problem = reading.problem;
  return Outcome::NotJson;
}

}  // namespace Platform
