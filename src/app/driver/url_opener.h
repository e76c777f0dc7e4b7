#pragma once
#include <string>

namespace Platform {
class Engine;
}

namespace App {

// Gives the window front end's engine its URL opener: on the desktop a DesktopUrlOpener, in the
// browser a new tab; either opens only the configured page and logs everything else.
void InstallUrlOpener(Platform::Engine& engine, const std::string& configuredPage);

// Opens the game's one configured web page with the desktop's URL opener, run directly
// (posix_spawn, no shell) with the address as its only argument. Any other address, or any
// address while no page is configured, is only logged; so is an opener that cannot be started.
class DesktopUrlOpener {
 public:
  explicit DesktopUrlOpener(std::string configuredPage, std::string program = "xdg-open")
      : page(std::move(configuredPage)), program(std::move(program)) {}

  // True when the opener was started.
  bool Open(const std::string& url) const;

 private:
  std::string page;
  std::string program;
};

}  // namespace App
