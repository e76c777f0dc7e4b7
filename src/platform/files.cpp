/*
 * Reads, writes and copies whole files through POSIX calls, giving system errors back as a return
 * value and an optional message. ReadText and KeepCopy both open their source through OpenRegular,
 * so they refuse the same kinds of path. WriteAtomic and KeepCopy create their output with O_EXCL,
 * so neither opens a file that is already there. Both then write, sync and close the file, sync
 * its folder and only then tell the listener; a failure before that point removes the unfinished
 * file and the listener hears nothing.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace fs = std::filesystem;

namespace {
std::string Reason(int code) { return std::strerror(code); }

// Closes its descriptor however the function leaves.
class Descriptor {
 public:
  // A negative number stands for no descriptor, so the result of a failed open can be handed
  // straight in and tested with Get.
  explicit Descriptor(int fd = -1) : fd(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd; }
  // Returns what close said, since a delayed write error may show only there. The number is
  // forgotten even after a failure: the destructor must not close it again when the system may
  // have given it to another file. A second call does nothing and returns true.
  bool Close() {
    if (fd < 0) return true;
    const bool ok = ::close(fd) == 0;
    fd = -1;
    return ok;
  }

 private:
  int fd;
};

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Opens a regular file for reading. The check comes before the open (a pipe's open would wait
// for a writer) and again after it, in case the name was swapped in between.
int OpenRegular(const fs::path& path, off_t& size, std::string& problem) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    problem = "cannot open " + path.string() + ": " + Reason(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = path.string() + " is " + KindOf(info.st_mode) + ", not a regular file";
    return -1;
  }
  // O_NONBLOCK keeps this open from waiting if a pipe took the name after the stat above.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot open " + path.string() + ": " + Reason(errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    problem = path.string() + " is not a regular file";
    return -1;
  }
  // Set only on success, and from the fstat, so it belongs to the file now open and not to
  // whatever had the name earlier.
  size = info.st_size;
  return fd;
}

// Reads up to limit bytes (and one more, to tell a file that grew past it); false on an error.
bool ReadUpTo(int fd, std::size_t limit, std::string& out, int& code) {
  char buffer[1 << 14];
  // Blocks are appended whole, so out can pass the limit by up to one block; the caller takes a
  // size above the limit as too large. A file of exactly 16777216 bytes fills 1024 blocks of
  // 16384, still passes this test, and the next read returns 0, so it is accepted.
  while (out.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      code = errno;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes
// with 4 taken, the next call offers the other 6. A return of 0 counts as failure, as repeating it
// might never end.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The web build answers true so that the callers' chains of checks stay the same on both
// platforms.
bool SyncFile(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;
#else
  return ::fsync(fd) == 0;
#endif
}

// Makes a rename or a new file survive a power cut: the folder's entry is on disk too.
void SyncFolder(const fs::path& file) {
#ifndef __EMSCRIPTEN__
  // A bare name such as "a.json" has an empty parent path, which cannot be opened; its folder is
  // the current one.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The result is dropped: the file is already in place under its name, and the callers report
  // success either way.
  if (dir.Get() >= 0) ::fsync(dir.Get());
#else
  (void)file;
#endif
}

// A name no other writer uses: two games on one data folder never share a temp file.
fs::path TempNameFor(const fs::path& path, int attempt) {
  // The counter tells apart calls within this process, threads included, and the process id tells
  // apart processes running together. The suffix is added to the full path, so the temp file lies
  // in the target's own folder; rename needs both on one file system.
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull + static_cast<unsigned>(attempt));
  return temp;
}
}  // namespace

std::optional<std::string> Files::ReadText(const fs::path& path, std::string* error) {
  std::string problem;
  off_t size = 0;
  Descriptor file(OpenRegular(path, size, problem));
  if (file.Get() < 0) {
    if (error) *error = problem;
    return std::nullopt;
  }
  const std::string tooLarge = path.string() + " is larger than " + std::to_string(MaxReadBytes >> 20) + " MB";
  // Refuses by the reported size before reading anything, which also bounds the reserve below. The
  // check after reading is still needed for a file that grew meanwhile or holds more than it
  // reported.
  if (size < 0 || static_cast<std::size_t>(size) > MaxReadBytes) {
    if (error) *error = tooLarge;
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  int code = 0;
  if (!ReadUpTo(file.Get(), MaxReadBytes, content, code)) {
    if (error) *error = "cannot read " + path.string() + ": " + Reason(code);
    return std::nullopt;
  }
  if (content.size() > MaxReadBytes) {
    if (error) *error = tooLarge;
    return std::nullopt;
  }
  return content;
}

bool Files::WriteAtomic(const fs::path& path, const std::string& text, std::string* error) {
  // The result is not looked at: without the folder the open below fails and supplies the reason.
  if (path.has_parent_path()) MakeFolders(path.parent_path());
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempNameFor(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another try. Any other error would come back for every name, so
    // the loop ends with errno still telling why.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error) *error = "cannot write " + temp.string() + ": " + Reason(errno);
    return false;
  }
  Descriptor file(fd);
  errno = 0;
  bool ok = WriteAll(fd, text.data(), text.size());
  int code = errno;
  ok = ok && SyncFile(fd);
  // Close stands first in the expression so that it runs even when an earlier step failed.
  ok = file.Close() && ok;
  if (!ok) {
    if (error) *error = "cannot write " + temp.string() + ": " + Reason(code ? code : errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Until this line the old file is untouched. The rename swaps the name in one step, so a reader
  // opens either the whole old text or the whole new one; it comes after the sync so that the name
  // never points at text not yet flushed.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot replace " + path.string() + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  NotifyWritten(path);
  return true;
}

std::optional<fs::path> Files::KeepCopy(const fs::path& path, const std::string& suffix, std::string* error) {
  auto fail = [&](const std::string& problem) -> std::optional<fs::path> {
    if (error) *error = "cannot keep a copy of " + path.string() + ": " + problem;
    return std::nullopt;
  };
  std::string problem;
  off_t size = 0;
  Descriptor source(OpenRegular(path, size, problem));
  if (source.Get() < 0) return fail(problem);
  fs::path copy;
  int fd = -1;
  for (int n = 0; n < 10000 && fd < 0; ++n) {
    copy = path;
    // With the suffix ".bad", "a.json" is tried as "a.json.bad", then "a.json.bad.1", and so on up
    // to ".9999".
    copy += suffix + (n == 0 ? std::string() : "." + std::to_string(n));
    // O_EXCL makes finding a free name and claiming it one step, so two writers cannot end up with
    // the same copy.
    fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(copy.string() + ": " + Reason(errno));
  }
  if (fd < 0) return fail("every numbered name is taken");
  Descriptor target(fd);
  errno = 0;
  bool ok = true;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(source.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero is the end of the source; a negative count is a read error and spoils the copy.
      ok = n == 0;
      break;
    }
    if (!WriteAll(fd, buffer, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  // Saved before the calls that follow can overwrite errno.
  const int code = errno;
  ok = ok && SyncFile(fd);
  ok = target.Close() && ok;
  if (!ok) {
    ::unlink(copy.c_str());
    return fail(Reason(code));
  }
  SyncFolder(copy);
  NotifyWritten(copy);
  return copy;
}

// lstat looks at a link itself and not at its target. When something is there, problem is left as
// it was, so a caller who passes an empty string can tell "present" from "cannot be looked at".
bool Files::Absent(const fs::path& path, std::string* problem) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return false;
  // A missing folder on the way means missing too, as std::filesystem has it.
  if (errno == ENOENT || errno == ENOTDIR) return true;
  if (problem) *problem = Reason(errno);
  return false;
}

// False also covers a path that cannot be looked at, so it does not prove that nothing is there;
// Absent tells the two apart.
bool Files::Exists(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool Files::IsRegularFile(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Works from the top down by calling itself on the parent first: for "a/b/c" with only "a" there,
// it makes "a/b" and then "a/b/c". Folders made before a failure stay.
bool Files::MakeFolders(const fs::path& folder, std::string* error) {
  struct stat info {};
  // An empty path means the current folder, so it needs no making.
  if (folder.empty() || ::stat(folder.c_str(), &info) == 0) {
    if (folder.empty() || S_ISDIR(info.st_mode)) return true;
    if (error) *error = "cannot make the folder " + folder.string() + ": " + Reason(EEXIST);
    return false;
  }
  const fs::path parent = folder.parent_path();
  // The parent of "/" is "/" itself, and the comparison stops the recursion there. On failure the
  // parent's call has already filled in error.
  if (parent != folder && !parent.empty() && !MakeFolders(parent, error)) return false;
  // Another writer may make it in between: that is success too.
  if (::mkdir(folder.c_str(), 0777) == 0 ||
      (errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
    return true;
  if (error) *error = "cannot make the folder " + folder.string() + ": " + Reason(errno);
  return false;
}

std::vector<std::string> Files::FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // Copied at once, because the next readdir may reuse the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

fs::path Files::DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
  return "/persistent";
#else
  // Only works out the path and creates nothing. A variable set to an empty string counts as
  // unset; with neither variable the folder lies under the current one.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tessel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "tessel";
  return fs::current_path() / "tessel-data";
#endif
}

}  // namespace Platform
