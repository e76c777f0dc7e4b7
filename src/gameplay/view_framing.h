#pragma once
#include "platform/math.h"

namespace Gameplay {

// How the game's camera frames a level, worked out from the board, the tray and the screen.
// World units are board cells.
struct FramingScene {
  Platform::Vector2 viewHalf{5.625f, 10};  // the camera's view half size at zoom 1
  float freeTopFraction = 1;               // the screen below the top bar, as a fraction of its height
  float cameraY = 0;                       // where the camera stands at zoom 1
  float boardHalfWidth = 0, boardTop = 0, boardBottom = 0;
  // The tray as the level lays it out, from its top edge (its origin) down.
  float trayTop = 0, trayHalfWidth = 0, trayDepth = 0;
};

struct FramingRules {
  float maxZoom = 1.25f;
  float minZoom = 0.5f;
  float margin = 0.08f;              // kept clear around the board and the tray
  float trayGap = 0.3f;              // least room between the board and a tray drawn closer to it
  float smallestTrayFactor = 0.75f;  // the tray is never drawn smaller than this
};

struct Framing {
  float zoom = 1;
  float cameraY = 0;
  float trayFactor = 1;  // the tray's layout scaled about its top middle
  float trayLift = 0;    // the tray moved up toward the board
};

// The largest zoom (up to maxZoom) at which the board fits the screen's width and, with the tray
// under it, the height below the top bar; the tray comes up toward the board and then shrinks
// as far as it must. The camera moves as little as it can from where it stands.
Framing FrameView(const FramingScene& scene, const FramingRules& rules);
// The same with the tray as it already is: only the zoom and the camera follow a new screen.
Framing FrameView(const FramingScene& scene, const FramingRules& rules, float trayFactor, float trayLift);

}  // namespace Gameplay
