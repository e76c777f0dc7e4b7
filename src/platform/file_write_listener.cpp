// Who hears of a write: one listener for every form of Platform::Files (the desktop's POSIX
// files and the web page's store alike).
#include "platform/files.h"

namespace Platform {

namespace {
Files::WriteListener& Listener() {
  static Files::WriteListener listener = nullptr;
  return listener;
}
}  // namespace

void Files::SetWriteListener(WriteListener listener) { Listener() = listener; }

void Files::NotifyWritten(const std::filesystem::path& written) {
  if (Listener()) Listener()(written);
}

}  // namespace Platform
