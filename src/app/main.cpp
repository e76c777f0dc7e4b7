#include <iostream>

#include "app/driver/driver_options.h"
#include "app/driver/headless_driver.h"

int main(int argc, char** argv) {
  App::DriverOptions options;
  std::string error;
  if (!App::ParseDriverOptions(argc, argv, options, error)) {
    std::cerr << "tessel: " << error << "\n" << App::DriverUsage();
    return 2;
  }
  if (options.headless) return App::RunHeadless(options, std::cout, std::cerr);
  std::cerr << "tessel: this build has no window yet; run it with --headless\n";
  return 2;
}
