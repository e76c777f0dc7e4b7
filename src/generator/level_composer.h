#pragma once
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/shape_catalogue.h"

namespace Generator {

// A piece in its solution place: the catalogue shape and the board cell of its (0, 0) cell.
struct SolutionPlace {
  int shapeIndex = 0;
  Cell anchor;
};

// The tray area in tray-local units: x from -Width/2 to Width/2, y from 0 down to -Height.
struct TrayArea {
  float width = 10.0f;
  float height = 6.2f;
  float margin = 0.35f;
  float largestScale = 0.7f;
  float smallestScale = 0.3f;
};

// Builds a level record from a solution: a ghost on every place, a "Board" tile under every
// cell, and the pieces laid out in rows in the tray at the largest scale that fits.
// Throws std::invalid_argument when the pieces cannot fit the tray at the smallest scale.
Gameplay::Data::Level ComposeLevel(const ShapeCatalogue& catalogue, const std::vector<SolutionPlace>& solution,
                                   const std::string& name, const TrayArea& tray = {});

// The ghost's (and a placed piece's) position in the board grid for a placement.
Platform::Vector3 GhostPosition(const Shape& shape, Cell anchor);

// The cells each piece covers in the tray: piece i's box in tray-local units at the level's scale.
struct TrayBox {
  float left, bottom, right, top;
};
TrayBox PieceTrayBox(const Shape& shape, Platform::Vector3 position, float scale);

}  // namespace Generator
