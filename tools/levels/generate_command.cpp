// tessel-levels generate: grows, cuts and checks a pack of levels and writes their files.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <regex>

#include "command_line.h"
#include "commands.h"
#include "generator/level_grade.h"
#include "generator/level_pack_builder.h"
#include "level_files.h"
#include "piece_arguments.h"
#include "progress_bar.h"

namespace LevelTool {

namespace {

namespace fs = std::filesystem;

// Reads a whole number and refuses trailing text: for "12x" stol stops after 2 of the 3
// characters, and the lengths differ.
int ParseCount(const std::string& name, const std::string& text, long low, long high) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    // Covers text that is no number and numbers too large for long; a used length of 0 then fails
    // the comparison below.
    used = 0;
  }
  // Empty text needs its own test, because its length of 0 equals the used length after a failed
  // parse.
  if (used != text.size() || text.empty() || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not \"" + text + "\"");
  // The cast loses nothing, as the limits passed by the callers all fit in an int.
  return static_cast<int>(value);
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(file.string() + ": cannot open the file for writing");
  stream << text;
  // Closing flushes what is still buffered, so a full disk shows in the test that follows and not
  // after it.
  stream.close();
  if (!stream) throw std::runtime_error(file.string() + ": writing failed");
}

// Old level files after the kept ones would otherwise mix with the new pack.
void RemoveOldLevels(const fs::path& folder, int kept) {
  // The whole name must match, so other files in the folder stay. With 20 kept, level_020.json
  // stays and level_021.json goes.
  static const std::regex levelFile("level_([0-9]+)\\.json");
  std::smatch number;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && std::regex_match(name, number, levelFile) && std::stol(number[1]) > kept)
      fs::remove(entry.path());
  }
}

// The kept levels' boards, and the median grade of their last twenty: the new levels start there.
void TakeKeptLevels(const fs::path& folder, int kept, const Generator::ShapeCatalogue& catalogue,
                    Generator::PackOptions& options) {
  // The kept levels are the first ones in file-name order, the order in which they are played.
  const auto files = LevelFiles(folder);
  if (static_cast<int>(files.size()) < kept)
    throw std::runtime_error(folder.string() + ": --keep " + std::to_string(kept) + " but only " +
                             std::to_string(files.size()) + " level files");
  std::vector<double> lastGrades;
  for (int i = 0; i < kept; ++i) {
    const auto level = ReadLevel(files[i]);
    std::vector<Generator::Cell> cells;
    // An empty tile entry is a place outside the board, so just the filled ones become cells.
    for (int e = 0; e < static_cast<int>(level->TilemapData.size()); ++e)
      if (!level->TilemapData[e].empty()) cells.push_back({level->CellOfEntry(e).x, level->CellOfEntry(e).y});
    options.takenBoards.push_back(std::move(cells));
    // With 50 kept, levels 30 to 49 counted from 0 are graded. With fewer than 20 kept the bound
    // is negative and all of them are.
    if (i >= kept - 20) {
      // The grader's message alone would not say which level it means, so the file is put in
      // front.
      try {
        lastGrades.push_back(Generator::GradeLevel(*level, catalogue).Grade);
      } catch (const std::invalid_argument& error) {
        throw std::runtime_error(files[i].string() + ": " + error.what());
      }
    }
  }
  // The list has at least one grade here, since this is called with one or more levels kept.
  options.gradeFloor = Generator::Median(lastGrades);
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out) {
  const CommandLine line(args, {"count", "seed", "out", "shapes", "keep"});
  Generator::PackOptions options;
  options.count = ParseCount("count", line.Require("count"), 1, 9999);
  options.seed = static_cast<std::uint32_t>(ParseCount("seed", line.Require("seed"), 0, 2147483647));
  const fs::path folder = line.Require("out");
  const auto shapesOption = line.Get("shapes");
  auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(shapesOption ? &*shapesOption : nullptr));

  std::error_code error;
  fs::create_directories(folder, error);
  // The folder is tested as well as the error code, so a path that turns out not to be a folder
  // also stops the command before the long build.
  if (error || !fs::is_directory(folder))
    throw std::runtime_error(folder.string() + ": cannot make the folder (" + error.message() + ")");
  const auto keepOption = line.Get("keep");
  // Keeping at most one less than the count leaves at least one level to build.
  const int kept = keepOption ? ParseCount("keep", *keepOption, 1, options.count - 1) : 0;
  // The count includes the kept levels: a count of 100 with 40 kept builds 60 new ones, with a
  // first index of 40.
  if (kept > 0) {
    TakeKeptLevels(folder, kept, catalogue, options);
    options.firstIndex = kept;
    options.count -= kept;
    options.tiers = Generator::ContinuationPackTiers();
    options.orderByGrade = true;
  }

  ProgressBar bar(std::cerr, "levels", ::isatty(STDERR_FILENO));
  // Holds a reference to the bar, which lives until after the build.
  options.progress = [&](int done, int total) { bar.Update(done, total); };
  Generator::PackStats stats;
  // The catalogue is moved away here, so the kept levels have to be graded before this line.
  const auto pack = Generator::LevelPackBuilder(std::move(catalogue)).Build(options, &stats);
  bar.Finish();

  // Old files go only once the new pack is built, so a build that throws leaves the folder's
  // levels as they were.
  RemoveOldLevels(folder, kept);
  for (const Generator::PackLevel& level : pack) WriteFile(folder / (level.level.Name + ".json"), level.level.ToJson());

  out << "wrote " << pack.size() << " levels to " << folder.string() << " (seed " << options.seed << ")";
  if (kept > 0) out << " after the " << kept << " kept, from grade " << options.gradeFloor;
  out << '\n';
  out << "outlines grown " << stats.outlines << ", cut " << stats.cut << ", too many of one family " << stats.samey
      << ", with more than one tiling " << stats.notUnique << ", alike " << stats.alike << ", too plain or too easy "
      << stats.plain << '\n';
  // Each pass prints one group of neighbouring levels and then jumps past it. After kept levels, a
  // pack of 50 gives the groups 0-19, 20-39 and 40-49; otherwise a group is a run of one tier.
  for (std::size_t i = 0; i < pack.size();) {
    std::size_t last = i;
    // A pack ordered by grade mixes its tiers: its summary goes by twenty levels instead.
    auto sameGroup = [&](std::size_t k) { return kept > 0 ? k / 20 == i / 20 : pack[k].tier == pack[i].tier; };
    while (last + 1 < pack.size() && sameGroup(last + 1)) ++last;
    // The fewest start above any real count and the most at 0, so the first level of the group
    // sets all four.
    int fewestCells = 1 << 30, mostCells = 0, fewestPieces = 1 << 30, mostPieces = 0;
    for (std::size_t k = i; k <= last; ++k) {
      const int pieces = static_cast<int>(pack[k].solution.size());
      fewestCells = std::min(fewestCells, pack[k].cells);
      mostCells = std::max(mostCells, pack[k].cells);
      fewestPieces = std::min(fewestPieces, pieces);
      mostPieces = std::max(mostPieces, pieces);
    }
    // The two grades are those of the group's first and last level, not its lowest and highest.
    out << "  " << pack[i].level.Name << " .. " << pack[last].level.Name << ": " << fewestPieces << '-' << mostPieces
        << " pieces on " << fewestCells << '-' << mostCells << " cells, grade " << pack[i].grade << " to "
        << pack[last].grade << '\n';
    i = last + 1;
  }
  return 0;
}

}  // namespace LevelTool
