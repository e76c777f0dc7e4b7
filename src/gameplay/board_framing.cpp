/*
 * Fits the camera and the tray to the screen: it measures the scene as it stands at zoom 1, hands
 * the numbers to FrameView and applies the zoom and camera height that come back. Awake does this
 * once and also moves and scales the tray. LateUpdate repeats it when the screen size changes,
 * with the tray left as it is. Until a first measurement has succeeded, LateUpdate does nothing.
 */
#include "gameplay/board_framing.h"

#include <algorithm>
#include <cmath>

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tilemap.h"
#include "platform/ui/canvas.h"

namespace Gameplay {
using namespace Platform;

void BoardFraming::Awake() {
  if (!camera || !levelMap) return;
  baseSize = camera->OrthographicSize();
  scene.cameraY = camera->GetTransform().Position().y;
  if (!Measure()) return;
  framing = FrameView(scene, rules);
  Transform* tray = levelMap->RosterGroup();
  if (tray && (framing.trayFactor != 1 || framing.trayLift != 0)) {
    tray->SetPosition(tray->Position() + Vector3(0, framing.trayLift, 0));
    // Scaling the local position along with the scale shrinks the whole layout about the tray's
    // origin: at factor 0.8 a piece at (5, -2) with scale 0.5 goes to (4, -1.6) with scale 0.4.
    for (PentominoShape* piece : levelMap->Shapes()) {
      Transform& t = piece->GetTransform();
      t.SetLocalPosition(t.LocalPosition() * Vector3(framing.trayFactor, framing.trayFactor, 1));
      t.SetLocalScale(t.LocalScale() * Vector3(framing.trayFactor, framing.trayFactor, 1));
    }
  }
  Apply();
}

void BoardFraming::LateUpdate() {
  if (!measured) return;
  const Engine& engine = GetEngine();
  if (engine.ScreenWidth() == screenWidth && engine.ScreenHeight() == screenHeight) return;
  Measure();
  // The tray already carries this factor and lift, so they go in as given and are not applied to
  // it again.
  framing = FrameView(scene, rules, framing.trayFactor, framing.trayLift);
  Apply();
}

// The board, the tray as laid out and the screen, in world units at zoom 1.
bool BoardFraming::Measure() {
  const Engine& engine = GetEngine();
  screenWidth = engine.ScreenWidth();
  screenHeight = engine.ScreenHeight();
  if (screenWidth <= 0 || screenHeight <= 0 || baseSize <= 0) return false;
  float size = camera->OrthographicSize();
  // Undoes the current zoom: with baseSize 5 and the camera at size 4, a half extent of 4 counts
  // as 5.
  scene.viewHalf = camera->ViewHalfExtents() * (baseSize / size);
  scene.freeTopFraction = 1;
  if (interfaceCanvas) {
    Vector2 canvas = interfaceCanvas->referenceResolution;
    float barBottom = interfaceCanvas->CanvasToScreen({canvas.x * 0.5f, canvas.y - interfaceTop}).y;
    scene.freeTopFraction = std::clamp(barBottom / screenHeight, 0.0f, 1.0f);
  }
  // The board and tray are measured once only, because Awake may change the tray right after.
  if (measured) return true;

  Tilemap* map = levelMap->Map;
  if (!map || map->TileCount() == 0) return false;
  BoundsInt cells = map->CellBounds();
  Vector3 low = map->CellCenterWorld(cells.position) - Vector3(0.5f, 0.5f, 0);
  Vector3 high = map->CellCenterWorld(cells.Max() - Vector3Int(1, 1, 1)) + Vector3(0.5f, 0.5f, 0);
  float centreX = camera->GetTransform().Position().x;
  // The farther edge counts: edges at -3 and 4 around a camera at 0 give 4.
  scene.boardHalfWidth = std::max(std::abs(low.x - centreX), std::abs(high.x - centreX));
  scene.boardTop = high.y;
  scene.boardBottom = low.y;

  Transform* tray = levelMap->RosterGroup();
  scene.trayTop = tray ? tray->Position().y : scene.boardBottom;
  scene.trayHalfWidth = scene.trayDepth = 0;
  Vector3 origin = tray ? tray->Position() : Vector3(centreX, scene.trayTop, 0);
  for (PentominoShape* piece : levelMap->Shapes()) {
    Bounds b = piece->ShapeBounds();
    scene.trayHalfWidth = std::max({scene.trayHalfWidth, std::abs(b.min.x - origin.x), std::abs(b.max.x - origin.x)});
    scene.trayDepth = std::max(scene.trayDepth, origin.y - b.min.y);
  }
  measured = true;
  return true;
}

void BoardFraming::Apply() {
  camera->SetOrthographicSize(baseSize / framing.zoom);
  Vector3 eye = camera->GetTransform().Position();
  camera->GetTransform().SetPosition({eye.x, framing.cameraY, eye.z});
}

}  // namespace Gameplay
