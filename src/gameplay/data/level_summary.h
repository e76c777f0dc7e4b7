#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace Gameplay::Data {

class Level;

// What the level map needs of every level, worked out when the game is built: each level's
// name and, for one that cannot be played, why. A start that finds a summary matching its data
// reads a level's whole record only when the level is opened.
//
//   TESSELSUMMARY 1
//   input <fingerprint> <path under the assets root>     one line per file the summary rests on
//   level <name>[\t<why it cannot be played>]            one line per level, in the list's order
class LevelSummary {
 public:
  struct Input {
    std::string path;
    std::uint64_t fingerprint = 0;
  };
  struct Entry {
    std::string name;
    std::string problem;  // without the file it names; empty for a playable level
  };
  std::vector<Input> inputs;
  std::vector<Entry> entries;

  // The summary of a loaded list, resting on the files at `inputs` (found through resources).
  // Empty, with `error` naming the file, when one of them cannot be read.
  static std::optional<LevelSummary> Of(const std::vector<std::shared_ptr<Level>>& levels,
                                        const std::vector<std::string>& inputs, const Platform::Resources& resources,
                                        std::string& error);
  std::string ToText() const;
  // Empty, with `error` naming `file` and what is wrong, for a damaged summary.
  static std::optional<LevelSummary> Parse(std::string_view text, const std::string& file, std::string& error);
  // Whether every input is still the file the summary was made from; `error` names one that is not.
  bool Matches(const Platform::Resources& resources, std::string& error) const;

  // FNV-1a, 64 bits.
  static std::uint64_t Fingerprint(std::string_view bytes);
};

}  // namespace Gameplay::Data
