// Component names in the log come from mangled type names; only plain classes are read.
#include "platform/class_name.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {
struct LocalThing {};
namespace Inner {
struct Nested {};
}  // namespace Inner
template <typename T>
struct Box {};
}  // namespace

namespace Platform {
namespace {

struct Case {
  const char* mangled;
  const char* expected;  // nullptr: not read
};

TEST(ClassNameTest, ReadsPlainAndNestedClassNamesAndRefusesTheRest) {
  const Case cases[] = {
      {"6Button", "Button"},
      {"N2UI3Map13EndlessScrollE", "UI::Map::EndlessScroll"},
      {"N12_GLOBAL__N_15ThingE", "(anonymous namespace)::Thing"},
      {"N2UI3MapE", "UI::Map"},
      {"", nullptr},
      {"NE", nullptr},
      {"N2UI", nullptr},        // no end
      {"N2UI3MapEx", nullptr},  // trailing text
      {"9Short", nullptr},      // length past the end
      {"3BoxIiE", nullptr},     // a template
      {"i", nullptr},           // a builtin
      {"FviE", nullptr},        // a function type
      {"0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mangled);
    auto name = ReadClassName(c.mangled);
    if (c.expected) {
      ASSERT_TRUE(name.has_value()) << "a plain class name was refused";
      EXPECT_EQ(*name, c.expected);
    } else {
      EXPECT_FALSE(name.has_value()) << "read as " << name.value_or("");
    }
  }
  EXPECT_FALSE(ReadClassName(nullptr).has_value());
}

TEST(ClassNameTest, ReadsTheCompilersOwnNames) {
  auto local = ReadClassName(typeid(LocalThing).name());
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(*local, "(anonymous namespace)::LocalThing");
  auto nested = ReadClassName(typeid(Inner::Nested).name());
  ASSERT_TRUE(nested.has_value());
  EXPECT_EQ(*nested, "(anonymous namespace)::Inner::Nested");
  EXPECT_FALSE(ReadClassName(typeid(Box<int>).name()).has_value());
}

}  // namespace
}  // namespace Platform
