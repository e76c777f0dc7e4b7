/*
 * Writes language files into the test's folder, has them loaded, and reads the outcome back from
 * four places: the labels' text, the stored setting, the captured log and the announced names.
 * Labels loaded into a scene look up their key when they are enabled and follow a later change of
 * language. The loaded table and the change event are static, outside the engine, so the fixture
 * unloads around each test and takes its listener off. A restart is played by unloading and then
 * building a second Engine, which leaves the stored setting as the only link to what was chosen
 * before.
 */
#include "ui/localization/localization.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/ui/text.h"
#include "support/platform_fixtures.h"
#include "ui/localization/localized_text.h"

using namespace Platform;
using Misc::Localization;
using UI::General::LocalizedText;

namespace {
using Entries = std::vector<std::pair<std::string, std::string>>;

// Gives each pair its own object, so {"title", "Settings"} becomes {"Key": "title", "Value":
// "Settings"}. dump() throws on text that is not UTF-8, so odd bytes may go into a file's name but
// not into these arguments.
std::string LanguageFile(const std::string& language, const Entries& entries) {
  // Entries starts as an array, not null, so a file without entries still has its list.
  nlohmann::json json{{"Language", language}, {"Entries", nlohmann::json::array()}};
  for (const auto& [key, value] : entries) json["Entries"].push_back({{"Key", key}, {"Value", value}});
  return json.dump();
}

class LocalizationTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    // A table left from an earlier test would still be loaded here and hide what a first start
    // does.
    Localization::Unload();
    WriteLanguage("english", LanguageFile("English", {{"title", "Settings"}, {"play", "Play"}}));
    WriteLanguage("deutsch", LanguageFile("Deutsch", {{"title", "Einstellungen"}, {"play", "Spielen"}}));
  }
  void TearDown() override {
    // The listener captures this, while the event outlives the fixture. Left in place, it would
    // write into a destroyed test at the next change.
    Localization::LanguageChanged().Remove(this);
    Localization::Unload();
  }

  // The name without ".json" is what LoadLocalizedText takes and what the setting stores. Tests
  // call this again for "deutsch" to replace the good file from SetUp.
  void WriteLanguage(const std::string& fileName, const std::string& text) {
    folder.Write("assets/Localization Data/" + fileName + ".json", text);
  }

  // Loads a scene of labels, each with its key and the text the scene gives it, and starts it.
  void LoadLabels(const Entries& labels) {
    // The list is captured by copy, as callers pass a temporary that the scene builder must not
    // depend on.
    LoadScene([labels](Scene& scene) {
      for (const auto& [key, text] : labels) {
        GameObject& object = scene.CreateObject("Label " + key);
        object.AddComponent<Text>(text, 40, Color{});
        // The key is set while the scene is still being built, before the frame below runs.
        object.AddComponent<LocalizedText>().Key = key;
      }
    });
    Frames(1);
  }

  // The key must be one given to LoadLabels, as the found object is dereferenced without a check.
  std::string Shown(const std::string& key) {
    return engine.ActiveScene().Find("Label " + key)->GetComponent<Text>()->GetText();
  }
  // The fallback "(none)" tells a setting that was never written from one that holds an empty
  // name.
  std::string Stored() { return engine.Settings().GetString(Localization::LanguageKey, "(none)"); }

  // Writes down every announced language from now on.
  void Listen() {
    // Called after LoadLabels, so the load at the start is not in the list. Registered under this,
    // the owner that TearDown removes.
    Localization::LanguageChanged().Add(this, [this](std::string name) { announced.push_back(name); });
  }

  Platform::LogCapture log;
  // Keeps order and repeats, so comparing it with a list of one name also proves that the change
  // was announced once.
  std::vector<std::string> announced;
};

TEST_F(LocalizationTest, AFirstStartLoadsEnglishAndStoresIt) {
  // Without this, an "english" left in the settings would pass for one stored by the first load.
  ASSERT_FALSE(engine.Settings().HasKey(Localization::LanguageKey));
  LoadLabels({{"title", "scene text"}});
  EXPECT_EQ(Shown("title"), "Settings");
  EXPECT_EQ(Stored(), "english");
}

TEST_F(LocalizationTest, ChoosingALanguageChangesEveryEnabledLabelAtOnce) {
  LoadLabels({{"title", ""}, {"play", ""}});
  Listen();
  // No frame runs between this call and the checks, so the labels must change within the call
  // itself.
  EXPECT_TRUE(Localization::LoadLocalizedText("deutsch"));
  EXPECT_EQ(Shown("title"), "Einstellungen");
  EXPECT_EQ(Shown("play"), "Spielen");
  EXPECT_EQ(Stored(), "deutsch");
  // The announced name is the file's, "deutsch", not the "Deutsch" written inside it.
  EXPECT_EQ(announced, std::vector<std::string>{"deutsch"});
}

TEST_F(LocalizationTest, TheChoiceSurvivesARestart) {
  LoadLabels({{"title", ""}});
  Localization::LoadLocalizedText("deutsch");
  // Without unloading, the old table would still answer below and the test would prove nothing
  // about the stored choice.
  Localization::Unload();
  Engine restarted(Config());
  EXPECT_EQ(Localization::LocalizedText().at("title"), "Einstellungen");
}

