/*
 * Holds the generated shape catalogue against three things: the plain enumeration of polyominoes,
 * the shapes file on disk, and the loader that reads such a file back. The first tests fix order,
 * names, normal form and colours; the next ones require the file to equal the generator's text and
 * to load into the same shapes. The ShapeFileErrors tests write broken files and check that the
 * loader's error names both the file and the problem.
 */
#include "generator/shape_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using Generator::Polyomino;
using Generator::Shape;
using Generator::ShapeCatalogue;
using Generator::ShapeFileError;

const std::string ShapesFile = std::string(TESSEL_SOURCE_ASSETS) + "/shapes.json";

TEST(ShapeCatalogue, HoldsEveryFixedPolyominoOnceInSizeOrder) {
  const auto catalogue = ShapeCatalogue::Generate();
  // The total is that of the fixed polyominoes of sizes 1 to 5: 1 + 2 + 6 + 19 + 63 = 91.
  ASSERT_EQ(catalogue.Shapes().size(), 91u);
  for (int size = 1; size <= 5; ++size) {
    std::vector<Polyomino> ofSize;
    for (const Shape& shape : catalogue.Shapes())
      if (shape.Size == size) ofSize.push_back(shape.Cells);
    // The catalogue lists shapes by family, while EnumerateFixed gives them sorted, so they are
    // sorted before comparing. Equal lists then rule out both a missing shape and a repeated one.
    std::sort(ofSize.begin(), ofSize.end());
    EXPECT_EQ(ofSize, Polyomino::EnumerateFixed(size)) << "size " << size;
  }
  for (std::size_t i = 1; i < catalogue.Shapes().size(); ++i)
    EXPECT_LE(catalogue.Shapes()[i - 1].Size, catalogue.Shapes()[i].Size);
}

TEST(ShapeCatalogue, NamesCountEachFamilysOrientationsInTheListedFamilyOrder) {
  const auto catalogue = ShapeCatalogue::Generate();
  std::vector<std::string> families;
  std::map<std::string, int> next;
  std::set<std::string> names;
  for (const Shape& shape : catalogue.Shapes()) {
    // A family is noted each time it differs from the one before, so a family split into two runs
    // would appear twice and fail the comparison at the end.
    if (families.empty() || families.back() != shape.Family) families.push_back(shape.Family);
    // The map starts a new family at 0, so the members must be numbered without gaps in catalogue
    // order: D2-0, then D2-1.
    EXPECT_EQ(shape.Name, shape.Family + "-" + std::to_string(next[shape.Family]++));
    // The family's last character is its size as a digit, so "L4" must hold shapes of 4 cells.
    EXPECT_EQ(shape.Family.back() - '0', shape.Size) << shape.Name;
    EXPECT_TRUE(names.insert(shape.Name).second) << shape.Name;
  }
  EXPECT_EQ(families, (std::vector<std::string>{"M1", "D2", "I3", "L3", "I4", "O4", "T4", "S4", "L4", "F5", "I5",
                                                "L5", "N5", "P5", "T5", "U5", "V5", "W5", "X5", "Y5", "Z5"}));
}

TEST(ShapeCatalogue, ShapesAreNormalised) {
  const auto catalogue = ShapeCatalogue::Generate();
  for (const Shape& shape : catalogue.Shapes()) {
    // The start value lies above any coordinate of a shape of at most five cells, so the first
    // cell replaces it.
    int minX = 99, minY = 99;
    for (const auto& c : shape.Cells.Cells()) {
      minX = std::min(minX, c.X);
      minY = std::min(minY, c.Y);
    }
    EXPECT_EQ(minX, 0) << shape.Name;
    EXPECT_EQ(minY, 0) << shape.Name;
  }
}

TEST(ShapeCatalogue, MirrorImagesShareFamilyAndColour) {
  const auto catalogue = ShapeCatalogue::Generate();
  std::map<std::string, std::set<std::string>> coloursOfFamily;
  for (const Shape& shape : catalogue.Shapes()) {
    coloursOfFamily[shape.Family].insert(shape.Color);
    for (int symmetry = 0; symmetry < Generator::SymmetryCount; ++symmetry) {
      // Transformed gives a normalised shape, so an image can be found by comparing cells. Each of
      // the symmetries must land on a shape of the catalogue, and in the same family.
      const Polyomino image = shape.Cells.Transformed(symmetry);
      const auto found = std::find_if(catalogue.Shapes().begin(), catalogue.Shapes().end(),
                                      [&](const Shape& s) { return s.Cells == image; });
      ASSERT_NE(found, catalogue.Shapes().end());
      EXPECT_EQ(found->Family, shape.Family) << shape.Name << " under symmetry " << symmetry;
    }
  }
  // One colour per family; families of one size never share a colour.
  std::map<char, std::set<std::string>> coloursOfSize;
  for (const auto& [family, colours] : coloursOfFamily) {
    EXPECT_EQ(colours.size(), 1u) << family;
    // Families are grouped by their size digit, so "L4" and "T4" meet under '4', and the insert
    // fails if the second brings a colour already there.
    EXPECT_TRUE(coloursOfSize[family.back()].insert(*colours.begin()).second) << family;
  }
}

