// Platform::Files for the web build, over the page's store of files (file_store.js): the runtime's
// file system stays out of the download. A write is one assignment there, so it is atomic as it
// is; keeping it beyond the visit is persistent_folder.js's work, told of each write.
#include "platform/backends/web/web_files.h"

#include <emscripten.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

// clang-format off
// The file's size; -1 when nothing is there, -2 for a folder.
EM_JS(int, tessel_file_size, (const char* path), {
  var bytes = tesselFiles[tesselPath(UTF8ToString(path))];
  return bytes === undefined ? -1 : bytes === null ? -2 : bytes.length;
});
EM_JS(void, tessel_file_read, (const char* path, char* into), {
  HEAPU8.set(tesselFiles[tesselPath(UTF8ToString(path))], into);
});
EM_JS(int, tessel_file_write, (const char* path, const char* data, int size), {
  return tesselPutFile(UTF8ToString(path), HEAPU8.slice(data, data + size));
});
EM_JS(int, tessel_file_make_folders, (const char* path), { return tesselMakeFolders(UTF8ToString(path)); });
// The names joined by "/", which no name holds, copied when they fit; their length in bytes.
EM_JS(int, tessel_file_names, (const char* folder, char* into, int room), {
  var bytes = new TextEncoder().encode(tesselFolderNames(UTF8ToString(folder)).join('/'));
  if (bytes.length <= room) HEAPU8.set(bytes, into);
  return bytes.length;
});
EM_JS(void, tessel_file_remove, (const char* path), {
  path = tesselPath(UTF8ToString(path));
  if (tesselFiles[path]) delete tesselFiles[path];
});
// clang-format on

namespace Platform {
namespace fs = std::filesystem;

namespace {
constexpr int Nothing = -1, Folder = -2;

std::string Reason(int code) { return std::strerror(code); }

// Why a file cannot be written at the path: its folder is missing or a file, or a folder is there.
std::string WriteProblem(const fs::path& path) {
  const int folder = tessel_file_size((path.has_parent_path() ? path.parent_path() : fs::path("/")).c_str());
  if (folder != Folder) return Reason(folder == Nothing ? ENOENT : ENOTDIR);
  return Reason(tessel_file_size(path.c_str()) == Folder ? EISDIR : EIO);
}

bool Put(const fs::path& path, const std::string& text, std::string* error) {
  if (tessel_file_write(path.c_str(), text.data(), static_cast<int>(text.size()))) return true;
  if (error) *error = "cannot write " + path.string() + ": " + WriteProblem(path);
  return false;
}
}  // namespace

std::optional<std::string> Files::ReadText(const fs::path& path, std::string* error) {
  const int size = tessel_file_size(path.c_str());
  std::string problem;
  if (size == Nothing)
    problem = "cannot open " + path.string() + ": " + Reason(ENOENT);
  else if (size == Folder)
    problem = path.string() + " is a folder, not a regular file";
  else if (static_cast<std::size_t>(size) > MaxReadBytes)
    problem = path.string() + " is larger than " + std::to_string(MaxReadBytes >> 20) + " MB";
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(size), '\0');
  tessel_file_read(path.c_str(), content.data());
  return content;
}

bool Files::WriteAtomic(const fs::path& path, const std::string& text, std::string* error) {
  if (path.has_parent_path()) MakeFolders(path.parent_path());
  if (!Put(path, text, error)) return false;
  NotifyWritten(path);
  return true;
}

std::optional<fs::path> Files::KeepCopy(const fs::path& path, const std::string& suffix, std::string* error) {
  auto fail = [&](const std::string& problem) -> std::optional<fs::path> {
    if (error) *error = "cannot keep a copy of " + path.string() + ": " + problem;
    return std::nullopt;
  };
  std::string problem;
  const auto text = ReadText(path, &problem);
  if (!text) return fail(problem);
  for (int n = 0; n < 10000; ++n) {
    fs::path copy = path;
    copy += suffix + (n == 0 ? std::string() : "." + std::to_string(n));
    if (tessel_file_size(copy.c_str()) != Nothing) continue;
    if (!Put(copy, *text, &problem)) return fail(problem);
    NotifyWritten(copy);
    return copy;
  }
  return fail("every numbered name is taken");
}

bool Files::Absent(const fs::path& path, std::string*) { return tessel_file_size(path.c_str()) == Nothing; }
bool Files::Exists(const fs::path& path) { return tessel_file_size(path.c_str()) != Nothing; }
bool Files::IsRegularFile(const fs::path& path) { return tessel_file_size(path.c_str()) >= 0; }

bool Files::MakeFolders(const fs::path& folder, std::string* error) {
  if (folder.empty() || tessel_file_make_folders(folder.c_str())) return true;
  if (error) *error = "cannot make the folder " + folder.string() + ": " + Reason(EEXIST);
  return false;
}

std::vector<std::string> Files::FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  if (tessel_file_size(folder.c_str()) != Folder) return names;
  std::string joined(static_cast<std::size_t>(tessel_file_names(folder.c_str(), nullptr, 0)), '\0');
  tessel_file_names(folder.c_str(), joined.data(), static_cast<int>(joined.size()));
  for (std::size_t at = 0; at < joined.size();) {
    const std::size_t end = std::min(joined.find('/', at), joined.size());
    names.push_back(joined.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

fs::path Files::DefaultDataFolder() { return "/persistent"; }

namespace Backends::Web {
void WebFiles::Remove(const fs::path& path) { tessel_file_remove(path.c_str()); }
}  // namespace Backends::Web

}  // namespace Platform
