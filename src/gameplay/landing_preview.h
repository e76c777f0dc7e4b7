#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace Platform {
class Tilemap;
}

namespace Gameplay {

class LevelMap;

// While a held piece would fit where it is heading, the board shows the cells it would take,
// in the piece's colour; nothing while it would not fit.
class LandingPreview : public Platform::Component {
 public:
  static constexpr float Opacity = 0.55f;

  // Scene data: the board, a tilemap layer on the board's grid and the tile it draws.
  LevelMap* levelMap = nullptr;
  Platform::Tilemap* tilemap = nullptr;
  Platform::TilePtr tile;

  const std::vector<Platform::Vector2Int>& Shown() const { return shown; }
  std::string Describe() const override;

 protected:
  void LateUpdate() override;

 private:
  void Show(const std::vector<Platform::Vector2Int>& cells, Platform::Color color);

  std::vector<Platform::Vector2Int> shown;
};

}  // namespace Gameplay
