/*
 * Turns a command's words into a map of option values, throwing UsageError at the first word that
 * does not fit. Words are taken in pairs, a name and then its value, and the lookups afterwards
 * only read the map.
 */
#include "command_line.h"

#include <algorithm>

namespace LevelTool {

CommandLine::CommandLine(const std::vector<std::string>& args, const std::vector<std::string>& known) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) throw UsageError("unexpected argument \"" + arg + "\"");
    const std::string name = arg.substr(2);
    if (std::find(known.begin(), known.end(), name) == known.end()) throw UsageError("unknown option \"" + arg + "\"");
    if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
    // The word after a name is its value whatever it looks like, even with leading dashes. emplace
    // reports a repeated name instead of overwriting the first value.
    if (!values.emplace(name, args[++i]).second) throw UsageError("option " + arg + " is given twice");
  }
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

std::string CommandLine::Require(const std::string& name) const {
  const auto value = Get(name);
  if (!value) throw UsageError("option --" + name + " is required");
  return *value;
}

}  // namespace LevelTool
