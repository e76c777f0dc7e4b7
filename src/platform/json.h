#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One JSON value: what the game's files hold. Objects keep their keys in the order they were
// read or set, so a file read and written back keeps its own order. Containers are used as the
// standard ones are (size, empty, begin/end over a list, push_back, operator[]); a missing key or
// index read through a const value gives null instead of failing.
class Json {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
  struct Member;

  // Defined below Member: a constructor's body needs every field's type complete.
  Json() = default;
  Json(std::nullptr_t);
  Json(bool value);
  template <std::integral T>
  requires(!std::same_as<T, bool>) Json(T value);
  Json(double value);
  Json(float value);
  Json(std::string value);
  Json(std::string_view value);
  Json(const char* value);

  static Json Array();
  static Json Array(std::vector<Json> items);
  static Json Object();
  // An object of these members, in this order (a later repeat of a key replaces the earlier).
  static Json Object(std::vector<Member> members);

  Kind Type() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsBoolean() const { return kind == Kind::Boolean; }
  bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float; }
  // A number written without a fraction or exponent (or set from an integer).
  bool IsInteger() const { return kind == Kind::Integer || kind == Kind::Unsigned; }
  // A whole number of 0 or more read from text (or set from an unsigned integer).
  bool IsUnsigned() const { return kind == Kind::Unsigned; }
  bool IsFloat() const { return kind == Kind::Float; }
  bool IsString() const { return kind == Kind::String; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }

  // The value as T: a number as any arithmetic type (converted as a cast would), a text as
  // std::string. Anything else gives T's zero: callers look at the kind first.
  template <typename T>
  T Get() const {
    if constexpr (std::same_as<T, std::string>) {
      return text;
    } else if constexpr (std::same_as<T, bool>) {
      return kind == Kind::Boolean && integer != 0;
    } else {
      if (kind == Kind::Float) return static_cast<T>(number);
      if (kind == Kind::Unsigned) return static_cast<T>(static_cast<std::uint64_t>(integer));
      if (kind == Kind::Integer) return static_cast<T>(integer);
      return T{};
    }
  }
  const std::string& Text() const { return text; }

  // Lists and objects: their element count; null 0; any other value 1.
  std::size_t size() const;
  bool empty() const;
  // Empties a list, an object or a text; any other value becomes its kind's zero.
  void clear();

  // Lists. Pushing onto null makes it a list first.
  std::vector<Json>::iterator begin() { return items.begin(); }
  std::vector<Json>::iterator end() { return items.end(); }
  std::vector<Json>::const_iterator begin() const { return items.begin(); }
  std::vector<Json>::const_iterator end() const { return items.end(); }
  void push_back(Json value);
  Json& emplace_back(Json value);
  Json& front() { return items.front(); }
  Json& back() { return items.back(); }
  const Json& front() const { return items.front(); }
  const Json& back() const { return items.back(); }
  // Writing past the end grows the list with nulls. Any integer type, so a literal index is
  // not taken for a key.
  template <std::integral T>
  Json& operator[](T index) {
    return At(static_cast<std::size_t>(index));
  }
  template <std::integral T>
  const Json& operator[](T index) const {
    return At(static_cast<std::size_t>(index));
  }
  Json& At(std::size_t index);
  const Json& At(std::size_t index) const;

  // Objects. Writing a missing key adds it at the end; writing to null makes it an object first.
  Json& operator[](std::string_view key);
  const Json& operator[](std::string_view key) const;
  Json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
  const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool contains(std::string_view key) const { return Find(key) != nullptr; }
  // Removes the key; the number removed (0 or 1).
  std::size_t erase(std::string_view key);
  const std::vector<Member>& Members() const { return members; }
  // Adds the key at the end without looking for it first: for a reader that checked it is new.
  void AddMember(std::string key, Json value);

  // The text; indent < 0 puts it on one line without spaces, otherwise one element a line,
  // indented by that many spaces a level. Bytes that are not UTF-8 become U+FFFD.
  std::string Dump(int indent = -1) const;

  // Numbers compare by value whatever their kind (1 == 1.0); objects member by member in order.
  friend bool operator==(const Json& a, const Json& b);

 private:
  static Json OfKind(Kind kind);
  void AppendTo(std::string& out, int indent, int depth) const;

  Kind kind = Kind::Null;
  std::int64_t integer = 0;  // booleans and whole numbers (unsigned ones stored bit for bit)
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<Member> members;
};

struct Json::Member {
  std::string key;
  Json value;
};

inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool value) : kind(Kind::Boolean), integer(value) {}
template <std::integral T>
requires(!std::same_as<T, bool>) inline Json::Json(T value)
    : kind(std::is_signed_v<T> ? Kind::Integer : Kind::Unsigned), integer(static_cast<std::int64_t>(value)) {}
inline Json::Json(double value) : kind(Kind::Float), number(value) {}
inline Json::Json(float value) : Json(static_cast<double>(value)) {}
inline Json::Json(std::string value) : kind(Kind::String), text(std::move(value)) {}
inline Json::Json(std::string_view value) : Json(std::string(value)) {}
inline Json::Json(const char* value) : Json(std::string(value)) {}

}  // namespace Platform
