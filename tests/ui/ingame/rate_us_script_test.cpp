/*
 * Checks the rate-us script from three sides: a tapped button, a direct call of GiveHint, and the
 * store address compared with what the build's CMake cache holds. The first two start a game scene
 * and read the outcome from the engine's list of opened URLs, the save singleton and, for the
 * button, the save file on disk. The third needs no scene and is skipped when the build folder or
 * its cache cannot be found.
 */
#include "ui/ingame/rate_us_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "progress/save_data.h"
#include "ui/ingame/ingame_scene.h"

using namespace Platform;
using InGameUiTests::InGameScene;
using Misc::RateUsScript;
using Misc::SaveData;

TEST(RateUsScriptTest, EachPressOfTheRateButtonOpensTheStorePageAndAddsOneHint) {
  InGameScene game;
  game.Tap("Settings Button");
  game.Step(60);
  // Bound once by reference, so the loop sees the engine's list grow with each press.
  const std::vector<std::string>& urls = game.GetEngine().OpenedUrls();
  ASSERT_TRUE(urls.empty());
  for (int press = 1; press <= 3; ++press) {
    game.Tap("Rate Button");
    ASSERT_EQ(urls.size(), static_cast<std::size_t>(press));
    EXPECT_EQ(urls.back(), RateUsScript::StoreUrl());
    EXPECT_EQ(SaveData::Instance().Hints(), SaveData::StartHintAmount + press);
    std::string saved = TestSupport::ReadFile(game.Data() / "saves.json");
    EXPECT_NE(saved.find("\"hints\": " + std::to_string(SaveData::StartHintAmount + press)), std::string::npos);
  }
}

TEST(RateUsScriptTest, GiveHintAloneAddsOneHintAndOpensNothing) {
  InGameScene game;
  RateUsScript& rate = game.Find<RateUsScript>();
  for (int press = 1; press <= 2; ++press) {
    rate.GiveHint();
    EXPECT_EQ(SaveData::Instance().Hints(), SaveData::StartHintAmount + press);
  }
  EXPECT_TRUE(game.GetEngine().OpenedUrls().empty());
}

TEST(RateUsScriptTest, TheStorePageIsThatOfThePackageIdSetForTheBuild) {
  const char* buildDir = std::getenv("TESSEL_BUILD_DIR");
  if (!buildDir) GTEST_SKIP() << "TESSEL_BUILD_DIR is not set: run through ctest to compare with the build's setting";
  std::ifstream cache(std::string(buildDir) + "/CMakeCache.txt");
  if (!cache) GTEST_SKIP() << "no CMakeCache.txt in " << buildDir;
  std::string line, packageId, page;
  const std::string key = "TESSEL_STORE_PACKAGE_ID:STRING=", pageKey = "TESSEL_STORE_PAGE_URL:STRING=";
  while (std::getline(cache, line)) {
    // rfind from position 0 can match only at the start, so this is a prefix test and what follows
    // the prefix is the value. A line with the prefix and then a.b gives the package id a.b; a key
    // that is absent leaves its string empty.
    if (line.rfind(key, 0) == 0) packageId = line.substr(key.size());
    if (line.rfind(pageKey, 0) == 0) page = line.substr(pageKey.size());
  }
  ASSERT_FALSE(packageId.empty()) << "the build sets no store package id";
  EXPECT_TRUE(std::regex_match(packageId, std::regex(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)")))
      << packageId;
  EXPECT_EQ(RateUsScript::StoreUrl(), "market://details?id=" + packageId);
  EXPECT_EQ(RateUsScript::ConfiguredPage(), page) << "the page set beside the package id";
  // An empty page falls back to the market link.
  EXPECT_EQ(RateUsScript::RatePage(), page.empty() ? RateUsScript::StoreUrl() : page);
}
