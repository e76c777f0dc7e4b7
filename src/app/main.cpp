/*
 * Reads the command line and hands the run to a progress transfer, the headless driver or the
 * window, whose result becomes the exit code; 2 means that nothing could be started.
 */
#include <iostream>

#include "app/driver/driver_options.h"
#include "app/driver/headless_driver.h"
#include "app/driver/installed_assets.h"
#include "app/driver/progress_transfer.h"
#ifdef TESSEL_HAVE_WINDOW
#include "app/window/window_game.h"
#endif

int main(int argc, char** argv) {
  App::DriverOptions options;
  std::string error;
  if (!App::ParseDriverOptions(argc, argv, options, error)) {
    std::cerr << "tessel: " << error << "\n" << App::DriverUsage();
    return 2;
  }
  if (options.assetsDir.empty()) options.assetsDir = App::InstalledAssetsFolder(argc > 0 ? argv[0] : nullptr).string();
  // Tested before headless, so a transfer wins when both are asked for.
  if (!options.exportProgress.empty() || !options.importProgress.empty())
    return App::RunProgressTransfer(options, std::cout, std::cerr);
  if (options.headless) return App::RunHeadless(options, std::cout, std::cerr);
#ifdef TESSEL_HAVE_WINDOW
  return App::RunWindow(options, std::cout, std::cerr);
#else
  std::cerr << "tessel: this build has no window; run it with --headless\n";
  return 2;
#endif
}