// One way for deutsch.json to be unusable, with a piece of the error it must log.
struct BadFile {
  // Ends up in the test's name, where GoogleTest wants letters and digits, and each case needs a
  // different one.
  const char* name;
  std::optional<std::string> text;  // none: no file at all
  const char* problem;
};

// WithParamInterface adds the parameter to a fixture that already has a base class of its own.
class BadLanguageFile : public LocalizationTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLanguageFile, LeavesTheStoredLanguageAndTheLabelsAsTheyWere) {
  const BadFile& bad = GetParam();
  // SetUp wrote a good file under this name, which would otherwise load in the case without a
  // file.
  std::filesystem::remove(folder / "assets/Localization Data/deutsch.json");
  // An empty string still writes a file, of no bytes, which is a different case from none.
  if (bad.text) WriteLanguage("deutsch", *bad.text);
  // Loads English first, so that the failed change has a stored name and a shown text to preserve.
  LoadLabels({{"title", ""}});
  Listen();

  EXPECT_FALSE(Localization::LoadLocalizedText("deutsch"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, bad.problem)) << "wanted an error with: " << bad.problem;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization file \"deutsch\""));
  EXPECT_EQ(Stored(), "english");
  EXPECT_EQ(Shown("title"), "Settings");
  // The failed load leaves no table at all and does not bring the English one back. The label
  // still reads "Settings" only because nothing has made it look up its key again.
  EXPECT_TRUE(Localization::LocalizedText().empty());
  EXPECT_TRUE(announced.empty());

  // A label that refreshes now finds nothing and keeps its text.
  GameObject& late = *engine.ActiveScene().Find("Label title");
  // The lookup happens inside SetActive(true), so its warning is in the log without another frame.
  late.SetActive(false);
  late.SetActive(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No key \"title\" in localization data"));
  EXPECT_EQ(Shown("title"), "Settings");

  // The next start loads the language stored before.
  Localization::Unload();
  Engine restarted(Config());
  EXPECT_EQ(Localization::LocalizedText().at("title"), "Settings");
}

