#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// What a device offers beyond the screen and the speakers. Each is empty where the device has
// none (the desktop, the headless runner); the web front end fills in what the browser has.
struct DeviceServices {
  // Vibrates: milliseconds on, off, on, …
  std::function<void(const std::vector<int>& pattern)> vibrate;
  // Hands a text to the player as a file to keep (a download).
  std::function<void(const std::string& fileName, const std::string& text)> saveFile;
  // Lets the player pick a file; the callback gets its name and text, later, on the game's thread.
  using FileHandler = std::function<void(const std::string& name, const std::string& text)>;
  std::function<void(FileHandler handler)> openFile;
};

}  // namespace Platform
