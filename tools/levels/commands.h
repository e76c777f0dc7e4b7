/*
 * Declares the subcommands and the table type that lists them. The functions share one signature,
 * so a caller can pick a row by its name and call it without knowing which command it is.
 */
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace LevelTool {

// One subcommand of tessel-levels. Run returns the exit status and may throw UsageError.
struct Command {
  const char* Name;
  const char* Arguments;
  const char* Summary;
  // Takes the command's own arguments; the report goes to the given stream.
  int (*Run)(const std::vector<std::string>& args, std::ostream& out);
};

std::span<const Command> Commands();

int RunCount(const std::vector<std::string>& args, std::ostream& out);
int RunGenerate(const std::vector<std::string>& args, std::ostream& out);
int RunGrade(const std::vector<std::string>& args, std::ostream& out);
int RunCheck(const std::vector<std::string>& args, std::ostream& out);
int RunOutline(const std::vector<std::string>& args, std::ostream& out);
int RunRender(const std::vector<std::string>& args, std::ostream& out);
int RunShapes(const std::vector<std::string>& args, std::ostream& out);

}  // namespace LevelTool
