#pragma once
#include <filesystem>
#include <string>

namespace Misc {

// A log of one JSON record per line that only ever grows. Each line goes out in one append and
// is flushed to the disk, so a crash loses at most the line being written, never earlier ones.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path(std::move(path)) {}

  const std::filesystem::path& Path() const { return path; }
  // Makes the folder and the file if needed; false with the reason when they cannot be written.
  bool Prepare(std::string* error = nullptr) const;
  // Appends the line (which must not hold a line break). A line left torn by a crash is ended
  // first, so the new record starts on a line of its own.
  bool Append(const std::string& line, std::string* error = nullptr) const;

 private:
  std::filesystem::path path;
};

}  // namespace Misc
