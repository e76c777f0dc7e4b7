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
#include "generator/level_pack_builder.h"
#include "piece_arguments.h"
#include "progress_bar.h"

namespace LevelTool {

namespace {

namespace fs = std::filesystem;

int ParseCount(const std::string& name, const std::string& text, long low, long high) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty() || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not \"" + text + "\"");
  return static_cast<int>(value);
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(file.string() + ": cannot open the file for writing");
  stream << text;
  stream.close();
  if (!stream) throw std::runtime_error(file.string() + ": writing failed");
}

// Old level files would otherwise mix with the new pack.
void RemoveOldLevels(const fs::path& folder) {
  static const std::regex levelFile("level_[0-9]+\\.json");
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), levelFile))
      fs::remove(entry.path());
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out) {
  const CommandLine line(args, {"count", "seed", "out", "shapes"});
  Generator::PackOptions options;
  options.count = ParseCount("count", line.Require("count"), 1, 9999);
  options.seed = static_cast<std::uint32_t>(ParseCount("seed", line.Require("seed"), 0, 2147483647));
  const fs::path folder = line.Require("out");
  const auto shapesOption = line.Get("shapes");
  auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(shapesOption ? &*shapesOption : nullptr));

  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder))
    throw std::runtime_error(folder.string() + ": cannot make the folder (" + error.message() + ")");

  ProgressBar bar(std::cerr, "levels", ::isatty(STDERR_FILENO));
  options.progress = [&](int done, int total) { bar.Update(done, total); };
  Generator::PackStats stats;
  const auto pack = Generator::LevelPackBuilder(std::move(catalogue)).Build(options, &stats);
  bar.Finish();

  RemoveOldLevels(folder);
  for (const Generator::PackLevel& level : pack) WriteFile(folder / (level.level.Name + ".json"), level.level.ToJson());

  out << "wrote " << pack.size() << " levels to " << folder.string() << " (seed " << options.seed << ")\n";
  out << "outlines grown " << stats.outlines << ", cut " << stats.cut << ", too many of one family " << stats.samey
      << ", with more than one tiling " << stats.notUnique << ", alike " << stats.alike << '\n';
  for (std::size_t i = 0; i < pack.size();) {
    std::size_t last = i;
    while (last + 1 < pack.size() && pack[last + 1].tier == pack[i].tier) ++last;
    int fewestCells = 1 << 30, mostCells = 0, fewestPieces = 1 << 30, mostPieces = 0;
    for (std::size_t k = i; k <= last; ++k) {
      const int pieces = static_cast<int>(pack[k].solution.size());
      fewestCells = std::min(fewestCells, pack[k].cells);
      mostCells = std::max(mostCells, pack[k].cells);
      fewestPieces = std::min(fewestPieces, pieces);
      mostPieces = std::max(mostPieces, pieces);
    }
    out << "  " << pack[i].level.Name << " .. " << pack[last].level.Name << ": " << fewestPieces << '-' << mostPieces
        << " pieces on " << fewestCells << '-' << mostCells << " cells, search effort " << pack[i].effort << " to "
        << pack[last].effort << " nodes\n";
    i = last + 1;
  }
  return 0;
}

}  // namespace LevelTool