TEST(ShapeCatalogue, FileOnDiskIsWhatTheGeneratorWrites) {
  // Binary mode keeps line endings as they are on disk, because the comparison is byte for byte.
  std::ifstream in(ShapesFile, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << ShapesFile;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), ShapeCatalogue::Generate().ToText())
      << "regenerate with: tessel-levels shapes --out assets/shapes.json";
}

TEST(ShapeCatalogue, LoadReadsBackWhatItWrote) {
  const auto loaded = ShapeCatalogue::Load(ShapesFile);
  const auto made = ShapeCatalogue::Generate();
  ASSERT_EQ(loaded.Shapes().size(), made.Shapes().size());
  for (std::size_t i = 0; i < made.Shapes().size(); ++i) {
    EXPECT_EQ(loaded.Shapes()[i].Name, made.Shapes()[i].Name);
    EXPECT_EQ(loaded.Shapes()[i].Cells, made.Shapes()[i].Cells);
    EXPECT_EQ(loaded.Shapes()[i].Color, made.Shapes()[i].Color);
  }
  EXPECT_EQ(loaded.IndexOf("L4-2"), made.IndexOf("L4-2"));
  // The plus shape looks the same under every turn and mirror, so its family has a single member.
  // An unknown name is not an error for IndexOf, which answers -1.
  EXPECT_EQ(loaded.FamilyMembers("X5").size(), 1u);
  EXPECT_EQ(loaded.IndexOf("Q9-0"), -1);
}

// Each text is written to a temporary file of its own. The paths are remembered so that TearDown
// can remove the files, which also happens after a failed assertion.
class ShapeFileErrors : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessel_shapes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                       std::to_string(counter++) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned and loaded.
    std::ofstream(path) << text;
    written.push_back(path);
    return path.string();
  }
  void TearDown() override {
    for (const auto& path : written) std::filesystem::remove(path);
  }

  std::vector<std::filesystem::path> written;
  int counter = 0;
};

TEST_F(ShapeFileErrors, NameTheFileAndTheProblem) {
  const std::string good = R"({"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],[1,0]], "color": "#4477AA"})";
  struct Case {
    std::string text;
    std::string problem;
  };
  // Each text is paired with a fragment its error must contain. Two numbers probe integer limits:
  // 4294967298 is 2^32 + 2, which cut to 32 bits would be 2 and match the two cells, and
  // 2147483647 is the largest 32-bit int, where adding one would overflow. 1e400 is beyond a
  // double.
  const Case cases[] = {
      {"{\"shapes\": [", "not valid JSON"},
      {"[]", "\"shapes\" array"},
      {"{\"shapes\": []}", "no shapes"},
      {R"({"shapes": [{"family": "D2", "size": 2, "cells": [[0,0],[1,0]], "color": "#4477AA"}]})", "\"name\""},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 3, "cells": [[0,0],[1,0]], "color": "#4477AA"}]})",
       "\"size\" is 3 but there are 2 cells"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[1,0],[2,0]], "color": "#4477AA"}]})",
       "min x 1"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],[2,0]], "color": "#4477AA"}]})",
       "not connected"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],[0,0]], "color": "#4477AA"}]})",
       "listed twice"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],"x"], "color": "#4477AA"}]})",
       "pair of integers"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],[1,0]], "color": "blue"}]})",
       "#RRGGBB"},
      {R"({"shapes": [{"name": "X-0", "family": "D2", "size": 2, "cells": [[0,0],[1,0]], "color": "#4477AA"}]})",
       "start with its family"},
      {"{\"shapes\": [" + good + ", " + good + "]}", "\"D2-0\" is used twice"},
      {"{\"shapes\": [" + good + "], \"scale\": 1e400}", "not valid JSON"},
      {"{\"shapes\": [], \"shapes\": [" + good + "]}", "\"shapes\" twice"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 2, "cells": [[0,0],[2147483647,0]], "color": "#4477AA"}]})",
       "from 0 to 63"},
      {R"({"shapes": [{"name": "D2-0", "family": "D2", "size": 4294967298, "cells": [[0,0],[1,0]], "color": "#4477AA"}]})",
       "\"size\" must be an integer"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.text);
    try {
      ShapeCatalogue::Load(file);
      // Reached only if the load did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ShapeFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
  // The shape most cases are varied from loads when left intact, so the refusals above come from
  // what each case changed.
  EXPECT_NO_THROW(ShapeCatalogue::Load(Write("{\"shapes\": [" + good + "]}")));
}

TEST_F(ShapeFileErrors, MissingFileIsNamed) {
  try {
    ShapeCatalogue::Load("/no/such/dir/shapes.json");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const ShapeFileError& error) {
    // A file that cannot be opened gives the same error type as a malformed one, with the path in
    // front of the reason.
    EXPECT_NE(std::string(error.what()).find("/no/such/dir/shapes.json: cannot open"), std::string::npos);
  }
}

}  // namespace
