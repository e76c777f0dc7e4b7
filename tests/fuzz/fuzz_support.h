#pragma once
// Shared by the fuzz targets: a broken promise ends the run loudly (libFuzzer keeps the input),
// a scratch folder on a memory file system when there is one, and a quiet log.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace FuzzSupport {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Emptied at every call; made once per process.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tessel-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder under " + base.string());
    std::atexit([] { std::filesystem::remove_all(Scratch()); });
    return std::filesystem::path(pattern);
  }();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  Check(static_cast<bool>(out), "cannot write " + path.string());
}

// Counts the errors logged since the last Reset; nothing reaches stderr.
class ErrorCounter {
 public:
  ErrorCounter() {
    Platform::Log::SetSink([this](const Platform::LogEntry& entry) {
      if (entry.level == Platform::LogLevel::Error) {
        ++errors;
        last = entry.message;
      }
    });
  }
  void Reset() {
    errors = 0;
    last.clear();
  }
  int Errors() const { return errors; }
  const std::string& Last() const { return last; }

 private:
  int errors = 0;
  std::string last;
};

}  // namespace FuzzSupport
