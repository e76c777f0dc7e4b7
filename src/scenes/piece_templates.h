#pragma once
#include "generator/shape_catalogue.h"
#include "platform/math.h"

namespace Platform {
class Resources;
}

namespace Scenes {

// Registers "Shapes/<name>" (a piece) and "Ghosts/<name>" (its solution ghost) for every shape.
void RegisterPieceTemplates(Platform::Resources& resources, const Generator::ShapeCatalogue& catalogue);

// Where a shape's cell lands relative to the piece's origin: cell centres at half units.
Platform::Vector2 CellCentreOffset(const Generator::Shape& shape, const Generator::Cell& cell);

}  // namespace Scenes
