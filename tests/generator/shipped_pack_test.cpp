// The shipped pack's difficulty curve and board sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "gameplay/data/level.h"
#include "generator/level_grade.h"

namespace {
using namespace Generator;
namespace fs = std::filesystem;

struct Shipped {
  std::string name;
  Gameplay::Data::LevelPtr level;
};

const std::vector<Shipped>& Pack() {
  static const std::vector<Shipped> pack = [] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(TESSEL_SOURCE_ASSETS) / "Levels"))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Shipped> levels;
    for (const fs::path& file : files) {
      std::ifstream stream(file, std::ios::binary);
      std::ostringstream text;
      text << stream.rdbuf();
      std::string error;
      Shipped s{file.stem().string(),
                Gameplay::Data::Level::Parse(file.stem().string(), text.str(), file.string(), &error)};
      if (!s.level) throw std::runtime_error(error);
      levels.push_back(std::move(s));
    }
    return levels;
  }();
  return pack;
}

constexpr int Kept = 200;  // levels 1-200 shipped first and stay as they are

TEST(ShippedPack, HasFourHundredLevels) { EXPECT_GE(Pack().size(), 400u); }

// Grading takes a while, so both rules of the curve share one test.
TEST(ShippedPack, GetsHarderAfterTheFirstPackAndNeverEasierThanItsEnd) {
  ASSERT_GT(Pack().size(), static_cast<std::size_t>(Kept));
  const auto catalogue = ShapeCatalogue::Load(fs::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  std::vector<double> grades(Pack().size(), 0.0);
  // Levels grade on their own, so a few threads share them.
  std::vector<std::thread> threads;
  const std::size_t stride = 4;
  for (std::size_t t = 0; t < stride; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = Kept - 20 + t; i < Pack().size(); i += stride) {
        try {
          grades[i] = GradeLevel(*Pack()[i].level, catalogue).Grade;
        } catch (const std::invalid_argument&) {
          grades[i] = -1;  // no single tiling: below any floor, so reported
        }
      }
    });
  for (std::thread& thread : threads) thread.join();
  auto median = [&](std::size_t first, std::size_t count) {
    return Median(std::vector<double>(grades.begin() + first, grades.begin() + first + count));
  };
  for (std::size_t first = Kept; first + 10 <= Pack().size(); first += 10)
    EXPECT_GT(median(first, 10), median(first - 10, 10))
        << "levels " << first + 1 << "-" << first + 10 << " against the ten before";
  const double floor = median(Kept - 20, 20);
  for (std::size_t i = Kept; i < Pack().size(); ++i)
    EXPECT_GE(grades[i], floor) << Pack()[i].name << " is easier than the median of levels 181-200";
}

// At 390 x 844 points a cell of 7 mm (1 pt = 0.166 mm on a 460 ppi, 3x phone) is 42 pt, so 9
// cells fit across. The board sits 2.6 cells above the middle of the view and must stay above
// the tray, whose top is 2.6 cells below it: 10.4 cells of height. The game's view is 11.25
// cells wide, so the first pack's boards (up to 10 x 10) fit it too.
TEST(ShippedPack, BoardsFitAPhoneHeldUpright) {
  const int phoneColumns = static_cast<int>(390 * 0.166 / 7.0);
  const int rows = static_cast<int>(2 * (2.6 + 2.6));
  const int viewColumns = static_cast<int>(2 * 10 * 1080.0 / 1920.0);
  for (std::size_t i = 0; i < Pack().size(); ++i) {
    const auto& size = Pack()[i].level->MapBounds.size;
    const int columns = i < Kept ? viewColumns : phoneColumns;
    EXPECT_LE(size.x, columns) << Pack()[i].name;
    EXPECT_LE(size.y, rows) << Pack()[i].name;
  }
}

TEST(ShippedPack, NewLevelsHoldAtMostTwoCopiesOfAShape) {
  for (std::size_t i = Kept; i < Pack().size(); ++i) {
    std::map<std::string, int> copies;
    for (const auto& piece : Pack()[i].level->ShapeData)
      EXPECT_LE(++copies[piece.name], 2) << Pack()[i].name << ": " << piece.name;
  }
}

}  // namespace
