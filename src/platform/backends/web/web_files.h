#pragma once
#include <filesystem>

namespace Platform::Backends::Web {

// The web build's files are held in the page (file_store.js); web_files.cpp gives Platform::Files
// over them. What only the web's own glue needs of them is here.
class WebFiles {
 public:
  // Drops a file, such as a picked file once it is handed over; nothing happens to a folder.
  static void Remove(const std::filesystem::path& path);
};

}  // namespace Platform::Backends::Web
