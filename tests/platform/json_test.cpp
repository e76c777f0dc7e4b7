/*
 * Checks reading, writing and building JSON values. Texts are read and written again, and the
 * result is compared with another JSON library or, for single numbers, with the C library. Broken
 * texts must be refused with the place of the break. Other tests set the limits: how deep lists
 * may nest, that a key may not come twice in one object, and what is written for bytes that are
 * not UTF-8.
 */
#include "platform/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/json_reader.h"
#include "platform/json_text.h"

// nlohmann-json reads and writes the same texts as a reader apart from the game's own: what it
// makes of a text is the expected value.
namespace {
using Platform::Json;
using Platform::JsonText;
using testing::HasSubstr;

// A text that does not parse fails the test here and yields a null value, so the caller's own
// comparison still runs and the loop goes on to its next text.
Json Parsed(const std::string& text) {
  std::string problem;
  auto value = JsonText::Parse(text, problem);
  EXPECT_TRUE(value.has_value()) << text << ": " << problem;
  return value.value_or(Json());
}

// The ordered kind is needed because the plain one sorts keys, while these values keep the order
// of the text. With the replace handler, bad UTF-8 gives replacement characters where the default
// would throw.
std::string Expected(const std::string& text, int indent = -1) {
  return nlohmann::ordered_json::parse(text).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(Json, ReadsAndWritesTextsAsAnotherJsonLibraryDoes) {
  // The whole numbers sit at the ends of 64 bits: 18446744073709551615 is the largest unsigned one
  // and -9223372036854775808 the least signed one. A "-0" without a point is a whole number and is
  // written as 0, while "-0.0" keeps its sign.
  const char* texts[] = {
      "null", "true", "false", "0", "-0", "7", "-12", "18446744073709551615", "-9223372036854775808",
      // past 64 bits a whole number is read as a fraction
      "18446744073709551616", "-9223372036854775809",
      // fractions: shortest digits that read back, always with a point or an exponent
      "0.7", "1.0", "-0.0", "4.5e0", "100.0", "1e15", "1e16", "1e20", "1.5e-5", "0.0001", "0.001234", "1e-300",
      "1.7976931348623157e308", "5e-324", "0.1", "123456.789", "-3.45", "1E2", R"("")", R"("plain")",
      R"("quote \" backslash \\ slash \/")", R"("\b\f\n\r\t")", R"("\u0001\u001f\u007f")",
      R"("\u00e9 \u20ac \ud83d\ude00")", "\"é € 😀\"", "[]", "{}", "[[]]", R"([1, [2, [3, {}]], {"a": []}])",
      R"({"z": 1, "a": {"y": [true, null], "b": "x"}, "m": -1.25})", " \t\r\n[ 1 , 2 ]\n ", "\xEF\xBB\xBF{\"bom\": 1}"};
  for (const char* text : texts) {
    EXPECT_EQ(Parsed(text).Dump(), Expected(text)) << text;
    EXPECT_EQ(Parsed(text).Dump(4), Expected(text, 4)) << text;
    // An indent of 0 is not the compact form: it still breaks lines, only without spaces in front.
    EXPECT_EQ(Parsed(text).Dump(0), Expected(text, 0)) << text;
  }
}

TEST(Json, NumbersKeepTheirKindAndCompareByValue) {
  // The way a number is written decides its kind: no point or exponent gives Unsigned or, with a
  // minus, Integer. So 5.0 and 5e0 are Float though their value is whole.
  struct Case {
    const char* text;
    Json::Kind kind;
  };
  for (const Case& c :
       {Case{"5", Json::Kind::Unsigned}, Case{"-5", Json::Kind::Integer}, Case{"5.0", Json::Kind::Float},
        Case{"5e0", Json::Kind::Float}, Case{"18446744073709551616", Json::Kind::Float}}) {
    EXPECT_EQ(Parsed(c.text).Type(), c.kind) << c.text;
  }
  EXPECT_EQ(Parsed("5"), Json(5));
  // Different kinds compare by value, so a Float 5.0 equals a whole 5.
  EXPECT_EQ(Parsed("5.0"), Json(5));
  EXPECT_EQ(Parsed("-5"), Json(-5.0));
  // Turning both sides into one 64-bit type first would make 18446744073709551615 and -1 equal.
  EXPECT_FALSE(Parsed("18446744073709551615") == Json(-1)) << "the same bits, another number";
  EXPECT_FALSE(Parsed("1") == Json(true));
  EXPECT_FALSE(Parsed(R"({"a": 1, "b": 2})") == Parsed(R"({"b": 2, "a": 1})")) << "objects compare in order";
  EXPECT_EQ(Parsed("[1, 2.5]").Dump(), "[1,2.5]");
  // Where the other library writes more digits than needed, the shortest that read back are written.
  EXPECT_EQ(Parsed("2.5e22").Dump(), "2.5e+22");
}

TEST(Json, NumbersReadAsTheCLibraryReadsThem) {
  using Platform::JsonReader;
  // Hard cases for rounding. 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes
  // to the even one, 9007199254740992. 2e-324 is less than half the smallest double and becomes 0,
  // while 5e-324 rounds to that smallest one.
  for (const char* text : {"0",
                           "-0.0",
                           "0.1",
                           "0.7",
                           "1e23",
                           "8.98846567431158e307",
                           "1.7976931348623157e308",
                           "2.2250738585072011e-308",
                           "2.2250738585072014e-308",
                           "4.9406564584124654e-324",
                           "5e-324",
                           "2e-324",
                           "1e-400",
                           "9007199254740993",
                           "123456789012345678901234567890",
                           "0.000001234",
                           "3.141592653589793238462643383279",
                           "1e400",
                           "-1e400",
                           "7.0000000000000007e-01"}) {
    const double expected = std::strtod(text, nullptr);
    // NumberValue gives infinity for 1e400, as strtod does. Refusing such a number is left to
    // Parse, which the test of broken texts covers.
    const double read = JsonReader::NumberValue(text);
    // The signs are compared apart because -0.0 == 0.0 holds.
    EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
        << text << ": " << read << ", the C library " << expected;
  }
  // Doubles from every part of the range, at full length and at their shortest length.
  std::mt19937_64 random(7);
  int wrong = 0;
  for (int i = 0; i < 20000; ++i) {
    // Random bits, not random values: this spreads the exponents evenly, so tiny and huge numbers
    // come up as often as ordinary ones. Patterns that make an infinity or a NaN are skipped, as
    // JSON has no text for them.
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[40];
    // 17 significant digits are enough to tell any double from its neighbours. The longest such
    // text has 24 characters, well within the 40.
    std::snprintf(text, sizeof text, "%.17g", value);
    if (JsonReader::NumberValue(text) != value) ++wrong;
    // Dump writes the shortest digits, so this tries the writer and the reader together. Failures
    // are counted, not reported one by one, to keep the output short.
    if (Parsed(Json(value).Dump()).Get<double>() != value) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "doubles that did not read back";
}

TEST(Json, BuiltValuesKeepTheOrderTheirKeysWereSetIn) {
  Json value;
  value["zebra"] = 1;
  // Asking for a missing key of a value that can be changed adds it, and a null value turns into
  // an object or a list on its first use as one.
  value["apple"]["inner"] = "x";
  value["list"].push_back(2.5);
  value["list"].push_back(nullptr);
  value["zebra"] = false;  // set again: stays in its place
  value["gone"] = 3;
  EXPECT_EQ(value.erase("gone"), 1u);
  EXPECT_EQ(value.Dump(), R"({"zebra":false,"apple":{"inner":"x"},"list":[2.5,null]})");
  // Through a const reference the subscript only reads: a missing key or an index past the end
  // gives a null value, and nothing is added.
  const Json& read = value;
  EXPECT_TRUE(read["missing"].IsNull());
  EXPECT_TRUE(read["list"][7].IsNull());
  EXPECT_EQ(read["list"][0].Get<double>(), 2.5);
  EXPECT_FALSE(read.contains("missing")) << "reading a missing key adds nothing";
}

TEST(Json, BrokenTextsSayWhereAndWhat) {
  struct Case {
    std::string text;
    std::string where;
  };
  for (const Case& c : {Case{"", "line 1, column 1"},
                        Case{"{\"a\": 1", "line 1, column 8"},
                        Case{"[1,\n 2,\n x]", "line 3, column 2"},
                        Case{"[1 2]", "line 1, column 4"},
                        Case{"{\"a\" 1}", "line 1, column 6"},
                        Case{"{a: 1}", "line 1, column 2"},
                        Case{"[1,]", "line 1, column 4"},
                        Case{"01", "line 1, column 2"},
                        Case{"1.", "line 1, column 3"},
                        Case{"-", "line 1, column 2"},
                        Case{"1e400", "line 1, column 1"},
                        Case{"tru", "line 1, column 1"},
                        Case{"\"tab\there\"", "line 1, column 5"},
                        Case{"\"\\x\"", "line 1, column 3"},
                        Case{"\"\\ud800\"", "line 1, column 8"},
                        Case{"\"\\udc00\"", "line 1, column 8"},
                        Case{"\"\\u12g4\"", "line 1, column 7"},
                        Case{"\"\xC3\"", "line 1, column 3"},
                        Case{"\"open", "line 1, column 6"},
                        Case{"[] []", "line 1, column 4"}}) {
    std::string problem;
    EXPECT_FALSE(JsonText::Parse(c.text, problem).has_value()) << c.text;
    // The match stops at the colon after the place, so the wording of the reason may change
    // without breaking the test.
    EXPECT_THAT(problem, HasSubstr("is not valid JSON (" + c.where + ": ")) << c.text;
    // Guards the table itself: a text that the other library accepts does not belong here.
    EXPECT_FALSE(nlohmann::json::accept(c.text)) << c.text << " is JSON after all";
  }
}

TEST(Json, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // nested(3) gives [[[]]], so the argument is the number of lists inside one another.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string problem;
  EXPECT_TRUE(JsonText::Parse(nested(JsonText::MaxDepth), problem).has_value()) << problem;
  // One level over the limit shows where it lies. A million levels would overflow the stack if the
  // reader went down through all of them before refusing.
  for (int depth : {JsonText::MaxDepth + 1, 1'000'000}) {
    EXPECT_FALSE(JsonText::Parse(nested(depth), problem).has_value());
    EXPECT_EQ(problem, "nests lists or objects more than 256 deep");
  }
  // Deep, and broken before the limit: the break is what is wrong.
  EXPECT_FALSE(JsonText::Parse("[[x" + nested(300), problem).has_value());
  EXPECT_THAT(problem, HasSubstr("line 1, column 3"));
}

TEST(Json, AKeyTwiceInOneObjectIsRefusedButNotInTwoObjects) {
  std::string problem;
  EXPECT_FALSE(JsonText::Parse(R"({"a": {"k": 1, "k": 2}})", problem).has_value());
  EXPECT_EQ(problem, R"(has the key "k" twice in one object)");
  // The same key is fine in an object and the one inside it, and in two objects side by side, so
  // the keys seen must be kept for each object apart.
  EXPECT_TRUE(JsonText::Parse(R"({"k": {"k": 1}, "l": [{"k": 1}, {"k": 2}]})", problem).has_value()) << problem;
  // Objects of every size around where the reader stops looking through the keys one by one:
  // the first key again at the end, and the keys once each.
  auto object = [](int keys, bool repeatFirst) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    return text + (repeatFirst ? "\"k0\": 0}" : "\"end\": 0}");
  };
  for (int keys : {1, 14, 15, 16, 17, 40}) {
    EXPECT_FALSE(JsonText::Parse(object(keys, true), problem).has_value()) << keys << " keys";
    EXPECT_EQ(problem, R"(has the key "k0" twice in one object)") << keys << " keys";
    EXPECT_TRUE(JsonText::Parse(object(keys, false), problem).has_value()) << keys << " keys: " << problem;
  }
}

TEST(Json, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
  // Some literals are split before the b because b is a hex digit and would otherwise become part
  // of the escape.
  const std::string texts[] = {
      "a\xFF"
      "b",
      "\xC0\xAF",
      "\xC3",
      "\xE2\x82"
      "b",
      "\xE2\x82",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      "\xF0\x9F\x98",
      "ok \xC3\xA9",
      "\x80\x80"};
  for (const std::string& text : texts) {
    // How many replacement characters a broken sequence gives must match too, since the whole
    // texts are compared.
    EXPECT_EQ(Json(text).Dump(),
              nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
        << text;
  }
  std::string problem;
  // Writing is lenient and reading is strict: a value built in code may hold such bytes, a text
  // that is read may not.
  EXPECT_FALSE(JsonText::Parse("\"a\xFF\"", problem).has_value()) << "read, such bytes are refused";
}

}  // namespace
