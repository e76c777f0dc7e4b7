#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Whole-file text reading and writing. Writes are atomic (a temp file of its own, flushed,
// renamed, then the folder synced) so a crash or a second game on the same folder never
// leaves half a file behind.
class Files {
 public:
  // No file the game reads comes near this; anything larger is not one of its files.
  static constexpr std::size_t MaxReadBytes = 16u << 20;

  // Reads a regular file of at most MaxReadBytes. A folder, a pipe, a device or a larger file
  // is refused with a message naming the path, without blocking or reading it.
  static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr);
  static bool WriteAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
  // Keeps a copy of a file that could not be used before anything overwrites it: path+suffix,
  // or path+suffix+".1", ".2" … when that is taken, so no earlier copy is ever replaced.
  // Returns the copy's path; none (with the reason) when no copy could be made.
  static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& path, const std::string& suffix,
                                                       std::string* error = nullptr);
  // Told of every file written (atomically or as a kept copy) once it is in place: the web
  // build flushes the browser's storage there. One listener; nullptr removes it.
  using WriteListener = void (*)(const std::filesystem::path& written);
  static void SetWriteListener(WriteListener listener);
  // For writers that do not go through WriteAtomic (an appended log): tells the listener.
  static void NotifyWritten(const std::filesystem::path& written);
  // Plain POSIX calls rather than std::filesystem's: the web download is spared that library.
  // True when nothing at all is at the path (a dangling link is something); false, with the
  // reason in problem, when something is there or the path cannot be looked at.
  static bool Absent(const std::filesystem::path& path, std::string* problem = nullptr);
  static bool Exists(const std::filesystem::path& path);         // follows links
  static bool IsRegularFile(const std::filesystem::path& path);  // follows links
  // Makes the folder and any missing parents; true when it is there as a folder afterwards.
  static bool MakeFolders(const std::filesystem::path& folder, std::string* error = nullptr);
  // The names in a folder (not "." or ".."), in no set order; none when it cannot be listed.
  static std::vector<std::string> FolderNames(const std::filesystem::path& folder);
  // The application's persistent data folder: $XDG_DATA_HOME/tessel, else ~/.local/share/tessel.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace Platform
