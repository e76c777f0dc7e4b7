#pragma once
#include "platform/bitmap.h"
#include "scenes/look/cell_silhouette.h"

// The layers of a piece and its ghost, painted in white and grey so the scene tints them.
namespace Scenes::Look::PiecePainter {

// How far the outline reaches past the cells, in cell units.
inline constexpr float OutlineGrowth = 0.04f;
// How far the face stops short of the cells' outer edges: two placed pieces side by side show
// the dark outline between their faces, so they never read as one piece.
inline constexpr float BodyInset = 0.05f;

Platform::Bitmap Body(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Bitmap Outline(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Bitmap Shadow(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Bitmap Flare(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Bitmap Ghost(const CellSilhouette& cells, float pixelsPerUnit);

}  // namespace Scenes::Look::PiecePainter
