/*
 * Gathers atlas uploads by shelf: an outer pass takes each upload not yet claimed, and an inner
 * pass claims the others on its shelf while widening a bounding box around them. Their rows are
 * then copied into one bitmap of that box, while an upload alone on its shelf is moved across
 * without a pixel copy.
 */
#include "platform/backends/glfw_gles/shelf_uploads.h"

#include <algorithm>
#include <cstddef>

namespace Platform::Backends {

std::vector<AtlasUpload> JoinShelfUploads(std::vector<AtlasUpload> uploads) {
  std::vector<AtlasUpload> joined;
  std::vector<bool> taken(uploads.size(), false);
  for (std::size_t i = 0; i < uploads.size(); ++i) {
    if (taken[i]) continue;
    const AtlasUpload& first = uploads[i];
    std::vector<std::size_t> shelf;
    int left = first.x, right = first.x, top = first.y;
    for (std::size_t j = i; j < uploads.size(); ++j) {
      const AtlasUpload& u = uploads[j];
      if (taken[j] || u.page != first.page || u.y != first.y || u.image.Empty()) continue;
      taken[j] = true;
      shelf.push_back(j);
      left = std::min(left, u.x);
      right = std::max(right, u.x + u.image.Width);
      top = std::max(top, u.y + u.image.Height);
    }
    if (shelf.size() <= 1) {
      taken[i] = true;
      joined.push_back(std::move(uploads[i]));
      continue;
    }
    // Columns count from left: pictures at x 10, 8 wide, and x 22, 6 wide, give a bitmap 18 wide
    // with the second starting at column 12.
    AtlasUpload out{first.page, left, first.y, Bitmap(right - left, top - first.y)};
    for (std::size_t j : shelf) {  // in the given order: a later upload covers an earlier one
      const AtlasUpload& u = uploads[j];
      const auto row = static_cast<std::size_t>(u.image.Width) * 4;
      for (int y = 0; y < u.image.Height; ++y) std::copy_n(u.image.At(0, y), row, out.image.At(u.x - left, y));
    }
    joined.push_back(std::move(out));
  }
  return joined;
}

}  // namespace Platform::Backends
