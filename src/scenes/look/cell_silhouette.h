#pragma once
#include <vector>

#include "generator/polyomino.h"
#include "platform/math.h"
#include "scenes/look/distance.h"

namespace Scenes::Look {

using Platform::Vector2;
using Platform::Vector2Int;

// The outline of a piece's cells as one shape: the union of unit squares with its outer
// corners rounded, measured exactly (no raster), in cell units with cell (x, y) covering
// [x, x + 1] x [y, y + 1].
class CellSilhouette {
 public:
  CellSilhouette(const Generator::Polyomino& cells, float cornerRadius);

  int Width() const { return width; }
  int Height() const { return height; }
  bool Has(int x, int y) const;
  // Signed distance to the outline, negative inside.
  float Distance(Vector2 p) const;
  // The outline's outward normal near p.
  Vector2 Normal(Vector2 p) const;
  // Distance to the nearest edge two cells of the piece share; large where there is none.
  float SeamDistance(Vector2 p) const;

 private:
  // What each cell's distance needs, worked out once: painters ask millions of times.
  struct CellShape {
    bool filled = false;
    bool left = false, right = false, down = false, up = false;
    Distance::CornerRadii radii;
  };
  const CellShape& At(int x, int y) const;  // a blank shape outside the piece
  float CellDistance(int x, int y, Vector2 p, bool extendIntoNeighbours) const;
  float OutsideDistance(Vector2 p) const;

  int width = 0, height = 0;
  float radius = 0;
  std::vector<CellShape> shapes;  // (width + 2) x (height + 2), a blank ring around the piece
  std::vector<Vector2Int> filledCells;
};

}  // namespace Scenes::Look
