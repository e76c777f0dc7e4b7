// The shapes file read without the JSON tree: the same shapes as the careful reader for a
// well-formed file, and nothing for a file the careful reader must tell about.
#include "generator/shape_file_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "generator/shape_catalogue.h"
#include "platform/json_text.h"

namespace {

using Generator::Cell;
using Generator::ReadShapeFileFast;

// Gives the file's bytes unchanged, or an empty string if the file cannot be opened.
std::string ShippedText() {
  std::ifstream in(std::string(TESSEL_SOURCE_ASSETS) + "/shapes.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShapeFileReader, ReadsTheShippedFileAsTheCarefulReaderDoes) {
  const std::string text = ShippedText();
  std::string problem;
  // Both readers work on this one text, so a difference below comes from the reading and not from
  // the file. The careful way builds a JSON tree first and takes the shapes from it.
  const auto root = Platform::JsonText::Parse(text, problem);
  ASSERT_TRUE(root) << problem;
  const auto careful = Generator::ShapeCatalogue::FromJson(*root, "shapes.json");
  const auto fast = ReadShapeFileFast(text);
  ASSERT_TRUE(fast) << "the shipped file was refused";
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(fast->size(), careful.Shapes().size());
  for (std::size_t i = 0; i < fast->size(); ++i) {
    const Generator::Shape& shape = careful.Shapes()[i];
    SCOPED_TRACE(shape.Name);
    EXPECT_EQ((*fast)[i].Name, shape.Name);
    EXPECT_EQ((*fast)[i].Family, shape.Family);
    EXPECT_EQ((*fast)[i].Color, shape.Color);
    EXPECT_EQ((*fast)[i].Size, shape.Size);
    // The fast reader gives the cells as a plain list, while the catalogue holds a Polyomino.
    // Wrapping the list moves and sorts it, so the order in the file does not count here.
    EXPECT_EQ(Generator::Polyomino((*fast)[i].Cells), shape.Cells);
  }
}

// The keys stand in another order than in the other tests' shapes, yet each value must reach its
// own field.
TEST(ShapeFileReader, GivesTheFieldsInTheFilesOrder) {
  const auto fast = ReadShapeFileFast(
      R"({"shapes": [{"color": "#4477AA", "cells": [[1,0],[0,0]], "size": 2, "family": "D2", "name": "D2-0"}]})");
  ASSERT_TRUE(fast);
  ASSERT_EQ(fast->size(), 1u);
  EXPECT_EQ((*fast)[0].Name, "D2-0");
  EXPECT_EQ((*fast)[0].Family, "D2");
  EXPECT_EQ((*fast)[0].Color, "#4477AA");
  EXPECT_EQ((*fast)[0].Size, 2);
  // The cells stay in the order they were read, with (1,0) first; a Polyomino would have put (0,0)
  // first.
  EXPECT_EQ((*fast)[0].Cells, (std::vector<Cell>{{1, 0}, {0, 0}}));
}

// A refusal is an empty result without a reason, which leaves it to the careful reader to tell
// what is wrong.
TEST(ShapeFileReader, LeavesAnythingUnexpectedToTheCarefulReader) {
  // The two fragments hold valid parts of a shape, so that most cases differ from a readable file
  // in one place only.
  const std::string cells = R"("cells": [[0,0],[1,0]])";
  const std::string rest = R"("name": "D2-0", "family": "D2", "color": "#4477AA")";
  // Limits are tried just outside the range: 64 is one past the largest coordinate, -1 one below
  // the smallest. 4294967298 is 2^32 + 2, so a reader that dropped the high bits would take it for
  // the correct size 2. The last text breaks off inside the array, where the reader must stop at
  // the end of its input.
  const std::string cases[] = {
      "[]",
      R"({"shapes": {}})",
      R"({"shapes": [], "shapes": []})",
      R"({"shapes": [], "scale": 1})",
      R"({"shapes": [1]})",
      R"({"shapes": [{)" + rest + R"(, "size": 2}]})",                                 // no cells
      R"({"shapes": [{)" + rest + ", " + cells + "}]}",                                // no size
      R"({"shapes": [{)" + rest + ", " + cells + R"(, "size": 2, "size": 2}]})",       // size twice
      R"({"shapes": [{)" + rest + ", " + cells + R"(, "size": 2, "mirror": true}]})",  // an unknown key
      R"({"shapes": [{)" + rest + ", " + cells + R"(, "size": 2.0}]})",                // not whole
      R"({"shapes": [{)" + rest + ", " + cells + R"(, "size": "2"}]})",                // not a number
      R"({"shapes": [{)" + rest + ", " + cells + R"(, "size": 4294967298}]})",         // past an int
      R"({"shapes": [{)" + rest + R"(, "cells": [[0,0],[-1,0]], "size": 2}]})",        // below zero
      R"({"shapes": [{)" + rest + R"(, "cells": [[0,0],[64,0]], "size": 2}]})",        // past 63
      R"({"shapes": [{)" + rest + R"(, "cells": [[0,0],[1,0,0]], "size": 2}]})",       // three coordinates
      R"({"shapes": [{)" + rest + R"(, "cells": [[0,0],[1]], "size": 2}]})",           // one
      R"({"shapes": [{)" + rest + R"(, "cells": [[0,0],"x"], "size": 2}]})",
      R"({"shapes": [{"name": 3, "family": "D2", "color": "#4477AA", )" + cells + R"(, "size": 2}]})",
      R"({"shapes": [)",
  };
  // A failed expectation does not end the loop, so one run reports every text that was wrongly
  // taken.
  for (const std::string& text : cases) EXPECT_FALSE(ReadShapeFileFast(text)) << "taken: " << text;
}

}  // namespace
