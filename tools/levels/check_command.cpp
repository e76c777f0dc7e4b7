// tessel-levels check: every level file of a folder consistent and with exactly one solution.

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <ostream>

#include "command_line.h"
#include "commands.h"
#include "game_content_check.h"
#include "gameplay/data/level.h"
#include "level_files.h"
#include "progress_bar.h"

namespace LevelTool {

int RunCheck(const std::vector<std::string>& args, std::ostream& out) {
  // An option in place of the folder is refused too, since this command takes none.
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) throw UsageError("give one folder of level files");
  const auto files = LevelFiles(args[0]);
  // One engine with the game's content serves all the levels. It is built after the files are
  // listed, so a wrong folder fails first.
  const GameContentCheck game;
  ProgressBar bar(std::cerr, "levels checked", ::isatty(STDERR_FILENO));
  std::map<std::string, std::string> firstWithKey;
  int bad = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].stem().string();
    std::vector<Generator::LevelCheckProblem> problems;
    const auto text = ReadText(files[i]);
    std::string error;
    Gameplay::Data::LevelPtr level;
    // Each step needs the one before it: unread text is not parsed, and a level that did not parse
    // is not checked. Level stays null in the first two cases.
    if (!text)
      problems.push_back({"readable", "cannot read " + files[i].string()});
    else if (!(level = Gameplay::Data::Level::Parse(name, *text, files[i].string(), &error)))
      problems.push_back({"format", error});
    else
      problems = Generator::CheckLevel(*level, game.Context());
    // Only levels sound in themselves take part, so one fault is not reported twice.
    if (level && problems.empty()) {
      // emplace keeps the earlier entry, so with three alike levels the second and the third are
      // both reported against the first in file-name order.
      const auto [first, added] = firstWithKey.emplace(Generator::LevelLikenessKey(*level), name);
      if (!added) problems.push_back({"alike", "the same board and pieces as " + first->second});
    }
    bar.Update(static_cast<int>(i + 1), static_cast<int>(files.size()));
    if (problems.empty()) continue;
    ++bad;
    // Ends the bar's line before the problems are printed, as both streams may share a terminal.
    bar.Finish();
    for (const auto& p : problems) out << name << ": " << p.rule << ": " << p.detail << '\n';
  }
  bar.Finish();
  // Counts levels, not problems: a level with three problems prints three lines and adds one here.
  if (bad > 0) {
    out << bad << " of " << files.size() << " levels are bad\n";
    return 1;
  }
  out << files.size() << " levels, each consistent and with exactly one solution\n";
  return 0;
}

}  // namespace LevelTool
