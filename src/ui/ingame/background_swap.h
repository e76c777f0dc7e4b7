#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"

namespace Platform {
class Image;
}

namespace UI::InGame {

// The game scene's background picture: kept through the run, changed every few levels.
class BackgroundSwap : public Platform::Component {
 public:
  static constexpr int MaxDraws = 5;

  int interval = 5;
  std::vector<Platform::SpritePtr> Backgrounds;

  void Swap();
  // Forgets the picture and level carried between scenes (a new run).
  static void ResetRun();
  static const Platform::SpritePtr& CurrentBackground() { return _currentBackground; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Platform::Image* backgroundImage = nullptr;
  static Platform::SpritePtr _currentBackground;
  static int _lastLevelIndex;
};

}  // namespace UI::InGame
