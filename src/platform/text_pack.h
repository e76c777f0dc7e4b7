#pragma once
#include <filesystem>
#include <optional>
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
  // The one file of the pack with that name (its stem); none, with `error` when the pack is
  // damaged, when the pack has no such file.
  static std::optional<TextAsset> ParseOne(const std::string& pack, const std::filesystem::path& packFile,
                                           const std::filesystem::path& folder, const std::string& extension,
                                           const std::string& name, std::string& error);
};

}  // namespace Platform
