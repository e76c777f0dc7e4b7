#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/polyomino.h"

namespace Generator {

// A shape's fields as shapes.json gives them, before they are checked.
struct ShapeParts {
  std::string Name;
  std::string Family;
  std::string Color;
  int Size = 0;
  std::vector<Cell> Cells;
};

// Reads a well-formed shapes file straight into its shapes' fields, without building the JSON
// tree: the game reads it before its first frame. Empty for anything it does not expect (a key
// missing, repeated or unknown, a wrong type, a coordinate outside 0 to 63); the careful reader
// then says what is wrong. The fields are not checked against each other here.
std::optional<std::vector<ShapeParts>> ReadShapeFileFast(std::string_view text);

}  // namespace Generator
