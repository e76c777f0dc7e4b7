/*
 * Drives the SDK that keeps analytics events as lines of JSON in analytics.jsonl, with a temporary
 * folder for each test. Events go in through ActivateApp and LogAppEvent, and the helpers read the
 * file back as lines, parsed records or event names. Besides plain writing, the tests cover a file
 * cut off mid-line, a folder that cannot be used, records held back for later, and the visibility
 * callback.
 */
#include "analytics/local_analytics_sdk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "support/platform_fixtures.h"

using Misc::LocalAnalyticsSdk;
using nlohmann::json;
using Platform::LogLevel;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {
// A newline at the very end adds no empty entry, so "a\nb\n" gives two lines, while a blank line
// in the middle would be counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

json Parsed(const std::string& line) {
  // The false argument turns parse exceptions off; bad text comes back as a discarded value, and
  // the check below then shows the offending line.
  json value = json::parse(line, nullptr, false);
  EXPECT_FALSE(value.is_discarded()) << "not JSON: " << line;
  return value;
}

TEST(LocalAnalyticsSdkTest, EachEventBecomesOneJsonLineInTheDataFolder) {
  TempFolder data;
  Platform::LogCapture log;
  // The test does not create this subfolder, so the SDK has to make it.
  LocalAnalyticsSdk sdk(data.Path() / "nested");
  bool completed = false;
  sdk.Init([&] { completed = true; }, nullptr, std::nullopt);
  EXPECT_TRUE(completed);
  ASSERT_TRUE(sdk.IsInitialized());

  sdk.ActivateApp();
  sdk.LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", "2"}});
  // The line break must be escaped, or this record would spread over two lines and the count below
  // would be 4. The byte \xff is not valid in UTF-8 and is expected back as the replacement
  // character, bytes EF BF BD.
  sdk.LogAppEvent("custom", 1.5, {{"count", 3}, {"ratio", 0.25}, {"text", "line\nbreak \"quoted\" \xff"}});

  auto lines = Lines(ReadFile(data.Path() / "nested" / "analytics.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Parsed(lines[0]), json::parse(R"({"event": "fb_mobile_activate_app", "parameters": {}})"));
  EXPECT_EQ(Parsed(lines[1]), json::parse(R"({"event": "fb_mobile_level_achieved", "parameters": {"fb_level": "2"}})"));
  json custom = Parsed(lines[2]);
  // 1.5 and 0.25 have exact binary forms, so comparing them for equality is sound.
  EXPECT_EQ(custom["valueToSum"], 1.5);
  EXPECT_EQ(custom["parameters"]["count"], 3);
  EXPECT_EQ(custom["parameters"]["ratio"], 0.25);
  EXPECT_EQ(custom["parameters"]["text"], "line\nbreak \"quoted\" \xEF\xBF\xBD");
  // The match needs "event" to be the first key of the logged record.
  EXPECT_TRUE(log.Contains(LogLevel::Information, R"(Analytics event {"event":"fb_mobile_level_achieved")"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(LocalAnalyticsSdkTest, EarlierEventsStayAndATornLastLineIsEndedFirst) {
  TempFolder data;
  const std::string earlier = R"({"event":"earlier","parameters":{}})";
  // Cut off with no newline after it: appending straight away would glue the next record onto it
  // and spoil that one too.
  const std::string torn = R"({"event":"cut sho)";
  data.Write("analytics.jsonl", earlier + "\n" + torn);
  Platform::LogCapture log;
  LocalAnalyticsSdk sdk(data.Path());
  sdk.Init(nullptr, nullptr, std::nullopt);
  sdk.LogAppEvent("after", std::nullopt, {});
  sdk.LogAppEvent("again", std::nullopt, {});

  auto lines = Lines(ReadFile(data / "analytics.jsonl"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], earlier);
  // Compared as raw text because the torn line is not valid JSON; it is kept as it was, not
  // repaired or removed.
  EXPECT_EQ(lines[1], torn);
  EXPECT_EQ(Parsed(lines[2])["event"], "after");
  EXPECT_EQ(Parsed(lines[3])["event"], "again");
}

// A regular file stands where the folder should be. Init still runs its completion callback, so
// completion alone does not mean success and callers must ask IsInitialized. A later event logs an
// error and leaves the file as it was.
TEST(LocalAnalyticsSdkTest, AnUnwritableDataFolderIsReportedAndNothingBreaks) {
  TempFolder data;
  auto blocker = data.Write("not-a-folder", "a file where the data folder should be");
  Platform::LogCapture log;
  LocalAnalyticsSdk sdk(blocker);
  bool completed = false;
  sdk.Init([&] { completed = true; }, nullptr, std::nullopt);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics: events cannot be kept"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, blocker.string()));

  sdk.LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", "2"}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "event fb_mobile_level_achieved not kept"));
  EXPECT_EQ(ReadFile(blocker), "a file where the data folder should be");
}

std::vector<std::string> EventsIn(const std::filesystem::path& file) {
  std::vector<std::string> names;
  // A file not yet created counts as no events, so a test need not care whether the SDK creates it
  // early.
  if (!std::filesystem::exists(file)) return names;
  for (const std::string& line : Lines(ReadFile(file))) names.push_back(Parsed(line)["event"]);
  return names;
}

TEST(LocalAnalyticsSdkTest, HeldRecordsGoOutInOrderAtTheRelease) {
  TempFolder data;
  Platform::LogCapture log;
  LocalAnalyticsSdk sdk(data.Path());
  sdk.HoldRecords();
  // The callback calls back into the SDK from within Init, which makes the activation the first
  // record held.
  sdk.Init([&] { sdk.ActivateApp(); }, nullptr, std::nullopt);
  sdk.LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", "2"}});
  EXPECT_TRUE(EventsIn(data / "analytics.jsonl").empty()) << "a held record was written";
  EXPECT_FALSE(log.Contains(LogLevel::Information, "Analytics event")) << "a held record was logged";

  sdk.ReleaseRecords();
  sdk.LogAppEvent("after", std::nullopt, {});
  EXPECT_EQ(EventsIn(data / "analytics.jsonl"),
            (std::vector<std::string>{"fb_mobile_activate_app", "fb_mobile_level_achieved", "after"}));
  // One entry for each of the three records, so neither Init nor the release may log at this
  // level.
  EXPECT_EQ(log.Count(LogLevel::Information), 3);
}

TEST(LocalAnalyticsSdkTest, RecordsStillHeldAtTheEndAreWritten) {
  TempFolder data;
  {
    // The inner scope destroys the SDK without a call to ReleaseRecords, so the destructor must
    // write what is held before the file is read.
    LocalAnalyticsSdk sdk(data.Path());
    sdk.Init(nullptr, nullptr, std::nullopt);
    sdk.HoldRecords();
    sdk.ActivateApp();
  }
  EXPECT_EQ(EventsIn(data / "analytics.jsonl"), std::vector<std::string>{"fb_mobile_activate_app"});
}

// The call made before Init is dropped and not replayed later: three calls go in, but the callback
// sees two.
TEST(LocalAnalyticsSdkTest, ItsStandInOverlayReachesTheVisibilityCallback) {
  TempFolder data;
  LocalAnalyticsSdk sdk(data.Path());
  std::vector<bool> seen;
  sdk.SetGameShown(false);  // before Init: nobody to tell
  sdk.Init(
      nullptr, [&](bool shown) { seen.push_back(shown); }, std::nullopt);
  sdk.SetGameShown(false);
  sdk.SetGameShown(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}
}  // namespace
