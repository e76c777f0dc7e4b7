#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The body of a "TESSELPACK 2" pack (web/tools/pack_levels.mjs writes it): many JSON files with
// their values sorted into columns by where they stand, which compresses far better than the
// files one after another. Gives each file back byte for byte as the tool saw it, without the
// whitespace between tokens.
class ColumnPack {
 public:
  struct File {
    std::string name;
    std::string text;
  };

  // `body` is the pack after its header line. A damaged file ends the reading with `error` saying
  // what is wrong; the files before it are kept. Damage to the tables keeps none. With `only`,
  // just the file of that name is given (the whole pack is still checked).
  static std::vector<File> Unpack(std::string_view body, std::string& error,
                                  std::optional<std::string_view> only = std::nullopt);
};

}  // namespace Platform
