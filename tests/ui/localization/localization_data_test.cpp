// A language file's record: the plain form read at once, every other form as the JSON tree gives
// it, entries that are not pairs of strings left out and named.
#include "ui/localization/localization_data.h"

#include <gtest/gtest.h>

using Misc::LocalizationData;

namespace {

// One text to parse with all that must come of it: the language, the entries in file order and a
// message for each entry left out.
struct Case {
  const char* label;
  std::string text;
  std::string language;
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<std::string> skipped;
};

TEST(LocalizationData, ReadsEveryFormAsTheJsonTreeGivesIt) {
  const Case cases[] = {
      {"plain",
       R"({"Language": "Deutsch", "Entries": [{"Key": "play", "Value": "Spielen"}, {"Value": "T\u00f6ne", "Key": "sound"}]})",
       "Deutsch",
       {{"play", "Spielen"}, {"sound", "T\xc3\xb6ne"}},
       {}},
      {"entries first",
       R"({"Entries": [{"Key": "a", "Value": "\"b\"\n"}], "Language": "X"})",
       "X",
       {{"a", "\"b\"\n"}},
       {}},
      {"no entries", R"({"Language": "X", "Entries": []})", "X", {}, {}},
      {"no language", R"({"Entries": [{"Key": "a", "Value": "b"}]})", "", {{"a", "b"}}, {}},
      {"a language that is no text", R"({"Language": 7, "Entries": []})", "", {}, {}},
      {"a further key",
       R"({"Language": "X", "Note": 1, "Entries": [{"Key": "a", "Value": "b", "Where": "menu"}]})",
       "X",
       {{"a", "b"}},
       {}},
      {"entries that are no pair",
       R"({"Language": "X", "Entries": [{"Key": "a"}, {"Key": "b", "Value": 2}, 3, {"Key": "c", "Value": "d"}]})",
       "X",
       {{"c", "d"}},
       {"entry 1 is not a \"Key\" and \"Value\" pair of strings",
        "entry 2 is not a \"Key\" and \"Value\" pair of strings",
        "entry 3 is not a \"Key\" and \"Value\" pair of strings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string problem;
    std::vector<std::string> skipped;
    auto data = LocalizationData::Parse(c.text, problem, &skipped);
    // Entries left out do not make Parse fail; it still returns a record and names them in the
    // list.
    ASSERT_TRUE(data) << problem;
    EXPECT_EQ(data->Language, c.language);
    // Copied into plain pairs, which can be compared with the table as a whole, order included.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : data->Entries) entries.emplace_back(entry.Key, entry.Value);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(skipped, c.skipped);
  }
}

// The limit of what Parse forgives: single bad entries are left out, but broken JSON, a root that
// is no object, or an Entries key that is missing, not a list or given twice refuses the whole
// text.
TEST(LocalizationData, RefusesWhatHoldsNoLanguageRecord) {
  // Each text is paired with a fragment its message must contain, so the rest of the wording may
  // change. The first text breaks off inside the list and must be told by its line.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Language": "X", "Entries": [)", "line 1"},
      {R"(["Language", "Entries"])", "does not hold a JSON object"},
      {R"({"Language": "X"})", "has no \"Entries\" list"},
      {R"({"Language": "X", "Entries": {}})", "has no \"Entries\" list"},
      {R"({"Language": "X", "Entries": [], "Entries": []})", "\"Entries\""},
  };
  for (const auto& [text, told] : cases) {
    SCOPED_TRACE(text);
    std::string problem;
    // Called without the list for skipped entries, which may be left out.
    EXPECT_FALSE(LocalizationData::Parse(text, problem));
    EXPECT_NE(problem.find(told), std::string::npos) << problem;
  }
}

}  // namespace
