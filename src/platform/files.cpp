#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform {
namespace fs = std::filesystem;

namespace {
Files::WriteListener& Listener() {
  static Files::WriteListener listener = nullptr;
  return listener;
}

void TellWritten(const fs::path& path) {
  if (Listener()) Listener()(path);
}
}  // namespace

void Files::SetWriteListener(WriteListener listener) { Listener() = listener; }
void Files::NotifyWritten(const fs::path& written) { TellWritten(written); }

std::optional<std::string> Files::ReadText(const fs::path& path, std::string* error) {
  // Plain stdio: a stream reports a failed read (a folder, an I/O error) as an empty file.
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (!file) {
    if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string content;
  char buffer[1 << 14];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  int code = errno;
  std::fclose(file);
  if (failed) {
    if (error) *error = "cannot read " + path.string() + ": " + std::strerror(code);
    return std::nullopt;
  }
  return content;
}

bool Files::WriteAtomic(const fs::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  std::FILE* file = std::fopen(temp.string().c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    if (error) *error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  TellWritten(path);
  return true;
}

bool Files::KeepCopy(const fs::path& path, const std::string& suffix, std::string* error) {
  std::error_code ec;
  fs::path copy = path;
  copy += suffix;
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    if (error) *error = "cannot keep a copy of " + path.string() + ": " + ec.message();
    return false;
  }
  TellWritten(copy);
  return true;
}

fs::path Files::DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
  return "/persistent";
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tessel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "tessel";
  return fs::current_path() / "tessel-data";
#endif
}

}  // namespace Platform
