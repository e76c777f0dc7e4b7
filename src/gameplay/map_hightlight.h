#pragma once
#include "platform/component.h"
#include "platform/sprite.h"

namespace Platform {
class Tilemap;
}

namespace Gameplay {

class LevelMap;

// Draws the highlight tile under every playable cell, once, when the level starts.
class MapHightlight : public Platform::Component {
 public:
  Platform::TilePtr HighlightTile;
  LevelMap* levelMap = nullptr;
  Platform::Tilemap* tilemap = nullptr;

 protected:
  void Start() override;
};

}  // namespace Gameplay
