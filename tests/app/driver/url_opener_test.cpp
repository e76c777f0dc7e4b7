/*
 * Runs DesktopUrlOpener against a small shell script in a temporary folder and looks at what the
 * script was given. Open hands a page over only when it is the configured one and of an accepted
 * kind. Otherwise it returns false and logs the request. The script reports through a file, so the
 * test has to wait for that file after Open returns.
 */
#include "app/driver/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/log.h"
#include "support/platform_fixtures.h"

using App::DesktopUrlOpener;
using Platform::LogCapture;
using Platform::LogLevel;
using TestSupport::TempFolder;

namespace {
// A stand-in opener that writes each argument it gets on a line of its own.
std::string FakeOpener(const TempFolder& folder) {
  // $0 is the path the script was started by, so its record lands beside it as opener.args.
  auto script = folder.Write("opener", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  ::chmod(script.c_str(), 0755);
  return script.string();
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::string text = TestSupport::ReadFile(path);
    // The shell creates the file before the loop writes to it, so an empty read means "not yet".
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}
}  // namespace

TEST(DesktopUrlOpenerTest, TheConfiguredPageGoesToTheOpenerAsItsOneArgumentNoShellBetween) {
  TempFolder folder;
  // A shell would act on the &, the $() and the semicolon, changing the recorded text or creating
  // pwned.
  const std::string page = "https://example.org/tessel?a=1&b=$(touch pwned);x";
  DesktopUrlOpener opener(page, FakeOpener(folder));
  LogCapture log;
  ASSERT_TRUE(opener.Open(page));
  EXPECT_EQ(WaitForFile((folder / "opener.args").string()), page + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(DesktopUrlOpenerTest, AnythingButTheConfiguredPageIsOnlyLogged) {
  struct Case {
    const char* configured;
    const char* asked;
  };
  // The last two rows ask for exactly the configured text and are still refused, so equality alone
  // is not enough.
  const Case cases[] = {
      {"", "market://details?id=com.tessel.puzzle"},
      {"https://example.org/tessel", "https://example.org/other"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"-x", "-x"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    DesktopUrlOpener opener(c.configured, FakeOpener(folder));
    LogCapture log;
    EXPECT_FALSE(opener.Open(c.asked)) << c.asked;
    EXPECT_TRUE(log.Contains(LogLevel::Information, std::string("Open ") + c.asked)) << c.asked;
  }
}

TEST(DesktopUrlOpenerTest, AnOpenerThatCannotStartIsLogged) {
  DesktopUrlOpener opener("https://example.org/tessel", "/nonexistent/tessel-opener");
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://example.org/tessel"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open https://example.org/tessel with /nonexistent/tessel-opener"));
}
