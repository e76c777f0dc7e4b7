/*
 * Holds the one table that ties a subcommand's name and help text to the function that runs it. A
 * new command needs a row here and a declaration in the header.
 */
#include "commands.h"

namespace LevelTool {

std::span<const Command> Commands() {
  // Static, so the span returned below stays valid after the call. The rows are filled by position
  // and must follow the field order of Command.
  static const Command commands[] = {
      {"check", "DIR", "check every level file of DIR: consistent, and exactly one solution", RunCheck},
      {"count", "--board WxH --pieces LIST [--shapes FILE]",
       "count the tilings of a rectangle, in all and up to its symmetries", RunCount},
      {"generate", "--count N --seed S --out DIR [--shapes FILE]",
       "build a pack of N levels, each with exactly one solution, in order of difficulty", RunGenerate},
      {"grade", "DIR", "grade every level of DIR as a person solves it, with a table per ten levels", RunGrade},
      {"outline", "[--seed S] [--size N] [--target CELLS] [--fill PERCENT] [--poke PERCENT] [--smooth N]",
       "grow one random board outline and print it", RunOutline},
      {"render", "LEVEL.json OUT.png", "draw the level: board, solution pieces in their colours, the tray", RunRender},
      {"shapes", "--out FILE", "write the catalogue of every fixed polyomino of 1 to 5 cells", RunShapes},
  };
  return commands;
}

}  // namespace LevelTool
