#pragma once
#include "platform/component.h"
#include "platform/math.h"

namespace Platform {
class GameObject;
}

namespace Gameplay {

class LevelMap;

// Tray pieces are drawn small, so a press that misses every cell still takes the nearest tray
// piece within reach: half a tray cell, and never less than a fingertip (7 mm on the screen).
class TrayReach : public Platform::Component {
 public:
  static constexpr float FingertipMillimetres = 7.0f;

  LevelMap* levelMap = nullptr;  // scene data

  // The tray piece a press at this screen point takes, or null when none is within reach.
  Platform::GameObject* PieceNear(Platform::Vector2 screen) const;
  // How far from a tray piece's cells, in screen pixels, a press still takes it.
  float ReachPixels(float cellPixels) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Gameplay
