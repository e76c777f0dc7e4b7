#pragma once
#include <optional>
#include <vector>

#include "platform/math.h"

namespace Platform::Backends {

// Places rectangles on a square page in shelves: each new rectangle goes on the lowest shelf
// it fits best, or opens a shelf above the others.
class AtlasPacker {
 public:
  explicit AtlasPacker(int pageSize) : pageSize(pageSize) {}

  // The bottom-left corner of a free w x h spot, or nothing when the page is too full.
  std::optional<Vector2Int> Insert(int width, int height);
  void Reset() { shelves.clear(), top = 0, used = 0; }
  int PageSize() const { return pageSize; }
  // The share of the page covered by placed rectangles.
  float Occupancy() const { return static_cast<float>(used) / (static_cast<float>(pageSize) * pageSize); }

 private:
  struct Shelf {
    int y, height, x;
  };
  int pageSize;
  std::vector<Shelf> shelves;
  int top = 0;
  long long used = 0;
};

}  // namespace Platform::Backends
