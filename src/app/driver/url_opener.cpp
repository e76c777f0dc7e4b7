#include "app/driver/url_opener.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A new tab that cannot reach back into the game's page.
EM_JS(void, tessel_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace App {
using Platform::Log;

namespace {
bool WebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }
}  // namespace

void InstallUrlOpener(Platform::Engine& engine, const std::string& configuredPage) {
#ifdef __EMSCRIPTEN__
  engine.SetUrlOpener([configuredPage](const std::string& url) {
    if (configuredPage.empty() || url != configuredPage || !WebAddress(url)) {
      Log::Info("Open " + url);
      return;
    }
    tessel_open_tab(url.c_str());
    Log::Info("Opened " + url + " in a new tab");
  });
#else
  DesktopUrlOpener opener(configuredPage);
  engine.SetUrlOpener([opener](const std::string& url) { opener.Open(url); });
#endif
}

bool DesktopUrlOpener::Open(const std::string& url) const {
  if (page.empty() || url != page || !WebAddress(url)) {
    Log::Info("Open " + url);
    return false;
  }
#ifdef __EMSCRIPTEN__
  Log::Error("Cannot open " + url + " with " + program + ": no programs in the browser");
  return false;
#else
  std::string name = program, address = url;
  char* argv[] = {name.data(), address.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("Cannot open " + url + " with " + program + ": " + std::strerror(error));
    return false;
  }
  Log::Info("Opened " + url + " with " + program);
  // The opener may run as long as the browser it starts: wait for it off the game's thread, so it
  // leaves no zombie, and say so on the error output if it failed (the log belongs to the game's thread).
  std::thread([pid, program = program] {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      std::fprintf(stderr, "tessel: %s could not open the page (status %d)\n", program.c_str(), status);
  }).detach();
  return true;
#endif
}

}  // namespace App
