// tessel-levels grade: each level's grade as a person solves it, and a table per ten levels.

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "command_line.h"
#include "commands.h"
#include "generator/level_grade.h"
#include "level_files.h"
#include "piece_arguments.h"

namespace LevelTool {

namespace {
// What the table needs from a level, kept after its own line is printed so that the medians can be
// taken at the end.
struct Row {
  std::string name;
  int pieces = 0, cells = 0;
  Generator::PlayerGrade grade;
};

// The star in the format takes the number of decimals from the argument: 2.345 with 1 decimal
// gives "2.3".
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The tile map covers the whole bounding rectangle, so its size would count the holes and notches
// too; empty entries are left out.
int BoardCells(const Gameplay::Data::Level& level) {
  return static_cast<int>(std::count_if(level.TilemapData.begin(), level.TilemapData.end(),
                                        [](const std::string& tile) { return !tile.empty(); }));
}
}  // namespace

int RunGrade(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) throw UsageError("give one folder of level files");
  const auto files = LevelFiles(args[0]);
  // No shapes option exists here, so the null pointer leaves the choice of file to ShapesFile.
  const auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(nullptr));
  std::vector<Row> rows;
  for (const auto& file : files) {
    const auto level = ReadLevel(file);
    Row row{file.stem().string(), static_cast<int>(level->ShapeData.size()), BoardCells(*level), {}};
    try {
      // One level that cannot be graded ends the command, with its file named, and the table is
      // not printed.
      row.grade = Generator::GradeLevel(*level, catalogue);
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(file.string() + ": " + error.what());
    }
    const auto& g = row.grade;
    // The plus sign marks a grade whose Capped flag is set.
    out << row.name << "  pieces " << row.pieces << "  cells " << row.cells << "  grade " << Fixed(g.Grade, 1)
        << (g.Capped ? "+" : "") << "  forced " << g.ForcedMoves << "  guesses " << g.Guesses << "  wrong "
        << g.WrongGuesses << "  deepest " << g.DeepestWrongGuess << '\n';
    // g refers into row, so the row may be moved only after its line is printed.
    rows.push_back(std::move(row));
  }
  out << "\nlevels      pieces  cells  grade (median, lowest, highest)\n";
  // The last group may be short: 23 levels give 001-010, 011-020 and 021-023. It is never empty,
  // which min_element and max_element below rely on.
  for (std::size_t first = 0; first < rows.size(); first += 10) {
    const std::size_t last = std::min(rows.size(), first + 10);
    std::vector<double> pieces, cells, grades;
    for (std::size_t i = first; i < last; ++i) {
      pieces.push_back(rows[i].pieces);
      cells.push_back(rows[i].cells);
      grades.push_back(rows[i].grade.Grade);
    }
    char range[32];
    // The numbers are places in the sorted list, not taken from file names. last is one past the
    // end counted from 0, which equals the last place counted from 1.
    std::snprintf(range, sizeof range, "%03zu-%03zu", first + 1, last);
    out << range << "  " << Fixed(Generator::Median(pieces), 1) << "  " << Fixed(Generator::Median(cells), 1) << "  "
        << Fixed(Generator::Median(grades), 1) << "  " << Fixed(*std::min_element(grades.begin(), grades.end()), 1)
        << "  " << Fixed(*std::max_element(grades.begin(), grades.end()), 1) << '\n';
  }
  return 0;
}

}  // namespace LevelTool
