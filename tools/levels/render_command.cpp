// tessel-levels render: a picture of one level for authors.

#include <fstream>
#include <ostream>
#include <sstream>

#include "command_line.h"
#include "commands.h"
#include "gameplay/data/level.h"
#include "level_picture.h"
#include "piece_arguments.h"

namespace LevelTool {

int RunRender(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
    throw UsageError("give a level file and the picture file to write");
  const std::string& levelFile = args[0];
  const std::string& pictureFile = args[1];
  std::ifstream stream(levelFile, std::ios::binary);
  if (!stream) throw std::runtime_error(levelFile + ": cannot read the file");
  std::ostringstream text;
  text << stream.rdbuf();
  std::string error;
  const auto level = Gameplay::Data::Level::Parse("level", text.str(), levelFile, &error);
  if (!level) throw std::runtime_error(error);
  const auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(nullptr));
  LevelPicture picture(*level, catalogue);
  picture.WritePng(pictureFile);
  out << "wrote " << pictureFile << " (" << picture.Width() << " x " << picture.Height() << ")\n";
  return 0;
}

}  // namespace LevelTool
