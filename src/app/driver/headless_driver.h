#pragma once
#include <ostream>

#include "app/driver/driver_options.h"

namespace App {

// Runs the game without a window: plays levels with real pointer events, steps frames, dumps.
// Returns the process exit code.
int RunHeadless(const DriverOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
