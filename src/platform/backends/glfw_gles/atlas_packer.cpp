#include "platform/backends/glfw_gles/atlas_packer.h"

namespace Platform::Backends {

std::optional<Vector2Int> AtlasPacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0 || width > pageSize || height > pageSize) return std::nullopt;
  // The shelf that wastes least height, among those tall enough with room left.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves)
    if (shelf.height >= height && shelf.x + width <= pageSize && (!best || shelf.height < best->height)) best = &shelf;
  // A much taller shelf would waste its height: open a fitting one if there is room.
  if (best && best->height > height * 2 && top + height <= pageSize) best = nullptr;
  if (!best) {
    if (top + height > pageSize) return std::nullopt;
    shelves.push_back({top, height, 0});
    top += height;
    best = &shelves.back();
  }
  Vector2Int at(best->x, best->y);
  best->x += width;
  used += static_cast<long long>(width) * height;
  return at;
}

}  // namespace Platform::Backends
