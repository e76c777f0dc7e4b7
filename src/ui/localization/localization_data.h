#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Misc {

struct LocalizationEntry {
  std::string Key;
  std::string Value;
};

// One language file: {"Language": name, "Entries": [{"Key": …, "Value": …}, …]}.
struct LocalizationData {
  std::string Language;
  std::vector<LocalizationEntry> Entries;

  // The record of a language file's text, or none with the reason in problem. Entries that are
  // not a pair of strings are left out and named in skipped.
  static std::optional<LocalizationData> Parse(const std::string& text, std::string& problem,
                                               std::vector<std::string>* skipped = nullptr);
};

}  // namespace Misc
