#pragma once

#include <span>
#include <string>
#include <vector>

#include "generator/polyomino.h"

namespace Generator {

// A free polyomino: its name, how it is drawn in orientation 0, and the colour all its
// orientations share.
struct ShapeFamily {
  std::string Name;
  std::vector<const char*> Drawing;
  std::string Color;

  Polyomino BaseShape() const { return Polyomino::FromDrawing(Drawing); }
};

// Every free polyomino of 1 to 5 cells, by size and then in catalogue order.
std::span<const ShapeFamily> ShapeFamilies();

}  // namespace Generator
