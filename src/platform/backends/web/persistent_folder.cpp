#include "platform/backends/web/persistent_folder.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/files.h"

// Defined by persistent_folder.js, which the web build links with --pre-js.
EM_JS(void, tessel_flush_persistent_folder, (), { Module["tesselFlushStorage"](); });

namespace Platform::Backends::Web {

namespace {
void FlushAfterWrite(const std::filesystem::path& written) {
  if (PersistentFolder::Holds(written)) PersistentFolder::Flush();
}
}  // namespace

void PersistentFolder::Install() { Files::SetWriteListener(FlushAfterWrite); }

bool PersistentFolder::Holds(const std::filesystem::path& path) {
  auto folder = std::filesystem::path(MountPoint).lexically_normal();
  auto target = path.lexically_normal();
  auto [end, at] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
  return end == folder.end() && at != target.end();
}

void PersistentFolder::Flush() { tessel_flush_persistent_folder(); }

}  // namespace Platform::Backends::Web
