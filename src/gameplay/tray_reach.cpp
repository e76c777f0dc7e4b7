/*
 * Gives the pointer a fallback that turns a near miss into a tray piece. It measures from the
 * press to each cell square of the active pieces that are neither on the board nor held, and picks
 * the closest within reach. The callback captures this component, so it is removed on disable.
 */
#include "gameplay/tray_reach.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace Gameplay {
using namespace Platform;

void TrayReach::OnEnable() {
  GetEngine().Pointer().AddNearMissRaycaster(this, [this](Vector2 screen) { return PieceNear(screen); });
}

void TrayReach::OnDisable() { GetEngine().Pointer().RemoveNearMissRaycaster(this); }

float TrayReach::ReachPixels(float cellPixels) const {
  // A 40 pixel cell gives 20, but at 6 pixels per millimetre the fingertip gives 42 and wins.
  return std::max(cellPixels * 0.5f, FingertipMillimetres * GetEngine().PixelsPerMillimetre());
}

GameObject* TrayReach::PieceNear(Vector2 screen) const {
  Camera* camera = Camera::Main(GetEngine());
  if (!levelMap || !camera) return nullptr;
  Vector2 world = Vector2(camera->ScreenToWorldPoint(Vector3(screen, 0)));
  float pixelsPerUnit = camera->WorldToScreenPoint(Vector3(1, 0, 0)).x - camera->WorldToScreenPoint(Vector3(0)).x;
  GameObject* nearest = nullptr;
  float nearestPixels = std::numeric_limits<float>::max();
  for (PentominoShape* piece : levelMap->Shapes()) {
    if (!piece->GetGameObject().ActiveInHierarchy() || piece->IsOnBoard() || piece->IsDragged()) continue;
    // A cell is one unit at full size: the tray scale gives its drawn width.
    float cell = piece->GetTransform().LossyScale().x;
    float half = cell * 0.5f;
    for (Transform* marker : piece->Cells()) {
      // Distance to the edge of the cell square, zero inside: with half 0.25, a press 0.4 right
      // and 0.1 up of the centre gives (0.15, 0).
      Vector2 outside = glm::max(glm::abs(world - Vector2(marker->Position())) - Vector2(half), Vector2(0));
      float pixels = glm::length(outside) * pixelsPerUnit;
      if (pixels <= ReachPixels(cell * pixelsPerUnit) && pixels < nearestPixels) {
        nearest = &piece->GetGameObject();
        nearestPixels = pixels;
      }
    }
  }
  return nearest;
}

}  // namespace Gameplay
