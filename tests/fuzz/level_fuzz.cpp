// A level file: the fast reader takes only what the careful reader takes, and reads the same
// level from it; a level that is read is written back to a text that reads as the same level
// (positions to the four decimals the file keeps) and writes back to the same text again.
#include <cmath>

#include "fuzz_support.h"
#include "gameplay/data/level.h"
#include "gameplay/data/level_fast_reader.h"

using namespace FuzzSupport;
using Gameplay::Data::Level;
using Gameplay::Data::LevelObject;

namespace {
std::string VectorText(const Platform::Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool Near(float a, float b, float tolerance) {
  return a == b || std::fabs(static_cast<double>(a) - static_cast<double>(b)) <=
                       tolerance * (1.0 + std::fabs(static_cast<double>(a)) * 1e-3);
}

std::string Difference(const std::vector<LevelObject>& a, const std::vector<LevelObject>& b, const char* what,
                       float tolerance) {
  if (a.size() != b.size())
    return std::string(what) + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name) return std::string(what) + " " + std::to_string(i) + ": names differ";
    for (int c = 0; c < 3; ++c)
      if (!Near(a[i].position[c], b[i].position[c], tolerance))
        return std::string(what) + " " + std::to_string(i) + ": " + VectorText(a[i].position) + " vs " +
               VectorText(b[i].position);
  }
  return {};
}

// Empty when the two levels are the same (to the tolerance on floats).
std::string Difference(const Level& a, const Level& b, float tolerance) {
  if (!Near(a.ScaleFactor, b.ScaleFactor, tolerance))
    return "ScaleFactor " + std::to_string(a.ScaleFactor) + " vs " + std::to_string(b.ScaleFactor);
  if (a.MapBounds.position != b.MapBounds.position || a.MapBounds.size != b.MapBounds.size) return "MapBounds differ";
  if (a.TilemapData != b.TilemapData) return "TilemapData differ";
  if (std::string d = Difference(a.GhostData, b.GhostData, "GhostData", tolerance); !d.empty()) return d;
  return Difference(a.ShapeData, b.ShapeData, "ShapeData", tolerance);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = Text(data, size);
  std::string error;
  auto careful = Level::ParseCarefully("fuzz", text, "fuzz.json", &error);
  Level fast;
  if (ReadLevelFast(text, fast)) {
    Check(careful != nullptr, "the fast reader takes a file the careful reader refuses: " + error);
    std::string d = Difference(fast, *careful, 0);
    Check(d.empty(), "the fast and the careful reader read different levels: " + d);
  }
  if (!careful) {
    Check(!error.empty(), "a level file was refused without a reason");
    return 0;
  }
  // What the board does with an accepted level.
  for (int i = 0; i < static_cast<int>(careful->TilemapData.size()); ++i) (void)careful->CellOfEntry(i);
  (void)careful->CellCount();

  const std::string written = careful->ToJson();
  auto back = Level::Parse("fuzz", written, "fuzz.json", &error);
  Check(back != nullptr, "a level written back does not read: " + error);
  auto backCarefully = Level::ParseCarefully("fuzz", written, "fuzz.json", &error);
  Check(backCarefully != nullptr, "a level written back is refused by the careful reader: " + error);
  // The file keeps four decimals.
  std::string d = Difference(*careful, *back, 0.5e-4f);
  Check(d.empty(), "a level written back reads otherwise: " + d);
  Check(back->ToJson() == written, "a level written back twice gives another text");
  return 0;
}
