// tessel-levels: the level tool. Usage: tessel-levels COMMAND [--option value ...]

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: tessel-levels COMMAND [options]\n\ncommands:\n";
  for (const LevelTool::Command& command : LevelTool::Commands())
    out << "  " << command.Name << ' ' << command.Arguments << "\n      " << command.Summary << '\n';
}

}  // namespace

// The exit status is 2 for a usage mistake (no command, an unknown command or a UsageError), 1 for
// another exception, and otherwise whatever the command's Run returned.
int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  // Drops the program name and the command, so "outline --seed 3" hands the command {"--seed",
  // "3"}. With argc at least 2 here, the range is at worst empty.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const LevelTool::Command& command : LevelTool::Commands()) {
    if (name != command.Name) continue;
    // A UsageError is answered with this command's own argument line; other exceptions print only
    // their message.
    try {
      return command.Run(args, std::cout);
    } catch (const LevelTool::UsageError& error) {
      std::cerr << "tessel-levels " << name << ": " << error.what() << "\nusage: tessel-levels " << name << ' '
                << command.Arguments << '\n';
      return 2;
    } catch (const std::exception& error) {
      std::cerr << "tessel-levels " << name << ": " << error.what() << '\n';
      return 1;
    }
  }
  std::cerr << "tessel-levels: unknown command \"" << name << "\"\n";
  PrintUsage(std::cerr);
  return 2;
}
