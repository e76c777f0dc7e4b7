// tessel-levels render: a picture of one level for authors.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "gameplay/data/level.h"
#include "generator/level_grade.h"
#include "level_picture.h"
#include "piece_arguments.h"

namespace LevelTool {

int RunRender(const std::vector<std::string>& args, std::ostream& out) {
  // rfind with position 0 matches only at the start, so this refuses arguments that begin with
  // "--" as well as a wrong count.
  if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
    throw UsageError("give a level file and the picture file to write");
  const std::string& levelFile = args[0];
  const std::string& pictureFile = args[1];
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream stream(levelFile, std::ios::binary);
  if (!stream) throw std::runtime_error(levelFile + ": cannot read the file");
  std::ostringstream text;
  text << stream.rdbuf();
  // Parse reports damage through an empty result and this message, which is turned into an
  // exception here for main to print.
  std::string error;
  const auto level = Gameplay::Data::Level::Parse("level", text.str(), levelFile, &error);
  if (!level) throw std::runtime_error(error);
  const auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(nullptr));
  const std::string name = std::filesystem::path(levelFile).stem().string();
  // Stays "?" in the caption when GradeLevel throws std::invalid_argument; other exceptions still
  // end the command.
  std::string grade = "?";
  try {
    const auto g = Generator::GradeLevel(*level, catalogue);
    char text[32];
    // One decimal, with "+" when the grade is capped: a capped 7.5 becomes "7.5+".
    std::snprintf(text, sizeof text, "%.1f%s", g.Grade, g.Capped ? "+" : "");
    grade = text;
  } catch (const std::invalid_argument&) {
    // Not exactly one tiling: the picture still shows it, without a grade.
  }
  // For levels/012.json with 8 pieces the caption reads "012  8 pieces  grade 7.5+".
  LevelPicture picture(*level, catalogue,
                       name + "  " + std::to_string(level->ShapeData.size()) + " pieces  grade " + grade);
  picture.WritePng(pictureFile);
  out << "wrote " << pictureFile << " (" << picture.Width() << " x " << picture.Height() << ")\n";
  return 0;
}

}  // namespace LevelTool
