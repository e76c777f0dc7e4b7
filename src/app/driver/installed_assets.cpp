#include "app/driver/installed_assets.h"

#include <system_error>

namespace App {

std::filesystem::path InstalledAssetsFolder(const char* argv0) {
#ifdef TESSEL_INSTALLED_ASSETS
  std::error_code error;
  // The running file itself, wherever it was started from; argv[0] where /proc is missing.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) {
    if (!argv0 || !*argv0) return {};
    program = std::filesystem::absolute(argv0, error);
    if (error) return {};
  }
  std::filesystem::path folder = (program.parent_path() / TESSEL_INSTALLED_ASSETS).lexically_normal();
  if (std::filesystem::is_regular_file(folder / "shapes.json", error)) return folder;
#else
  (void)argv0;
#endif
  return {};
}

}  // namespace App
