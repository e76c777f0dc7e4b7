#pragma once
#include <map>
#include <string>

#include "platform/sprite.h"

namespace Scenes {

// Every procedural sprite of the game by name, made once; the renderer paints them into its
// atlas by name, so the scene data only needs names and sizes.
class SpriteCatalog {
 public:
  static Platform::SpritePtr Get(const std::string& name, Platform::Vector2 size = {1, 1},
                                 Platform::Vector2 pivot = {0.5f, 0.5f});
  static const std::map<std::string, Platform::SpritePtr>& All();
};

}  // namespace Scenes
