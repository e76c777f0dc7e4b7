// tessel-levels shapes: writes assets/shapes.json from the generator's catalogue.

#include <fstream>
#include <ostream>
#include <stdexcept>

#include "command_line.h"
#include "commands.h"
#include "generator/shape_catalogue.h"

namespace LevelTool {

int RunShapes(const std::vector<std::string>& args, std::ostream& out) {
  const CommandLine line(args, {"out"});
  const std::string file = line.Require("out");
  // Built by the generator rather than loaded, so the command does not read an existing shapes
  // file.
  const auto catalogue = Generator::ShapeCatalogue::Generate();
  std::ofstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(file + ": cannot open the file for writing");
  stream << catalogue.ToText();
  // Closing flushes the buffered text, so a late write error such as a full disk shows in the
  // check below, before success is reported.
  stream.close();
  if (!stream) throw std::runtime_error(file + ": writing failed");
  out << "wrote " << catalogue.Shapes().size() << " shapes to " << file << '\n';
  return 0;
}

}  // namespace LevelTool
