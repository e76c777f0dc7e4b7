#pragma once
#include <filesystem>

namespace Platform::Backends::Web {

// The browser's persistent data folder: a folder of the in-memory file system kept in IndexedDB,
// read back from it by persistent_folder.js before main() runs. Every file the game writes there
// is flushed to IndexedDB at once, so progress survives a reload or a closed browser.
class PersistentFolder {
 public:
  static constexpr const char* MountPoint = "/persistent";

  // Starts flushing after every write under the mount point.
  static void Install();
  // True for a path inside the mount point (what a write must flush).
  static bool Holds(const std::filesystem::path& path);
  // Copies the folder to IndexedDB; a flush asked for while one runs follows it.
  static void Flush();
};

}  // namespace Platform::Backends::Web
