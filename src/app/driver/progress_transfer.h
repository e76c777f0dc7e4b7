#pragma once
#include <ostream>

#include "app/driver/driver_options.h"

namespace App {

// `--export-progress FILE` and `--import-progress FILE`: the data folder's progress and settings
// written to one file, or such a file merged in. 0 when done; 2, with the reason, when the file
// cannot be written or read or is not an export (and then nothing changes).
int RunProgressTransfer(const DriverOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
