/*
 * Compares two draw lists field by field and exactly, with no tolerance, so even a tiny move of an
 * item counts as a new picture.
 */
#include "app/window/same_picture.h"

#include <algorithm>

namespace App {
namespace {
using Platform::DrawItem;

// The clip rectangle matters only where clipping is on; two unclipped items may differ in it.
bool SameItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.space == b.space && a.sprite == b.sprite &&
         std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners)) && a.color == b.color &&
         a.sortingOrder == b.sortingOrder && a.sequence == b.sequence && a.text == b.text && a.fontSize == b.fontSize &&
         a.alignment == b.alignment && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}
}  // namespace

// Passing both ends makes lists of different length unequal: 3 items do not match 4.
bool SamePicture(const Platform::DrawList& a, const Platform::DrawList& b) {
  return a.cameraCenter == b.cameraCenter && a.cameraHalfHeight == b.cameraHalfHeight && a.canvasSize == b.canvasSize &&
         a.clearColor == b.clearColor &&
         std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameItem);
}

}  // namespace App
