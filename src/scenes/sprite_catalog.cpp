#include "scenes/sprite_catalog.h"

namespace Scenes {
namespace {
std::map<std::string, Platform::SpritePtr>& Registry() {
  static std::map<std::string, Platform::SpritePtr> sprites;
  return sprites;
}
}  // namespace

Platform::SpritePtr SpriteCatalog::Get(const std::string& name, Platform::Vector2 size, Platform::Vector2 pivot) {
  auto& sprites = Registry();
  auto it = sprites.find(name);
  if (it != sprites.end()) return it->second;
  auto sprite = std::make_shared<Platform::Sprite>();
  sprite->name = name;
  sprite->size = size;
  sprite->pivot = pivot;
  sprites[name] = sprite;
  return sprite;
}

const std::map<std::string, Platform::SpritePtr>& SpriteCatalog::All() { return Registry(); }

}  // namespace Scenes
