#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Whole-file text reading and writing. Writes are atomic (temp file, flush, rename) so a
// crash never leaves half a file behind.
class Files {
 public:
  static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr);
  static bool WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
  // Keeps a copy of a file that could not be read before anything overwrites it.
  static bool KeepCopy(const std::filesystem::path& path, const std::string& suffix, std::string* error = nullptr);
  // Told of every file written (atomically or as a kept copy) once it is in place: the web
  // build flushes the browser's storage there. One listener; nullptr removes it.
  using WriteListener = void (*)(const std::filesystem::path& written);
  static void SetWriteListener(WriteListener listener);
  // For writers that do not go through WriteAtomic (an appended log): tells the listener.
  static void NotifyWritten(const std::filesystem::path& written);
  // The application's persistent data folder: $XDG_DATA_HOME/tessel, else ~/.local/share/tessel.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace Platform
