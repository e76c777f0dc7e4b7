/*
 * Sets the highlight tile at z 0 for each key in MapCells, whatever state the cell has.
 */
#include "gameplay/map_hightlight.h"

#include "gameplay/level_map.h"
#include "platform/tilemap.h"

namespace Gameplay {

void MapHightlight::Start() {
  if (!levelMap || !tilemap) return;
  for (const auto& [cell, state] : levelMap->MapCells) tilemap->SetTile({cell.x, cell.y, 0}, HighlightTile);
}

}  // namespace Gameplay
