#pragma once
#include "platform/image.h"
#include "scenes/look/cell_silhouette.h"

// The layers of a piece and its ghost, painted in white and grey so the scene tints them.
namespace Scenes::Look::PiecePainter {

// How far the outline reaches past the cells, in cell units.
inline constexpr float OutlineGrowth = 0.08f;

Platform::Image Body(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Image Outline(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Image Shadow(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Image Flare(const CellSilhouette& cells, float pixelsPerUnit);
Platform::Image Ghost(const CellSilhouette& cells, float pixelsPerUnit);

}  // namespace Scenes::Look::PiecePainter
