#include "analytics/json_lines_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
// The web's files are held in memory, where a write replaces a file at once (platform/files.h).
#define TESSEL_WHOLE_FILE_APPEND 1
#elif defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define TESSEL_POSIX_APPEND 1
#endif

#include "platform/files.h"

namespace Misc {
namespace fs = std::filesystem;

namespace {
#ifndef TESSEL_WHOLE_FILE_APPEND
bool Fail(std::string* error, const std::string& what, const fs::path& path, int code) {
  if (error) *error = "cannot " + what + " " + path.string() + ": " + std::strerror(code);
  return false;
}
#endif

#ifdef TESSEL_POSIX_APPEND
int OpenForAppend(const fs::path& path) { return ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644); }

bool EndsTorn(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}
#endif
}  // namespace

bool JsonLinesFile::Prepare(std::string* error) const {
  if (path.has_parent_path() && !Platform::Files::MakeFolders(path.parent_path(), error)) return false;
#ifdef TESSEL_WHOLE_FILE_APPEND
  // The first append makes the file: made now, it would cost the start a flush of the browser's
  // storage. Something else at the path is refused as a read would refuse it.
  if (!Platform::Files::Absent(path) && !Platform::Files::IsRegularFile(path))
    return Platform::Files::ReadText(path, error).has_value();
#elif defined(TESSEL_POSIX_APPEND)
  int fd = OpenForAppend(path);
  if (fd < 0) return Fail(error, "open", path, errno);
  ::close(fd);
#else
  std::FILE* file = std::fopen(path.string().c_str(), "ab");
  if (!file) return Fail(error, "open", path, errno);
  std::fclose(file);
#endif
  return true;
}

bool JsonLinesFile::Append(const std::string& line, std::string* error) const {
  if (path.has_parent_path()) Platform::Files::MakeFolders(path.parent_path());
#ifdef TESSEL_WHOLE_FILE_APPEND
  // The whole text written again with the record at its end: in one step, so never torn.
  std::string text;
  if (!Platform::Files::Absent(path)) {
    auto kept = Platform::Files::ReadText(path, error);
    if (!kept) return false;
    text = std::move(*kept);
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += line + "\n";
  return Platform::Files::WriteAtomic(path, text, error);
#elif defined(TESSEL_POSIX_APPEND)
  int fd = OpenForAppend(path);
  if (fd < 0) return Fail(error, "open", path, errno);
  std::string record = (EndsTorn(fd) ? "\n" : "") + line + "\n";
  // Read-write so the last byte can be checked. One write with O_APPEND puts the whole record at the end, even beside
  // another writer.
  const char* data = record.data();
  std::size_t left = record.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int code = written < 0 ? errno : EIO;
      ::close(fd);
      return Fail(error, "append to", path, code);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    int code = errno;
    ::close(fd);
    return Fail(error, "flush", path, code);
  }
  if (::close(fd) != 0) return Fail(error, "close", path, errno);
  Platform::Files::NotifyWritten(path);
  return true;
#else
  std::FILE* file = std::fopen(path.string().c_str(), "ab");
  if (!file) return Fail(error, "open", path, errno);
  std::string record = line + "\n";
  bool ok = std::fwrite(record.data(), 1, record.size(), file) == record.size();
  ok = std::fflush(file) == 0 && ok;
  int code = errno;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) return Fail(error, "append to", path, code);
  Platform::Files::NotifyWritten(path);
  return true;
#endif
}

}  // namespace Misc
