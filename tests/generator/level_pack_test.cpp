/*
 * Builds small packs with LevelPackBuilder, passes composed levels to CheckLevel, and measures the
 * level files on disk against a curve. The tests read one shared catalogue, and a level's pieces
 * are looked up in it by name to learn their sizes. CatalogueContext answers the checker's lookups
 * from that catalogue, Rules turns the checker's problems into failure text, and Pieces reduces a
 * level to the figures the tiers and the curve are stated in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator/level_checker.h"
#include "generator/level_pack_builder.h"
#include "support/shipped_catalogue.h"

namespace {
using namespace Generator;
using Gameplay::Data::Level;

const ShapeCatalogue& Catalogue() { return TestSupport::ShippedCatalogue(); }

// The context keeps a bare pointer to the catalogue, so the catalogue must outlive every use of
// the context.
LevelCheckContext CatalogueContext() {
  LevelCheckContext context;
  context.catalogue = &Catalogue();
  context.hasTemplate = [](const std::string& path) {
    // The template is known by what follows the first slash, so "any/D2-0" is looked up as "D2-0".
    // Without a slash find gives npos, npos + 1 wraps to 0, and the whole path is looked up.
    const auto slash = path.find('/');
    return Catalogue().IndexOf(path.substr(slash + 1)) >= 0;
  };
  context.hasTile = [](const std::string& name) { return name == "Board"; };
  return context;
}

std::string Rules(const std::vector<LevelCheckProblem>& problems) {
  std::string rules;
  for (const auto& p : problems) rules += p.rule + " (" + p.detail + ") ";
  return rules;
}

// The extremes start outside the catalogue's sizes of 1 to 5, so the first piece replaces both. A
// level without pieces keeps 99 and 0.
struct PieceSummary {
  int count = 0, smallest = 99, largest = 0;
};

PieceSummary Pieces(const Level& level) {
  PieceSummary summary;
  for (const auto& piece : level.ShapeData) {
    // The piece must be in the catalogue, since IndexOf answers -1 for an unknown name and the
    // result is used directly as an index.
    const int size = Catalogue().Shapes()[Catalogue().IndexOf(piece.name)].Size;
    ++summary.count;
    summary.smallest = std::min(summary.smallest, size);
    summary.largest = std::max(summary.largest, size);
  }
  return summary;
}

TEST(LevelPackBuilder, BuildsCheckedLevelsInTierOrderAndTheSameForTheSameSeed) {
  PackOptions options;
  const auto& standard = StandardPackTiers();
  options.tiers = {standard.front(), standard[1], standard.back()};
  options.count = 9;
  options.seed = 11;
  int reported = 0, wanted = 0;
  // Progress must rise by exactly one a call, and the total given at the first call must hold for
  // the rest. A wanted of 0 means that no call has come yet.
  options.progress = [&](int done, int total) {
    EXPECT_EQ(done, reported + 1);
    if (wanted == 0) wanted = total;
    EXPECT_EQ(total, wanted);
    reported = done;
  };
  const LevelPackBuilder builder(Catalogue());
  const auto pack = builder.Build(options);
  ASSERT_EQ(pack.size(), 9u);
  EXPECT_EQ(reported, wanted);
  // Nine levels over three tiers are three each. The first two tiers count one step a level and
  // the last one step a candidate, so 4 candidates a level would make 3 + 3 + 12 = 18 steps.
  EXPECT_EQ(wanted, 3 + 3 + 3 * options.tiers.back().candidatesPerLevel);
  for (std::size_t i = 0; i < pack.size(); ++i) {
    const PackLevel& level = pack[i];
    EXPECT_EQ(level.level.Name, LevelPackBuilder::LevelName(static_cast<int>(i), 9));
    EXPECT_TRUE(CheckLevel(level.level, CatalogueContext()).empty())
        << level.level.Name << ": " << Rules(CheckLevel(level.level, CatalogueContext()));
    const PackTier& tier = options.tiers[level.tier];
    EXPECT_GE(level.cells, tier.minCells);
    EXPECT_LE(level.cells, tier.maxCells);
    const PieceSummary pieces = Pieces(level.level);
    EXPECT_GE(pieces.count, tier.minPieces);
    EXPECT_LE(pieces.count, tier.maxPieces);
    // Tiers may not fall along the pack, but grades are compared only inside a tier: the first
    // level of a tier may grade below the last of the tier before.
    if (i > 0) {
      EXPECT_LE(pack[i - 1].tier, level.tier);
      if (pack[i - 1].tier == level.tier) {
        EXPECT_LE(pack[i - 1].grade, level.grade);
      }
    }
  }
  // The callback expects done to be reported + 1, so the count must go back to 0 before the second
  // build. The total is kept, which makes the second build report the same one.
  reported = 0;
  const auto again = builder.Build(options);
  for (std::size_t i = 0; i < pack.size(); ++i) EXPECT_EQ(again[i].level.ToJson(), pack[i].level.ToJson());
}

TEST(LevelPackBuilder, AContinuationIsNamedAfterTheKeptLevelsOrderedByGradeAndAboveTheFloor) {
  PackOptions options;
  const auto& standard = StandardPackTiers();
  options.tiers = {standard[3], standard[4]};
  options.count = 6;
  options.seed = 5;
  // The index counts from 0, so 200 kept levels put the first new one at level_201. The six names
  // run to level_206, and the total given to LevelName is 200 + 6.
  options.firstIndex = 200;
  options.orderByGrade = true;
  options.gradeFloor = 15;
  const auto pack = LevelPackBuilder(Catalogue()).Build(options);
  ASSERT_EQ(pack.size(), 6u);
  for (std::size_t i = 0; i < pack.size(); ++i) {
    EXPECT_EQ(pack[i].level.Name, LevelPackBuilder::LevelName(200 + static_cast<int>(i), 206));
    EXPECT_GE(pack[i].grade, 15.0) << pack[i].level.Name;
    if (i > 0) {
      EXPECT_LE(pack[i - 1].grade, pack[i].grade) << pack[i].level.Name;
    }
  }
}

// The total sets the number of digits: 1500 has four, so index 41 becomes level_0042. With equal
// widths, sorting the names as text gives the order of the numbers.
TEST(LevelPackBuilder, NamesSortInPlayOrder) {
  EXPECT_EQ(LevelPackBuilder::LevelName(0, 200), "level_001");
  EXPECT_EQ(LevelPackBuilder::LevelName(199, 200), "level_200");
  EXPECT_EQ(LevelPackBuilder::LevelName(41, 1500), "level_0042");
}

TEST(LevelPackBuilder, RejectsAnEmptyPack) {
  PackOptions options;
  options.count = 0;
  EXPECT_THROW(LevelPackBuilder(Catalogue()).Build(options), std::invalid_argument);
}

TEST(LevelChecker, NamesATilemapOfTheWrongLength) {
  Level level = ComposeLevel(Catalogue(), {{Catalogue().IndexOf("D2-0"), {0, 0}}}, "one");
  // One entry more than the composed board has breaks the length rule alone, so exactly one
  // problem is expected.
  level.TilemapData.push_back("");
  const auto problems = CheckLevel(level, CatalogueContext());
  ASSERT_EQ(problems.size(), 1u) << Rules(problems);
  EXPECT_EQ(problems[0].rule, "tilemap-length");
}

TEST(LevelChecker, NamesABoardTooLargeForTheSolver) {
  Level level = ComposeLevel(
      Catalogue(), {{Catalogue().IndexOf("D2-0"), {0, 0}}, {Catalogue().IndexOf("D2-0"), {20, 20}}}, "far apart");
  // The two dominoes cover four cells but span a box 22 wide and 21 high, so it is the extent and
  // not the cell count that breaks the rule.
  const auto problems = CheckLevel(level, CatalogueContext());
  ASSERT_EQ(problems.size(), 1u) << Rules(problems);
  EXPECT_EQ(problems[0].rule, "board-size");
}

// The first 200 shipped levels in play order: small pieces on small boards first, a dozen
// pentominoes at level 200. The levels after them are held to their curve by grade.
TEST(ShippedPack, RisesFromAFewSmallPiecesToADozenPentominoes) {
  const auto folder = std::filesystem::path(TESSEL_SOURCE_ASSETS) / "Levels";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  // A directory is listed in no set order. Sorting the paths puts the numbered names in play
  // order, which the indices below rely on.
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 200u);
  std::vector<std::shared_ptr<Level>> levels;
  for (const auto& file : files) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    std::string error;
    levels.push_back(Level::Parse(file.stem().string(), text.str(), file.string(), &error));
    // A failed parse gives a null pointer and fills the error, so the test must stop here before
    // the level is used.
    ASSERT_TRUE(levels.back()) << error;
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const PieceSummary first = Pieces(*levels[i]);
    EXPECT_GE(first.count, 3) << levels[i]->Name;
    EXPECT_LE(first.count, 4) << levels[i]->Name;
    EXPECT_GE(first.smallest, 2) << levels[i]->Name;
    EXPECT_LE(first.largest, 4) << levels[i]->Name;
    EXPECT_GE(levels[i]->CellCount(), 8) << levels[i]->Name;
    EXPECT_LE(levels[i]->CellCount(), 14) << levels[i]->Name;

    // This walks back from level 200 to level 191. It counts from 199 and not from the end of the
    // list, so levels added later do not move it.
    const Level& late = *levels[199 - i];
    const PieceSummary last = Pieces(late);
    EXPECT_GE(last.count, 10) << late.Name;
    EXPECT_LE(last.count, 12) << late.Name;
    // Five is the largest size in the catalogue, so a smallest piece of 5 means that all are
    // pentominoes, and ten of them already fill the 50 cells asked for below.
    EXPECT_EQ(last.smallest, 5) << late.Name;
    EXPECT_GE(late.CellCount(), 50) << late.Name;
  }
}

}  // namespace
