#include "platform/backends/web/persistent_folder.h"

#include <emscripten.h>

#include <string_view>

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

// By its text: the game's paths there are the folder joined with a name. A path that only looks
// as if it were inside ("/persistent/../x") costs one needless flush, never a missed one; the
// path library's normalising would cost the download more than the whole check.
bool PersistentFolder::Holds(const std::filesystem::path& path) {
  const std::string_view text = path.native(), folder = MountPoint;
  return text.size() > folder.size() + 1 && text.substr(0, folder.size()) == folder && text[folder.size()] == '/';
}

void PersistentFolder::Flush() { tessel_flush_persistent_folder(); }

}  // namespace Platform::Backends::Web
