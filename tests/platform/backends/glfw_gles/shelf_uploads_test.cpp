/*
 * Checks that joining the uploads of one shelf changes how many there are but not what ends up on
 * the pages. Shelf packers place coloured pictures, a CPU copy lays them on one set of pages
 * singly and on another set after JoinShelfUploads, and the two sets must match byte for byte.
 * Packers and pages live across two frames, so damage to earlier pictures would show. A second
 * test covers uploads with nothing to join.
 */
#include "platform/backends/glfw_gles/shelf_uploads.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/backends/glfw_gles/atlas_packer.h"

namespace {
using namespace Platform;
using namespace Platform::Backends;

constexpr int PageSize = 64;

// Copies each upload onto its page as the GPU would.
void Lay(const std::vector<AtlasUpload>& uploads, std::vector<Bitmap>& pages) {
  for (const AtlasUpload& u : uploads)
    for (int y = 0; y < u.image.Height; ++y)
      for (int x = 0; x < u.image.Width; ++x)
        std::copy_n(u.image.At(x, y), 4, pages[static_cast<std::size_t>(u.page)].At(u.x + x, u.y + y));
}

// Pictures of the given sizes placed by shelf packers, one per page, each in a colour of its own.
std::vector<AtlasUpload> Place(std::vector<AtlasPacker>& packers, const std::vector<std::pair<int, Vector2Int>>& sizes,
                               int colour) {
  std::vector<AtlasUpload> uploads;
  for (const auto& [page, size] : sizes) {
    // The packers come in by reference and remember their shelves, so a later frame fills up those
    // already open.
    auto at = packers[static_cast<std::size_t>(page)].Insert(size.x, size.y);
    EXPECT_TRUE(at) << "the fixture's pictures fit their page";
    if (!at) continue;
    Bitmap image(size.x, size.y);
    // The four channels of a pixel differ by 0 to 3 and pictures by 8, so swapped channels or
    // pictures show up. The 13 pictures start at 8 to 104, so the highest value is 107 and no byte
    // wraps.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(colour + i % 4);
    uploads.push_back({page, at->x, at->y, std::move(image)});
    colour += 8;
  }
  return uploads;
}

TEST(ShelfUploads, JoinedUploadsLayTheSamePagesAndLeaveEarlierPicturesOfTheirShelvesAlone) {
  std::vector<AtlasPacker> packers(2, AtlasPacker(PageSize));
  std::vector<Bitmap> separately(2, Bitmap(PageSize, PageSize)), joined(2, Bitmap(PageSize, PageSize));
  // Two frames' pictures: glyph-like sizes of mixed heights on two pages; the second frame's
  // go on the shelves the first opened, beside its pictures.
  const std::vector<std::vector<std::pair<int, Vector2Int>>> frames = {
      {{0, {6, 9}}, {0, {5, 7}}, {0, {7, 9}}, {0, {4, 14}}, {1, {10, 10}}, {0, {3, 5}}, {1, {8, 6}}},
      {{0, {5, 8}}, {0, {6, 13}}, {1, {9, 9}}, {0, {2, 3}}, {0, {6, 6}}, {1, {3, 10}}},
  };
  int colour = 8;
  for (const auto& frame : frames) {
    std::vector<AtlasUpload> uploads = Place(packers, frame, colour);
    // Place counts on its own copy of colour, so the caller must move past the colours just used.
    colour += 8 * static_cast<int>(frame.size());
    // Pictures on one shelf share their y, so page and y together name a shelf.
    std::set<std::pair<int, int>> shelves;
    for (const AtlasUpload& u : uploads) shelves.insert({u.page, u.y});
    Lay(uploads, separately);
    std::vector<AtlasUpload> merged = JoinShelfUploads(uploads);
    EXPECT_EQ(merged.size(), shelves.size()) << "one upload a shelf";
    // A joined upload reaching over an earlier frame's picture would overwrite it here, while the
    // separate pages would keep it.
    Lay(merged, joined);
    for (std::size_t page = 0; page < 2; ++page)
      EXPECT_EQ(joined[page].Pixels, separately[page].Pixels) << "page " << page << " differs";
  }
}

TEST(ShelfUploads, AnUploadAloneOnItsShelfIsKeptAsItIs) {
  Bitmap image(3, 2);
  image.Pixels.assign(image.Pixels.size(), 7);
  // The first two share page and x but not y, the first and third share x and y but not the page:
  // neither pair is one shelf.
  std::vector<AtlasUpload> uploads = {{1, 10, 20, image}, {1, 10, 30, image}, {0, 10, 20, image}};
  std::vector<AtlasUpload> kept = JoinShelfUploads(uploads);
  ASSERT_EQ(kept.size(), 3u);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].page, uploads[i].page);
    EXPECT_EQ(kept[i].x, uploads[i].x);
    EXPECT_EQ(kept[i].y, uploads[i].y);
    EXPECT_EQ(kept[i].image.Pixels, image.Pixels);
  }
}
}  // namespace
