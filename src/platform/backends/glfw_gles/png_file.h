#pragma once
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace Platform::Backends {

// Writes an image (rows bottom up, as GL reads them) as an RGB PNG, top row first; alpha is
// dropped since a screenshot is opaque. False, with the reason, when the file cannot be written.
bool WritePng(const Bitmap& image, const std::filesystem::path& file, std::string& error);

}  // namespace Platform::Backends
