#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelTool {

// Bad arguments: main prints the message and the command's usage and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The "--name value" options of one command.
class CommandLine {
 public:
  // Throws UsageError for a stray word, an option without a value, an option given twice or
  // one not in `known`.
  CommandLine(const std::vector<std::string>& args, const std::vector<std::string>& known);

  std::optional<std::string> Get(const std::string& name) const;
  std::string Require(const std::string& name) const;

 private:
  std::map<std::string, std::string> values;
};

}  // namespace LevelTool
