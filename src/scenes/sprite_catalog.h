#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/sprite.h"

namespace Scenes {

// Every procedural sprite of the game by name, made once; the renderer paints them into its
// atlas by name, so the scene data only needs names and sizes.
//
// Interface pictures have their own shape whoever asks for them first: a size in canvas
// units (the look is painted for that size) and, for the stretchable ones, a nine-slice
// border as a fraction of their short side.
class SpriteCatalog {
 public:
  static Platform::SpritePtr Get(const std::string& name, Platform::Vector2 size = {1, 1},
                                 Platform::Vector2 pivot = {0.5f, 0.5f});
  static const std::map<std::string, Platform::SpritePtr>& All();
  // The fixed shape of an interface picture, or nothing for a name without one.
  static std::optional<Platform::Sprite> InterfaceShape(const std::string& name);
};

}  // namespace Scenes
