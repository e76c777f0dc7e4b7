/*
 * After each frame's updates, looks for the piece being dragged and draws the cells it would take,
 * or clears the layer when there are none.
 */
#include "gameplay/landing_preview.h"

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/sprite_renderer.h"
#include "platform/tilemap.h"

namespace Gameplay {
using namespace Platform;

void LandingPreview::LateUpdate() {
  if (!levelMap || !tilemap) return;
  std::vector<Vector2Int> cells;
  Color color;
  for (PentominoShape* piece : levelMap->Shapes()) {
    if (!piece->IsDragged() || !piece->Enabled() || levelMap->IsWon()) continue;
    if (piece->FitsAtTarget(&cells) && piece->graphics) color = piece->graphics->GetColor();
    break;
  }
  Show(cells, color);
}

void LandingPreview::Show(const std::vector<Vector2Int>& cells, Color color) {
  color.a *= Opacity;
  // Skips the redraw when nothing changed. The colour is compared only when there are cells, as an
  // empty layer shows none.
  if (cells == shown && (cells.empty() || tilemap->GetColor() == color)) return;
  tilemap->ClearAllTiles();
  for (const Vector2Int& c : cells) tilemap->SetTile({c.x, c.y, 0}, tile);
  tilemap->SetColor(color);
  shown = cells;
}

std::string LandingPreview::Describe() const {
  return shown.empty() ? "none" : "cells=" + std::to_string(shown.size());
}

}  // namespace Gameplay