// Two cases are less plain than the rest. 1e400 is well-formed, but exceeds the largest double,
// about 1.8e308, so nlohmann refuses it and it counts as invalid JSON. For a repeated member,
// nlohmann's ordinary parse quietly keeps the later one, so "Entries" given twice has to be
// noticed separately.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLanguageFile,
    ::testing::Values(
        BadFile{"Missing", std::nullopt, "Localization file \"deutsch\" not found!"},
        BadFile{"Empty", "", "is not valid JSON"},
        BadFile{"CutShort", R"({"Language": "Deutsch", "Entries": [{"Key": "title")", "is not valid JSON"},
        BadFile{"NotAnObject", R"([{"Key": "title", "Value": "Titel"}])", "does not hold a JSON object"},
        BadFile{"NoEntries", R"({"Language": "Deutsch"})", "has no \"Entries\" list"},
        BadFile{"EntriesNotAList", R"({"Entries": {"title": "Titel"}})", "has no \"Entries\" list"},
        BadFile{"NumberTooLarge", R"({"Language": "Deutsch", "Entries": [], "Size": 1e400})", "is not valid JSON"},
        BadFile{"KeyTwice", R"({"Entries": [], "Entries": [{"Key": "title", "Value": "Titel"}]})",
                "\"Entries\" twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// Falling back to English does not overwrite the setting, unlike a first start, which stores
// "english". The player's choice is thus still there should its file return.
TEST_F(LocalizationTest, AStoredLanguageWhoseFileIsGoneStartsInEnglishAndStaysChosen) {
  engine.Settings().SetString(Localization::LanguageKey, "klingon");
  LoadLabels({{"title", ""}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization file \"klingon\" not found!"));
  EXPECT_EQ(Shown("title"), "Settings");
  EXPECT_EQ(Stored(), "klingon");
}

TEST_F(LocalizationTest, AStoredLanguageMustNameAFileOfTheFolder) {
  // Two of the names below lead to this file: from assets/Localization Data, two steps up reach
  // the folder itself. As the file exists, "not found" must come from refusing the name.
  folder.Write("outside.json", LanguageFile("Outside", {{"title", "from outside"}}));
  // The byte ff never occurs in UTF-8. This file exists as well, so again it is the name that is
  // turned down.
  WriteLanguage("d\xffutsch", LanguageFile("Deutsch", {{"title", "Einstellungen"}}));
  for (const std::string stored : {"../../outside", "deutsch/../../../outside", "d\xffutsch", ""}) {
    SCOPED_TRACE(stored);
    // Each round starts afresh: the English table of the round before would spare the load, and
    // its logged error would satisfy the check below.
    Localization::Unload();
    log.Clear();
    engine.Settings().SetString(Localization::LanguageKey, stored);
    LoadLabels({{"title", ""}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not found!"));
    EXPECT_EQ(Shown("title"), "Settings") << "the default shows instead";
  }
  EXPECT_FALSE(Localization::LoadLocalizedText("d\xffutsch")) << "a name that cannot be stored is no language";
}

// Flattens each file to "name=caption@path", which compares in one go and reads well in a failure.
// An empty caption shows as "deutsch=@" and the path.
std::vector<std::string> Described(const std::vector<Localization::Listed>& files) {
  std::vector<std::string> described;
  for (const auto& file : files) described.push_back(file.fileName + "=" + file.caption + "@" + file.path.string());
  return described;
}

// Sealed assets cannot have changed since the build indexed them; others are listed as they are.
TEST_F(LocalizationTest, TheBuildsIndexNamesTheLanguagesOnlyWhereTheAssetsAreSealed) {
  // One line for each language, file name and caption parted by a tab. The French file written
  // next is left out on purpose, to tell the index from a listing of the folder.
  folder.Write("assets/Localization Data.index", "deutsch\tDeutsch\nenglish\tEnglish\n");
  // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
  // "ais" is one.
  WriteLanguage("francais", LanguageFile("Fran\xc3\xa7"
                                         "ais",
                                         {{"title", "Param\xc3\xa8tres"}}));
  const std::string languages = (folder / "assets" / "Localization Data").string() + "/";
  // Unsealed, the folder itself is listed in order of name: French is there although the index
  // lacks it, and the captions stay empty although the index has them.
  EXPECT_EQ(
      Described(Localization::Files(engine.GetResources())),
      (std::vector<std::string>{"deutsch=@" + languages + "deutsch.json", "english=@" + languages + "english.json",
                                "francais=@" + languages + "francais.json"}));

  // From here on the index decides: captions appear and French drops out, though its file is still
  // in the folder.
  engine.GetResources().Seal();
  EXPECT_EQ(Described(Localization::Files(engine.GetResources())),
            (std::vector<std::string>{"deutsch=Deutsch@" + languages + "deutsch.json",
                                      "english=English@" + languages + "english.json"}));
  EXPECT_TRUE(Localization::LoadLocalizedText("deutsch"));
  EXPECT_EQ(Localization::LoadedLanguage(), "Deutsch");
  EXPECT_FALSE(Localization::LoadLocalizedText("francais")) << "a language the index does not name is not offered";
}

TEST_F(LocalizationTest, SealedAssetsWithoutAnIndexAreListed) {
  // With no index written, sealing alone must not leave the list of languages empty.
  engine.GetResources().Seal();
  std::vector<std::string> names;
  for (const auto& file : Localization::Files(engine.GetResources())) names.push_back(file.fileName);
  EXPECT_EQ(names, (std::vector<std::string>{"deutsch", "english"}));
}

TEST_F(LocalizationTest, ALabelWithoutItsKeyKeepsTheSceneText) {
  LoadLabels({{"missing", "scene text"}});
  EXPECT_EQ(Shown("missing"), "scene text");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No key \"missing\" in localization data"));
  EXPECT_TRUE(log.Contains(LogLevel::Information, "scene text"));
}

TEST_F(LocalizationTest, ALabelDisabledDuringAChangeFollowsWhenEnabledAgain) {
  LoadLabels({{"title", ""}, {"play", ""}});
  GameObject& play = *engine.ActiveScene().Find("Label play");
  // A disabled label misses the change and keeps its English text. It catches up through the
  // lookup made on being enabled, not through the event.
  play.SetActive(false);
  Localization::LoadLocalizedText("deutsch");
  EXPECT_EQ(Shown("play"), "Play");
  EXPECT_EQ(Shown("title"), "Einstellungen");
  play.SetActive(true);
  EXPECT_EQ(Shown("play"), "Spielen");
}

TEST_F(LocalizationTest, OnlyTheFileNameCountsNotTheLanguageInside) {
  // The language named inside disagrees with the file name, so the checks show which of the two is
  // stored and announced.
  WriteLanguage("deutsch", LanguageFile("Klingon", {{"title", "Einstellungen"}}));
  LoadLabels({{"title", ""}});
  Listen();
  Localization::LoadLocalizedText("deutsch");
  EXPECT_EQ(Stored(), "deutsch");
  EXPECT_EQ(announced, std::vector<std::string>{"deutsch"});
}

TEST_F(LocalizationTest, ARepeatedKeyKeepsItsFirstTextAndBadEntriesAreLeftOut) {
  // Entries are counted from 1: the second repeats "title", the third has a number as its key, the
  // fourth has no value. The first and fifth remain, and the load still succeeds.
  WriteLanguage("deutsch", R"({"Entries": [{"Key": "title", "Value": "Erste"}, {"Key": "title", "Value": "Zweite"},
                                           {"Key": 5, "Value": "Zahl"}, {"Key": "play"}, {"Key": "ok", "Value": "Gut"}]})");
  EXPECT_TRUE(Localization::LoadLocalizedText("deutsch"));
  EXPECT_EQ(Localization::LocalizedText(), (Localization::Table{{"title", "Erste"}, {"ok", "Gut"}}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "repeats the key \"title\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 3 is not a \"Key\" and \"Value\" pair of strings"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 4 is not"));
  EXPECT_EQ(Stored(), "deutsch");
}
}  // namespace
