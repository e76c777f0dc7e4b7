// tessel-levels outline: grows one board outline with the level map generator and prints it.

#include <algorithm>
#include <ostream>

#include "command_line.h"
#include "commands.h"
#include "generator/level_map_generator.h"
#include "platform/random.h"
#include "platform/tilemap.h"

namespace LevelTool {

namespace {
// An absent option yields fallback without a range check. A given one must lie in low..high, both
// ends included, or a UsageError quotes the text back.
int Option(const CommandLine& line, const std::string& name, int fallback, int low, int high) {
  const auto text = line.Get(name);
  if (!text) return fallback;
  // std::stoi stops at the first character it cannot use: "12x" parses as 12 with used at 2, while
  // the text has 3 characters, so the check below rejects it.
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(*text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text->size() || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not \"" + *text + "\"");
  return value;
}
}  // namespace

int RunOutline(const std::vector<std::string>& args, std::ostream& out) {
  const CommandLine line(args, {"seed", "size", "target", "fill", "poke", "smooth"});
  // Declared before the generator that keeps a pointer to it, so it is destroyed after the
  // generator.
  Platform::Tilemap tilemap;
  Misc::LevelMapGenerator generator;
  generator.tilemap = &tilemap;
  generator.tile = std::make_shared<Platform::Tile>(Platform::Tile{"Board", nullptr, {}});
  const int side = Option(line, "size", 10, 1, 10);
  generator.size = {side, side};
  generator.targetCellCount = Option(line, "target", 30, 10, 100);
  generator.fillPercent = Option(line, "fill", 50, 0, 100);
  generator.pokeChance = Option(line, "poke", 0, 0, 100);
  generator.smoothIterations = Option(line, "smooth", 2, 1, 5);
  const int seed = Option(line, "seed", 0, 0, 2147483647);
  // Must come before FullGen, so that generation starts from a random state fixed by --seed.
  Platform::Random::InitState(static_cast<std::uint32_t>(seed));
  generator.useRandomSeed = true;
  // Pokes get a generator of their own, seeded one higher than the shared state. The cast comes
  // before the addition because 2147483647 + 1 would overflow an int but fits the unsigned type.
  generator.makePokeRandom = [seed] { return Platform::RandomGenerator(static_cast<std::uint32_t>(seed) + 1); };
  generator.FullGen();
  generator.Fill();
  if (tilemap.TileCount() == 0) {
    out << "no outline of about " << generator.targetCellCount << " cells in " << Misc::LevelMapGenerator::MaxAttempts
        << " attempts; try another --fill or --size\n";
    return 1;
  }
  const auto bounds = tilemap.CellBounds();
  // Rows are printed from the highest y down, so up on the board is up in the text. With
  // position.y -3 and size.y 6, y runs from 2 to -3.
  for (int y = bounds.position.y + bounds.size.y - 1; y >= bounds.position.y; --y) {
    for (int x = bounds.position.x; x < bounds.position.x + bounds.size.x; ++x)
      out << (tilemap.HasTile({x, y, 0}) ? '#' : '.');
    out << '\n';
  }
  out << tilemap.TileCount() << " cells, box " << bounds.size.x << " x " << bounds.size.y << " at ("
      << bounds.position.x << ", " << bounds.position.y << "), noise seed " << generator.seed << '\n';
  return 0;
}

}  // namespace LevelTool
