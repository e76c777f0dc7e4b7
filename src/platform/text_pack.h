#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"  // TextAsset

namespace Platform {

// Many small text files shipped as one (the web build packs its levels so the download lists
// one file, not hundreds): "TESSELPACK 2\n", then JSON files in columns (Platform::ColumnPack).
class TextPack {
 public:
  // The files of the pack in their order, each named as if it lay in `folder` with the
  // extension. A damaged entry is reported in `error` (the pack and what is wrong) and ends the
  // reading; the entries before it are kept.
  static std::vector<TextAsset> Parse(const std::string& pack, const std::filesystem::path& packFile,
                                      const std::filesystem::path& folder, const std::string& extension,
                                      std::string& error);
};

}  // namespace Platform
