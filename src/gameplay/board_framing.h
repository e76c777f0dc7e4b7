#pragma once
#include "gameplay/view_framing.h"
#include "platform/component.h"

namespace Platform {
class Camera;
class Canvas;
}  // namespace Platform

namespace Gameplay {

class LevelMap;

// Frames the level for the screen: cells as large as the board allows (7 mm and more on a
// phone of 390 x 844 points), the whole board below the top bar and the tray on screen under it.
// Its creation step must follow the board's; the tray is laid out once, before the pieces take
// their home from it, and a new window size moves only the camera.
class BoardFraming : public Platform::Component {
 public:
  // Scene data.
  Platform::Camera* camera = nullptr;
  LevelMap* levelMap = nullptr;
  Platform::Canvas* interfaceCanvas = nullptr;
  float interfaceTop = 0;  // canvas units the top bar takes from the canvas's top edge
  FramingRules rules;

  const Framing& Current() const { return framing; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  bool Measure();
  void Apply();

  FramingScene scene;
  Framing framing;
  float baseSize = 0;
  int screenWidth = 0, screenHeight = 0;
  bool measured = false;
};

}  // namespace Gameplay
