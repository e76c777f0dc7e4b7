/*
 * Hands out shared sprites by name, creating each on its first request and keeping it in one
 * registry for the life of the program. Get looks in the registry first, then asks InterfaceShape
 * for a fixed size and border, and uses the caller's size only when there is none.
 */
#include "scenes/sprite_catalog.h"

namespace Scenes {
namespace {
// A function-local static is built on first use, so the registry exists even if another static
// initialiser asks for a sprite.
std::map<std::string, Platform::SpritePtr>& Registry() {
  static std::map<std::string, Platform::SpritePtr> sprites;
  return sprites;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Platform::Sprite Shape(const std::string& name, Platform::Vector2 size, float nineSliceBorder = 0) {
  Platform::Sprite sprite;
  sprite.name = name;
  sprite.size = size;
  sprite.nineSlice = nineSliceBorder > 0;
  sprite.border = nineSliceBorder;
  return sprite;
}
}  // namespace

std::optional<Platform::Sprite> SpriteCatalog::InterfaceShape(const std::string& name) {
  // The table is filled once, on the first call; the exact names in it win over the prefix rules
  // below.
  static const std::map<std::string, Platform::Sprite> shapes = [] {
    std::map<std::string, Platform::Sprite> m;
    auto add = [&](Platform::Sprite s) { m.emplace(s.name, s); };
    add(Shape("ui/panel", {300, 300}, 0.3f));
    add(Shape("ui/button", {120, 120}, 0.45f));
    add(Shape("ui/button_round", {150, 150}));
    add(Shape("ui/round_button", {150, 150}));
    add(Shape("ui/star", {100, 100}));
    add(Shape("ui/star_empty", {100, 100}));
    add(Shape("ui/toggle_on", {190, 100}));
    add(Shape("ui/toggle_off", {190, 100}));
    add(Shape("ui/glow", {190, 190}));
    add(Shape("ui/circle", {100, 100}));
    add(Shape("ui/fade", {16, 16}));
    for (const char* kind : {"open", "locked", "next", "next_pressed"})
      add(Shape(std::string("map/button_") + kind, {200, 200}));
    return m;
  }();
  auto it = shapes.find(name);
  if (it != shapes.end()) return it->second;
  if (StartsWith(name, "ui/icon_")) return Shape(name, {100, 100});
  // The backgrounds fill the reference canvas.
  if (StartsWith(name, "bg/")) return Shape(name, {1080, 1920});
  return std::nullopt;
}

Platform::SpritePtr SpriteCatalog::Get(const std::string& name, Platform::Vector2 size, Platform::Vector2 pivot) {
  auto& sprites = Registry();
  auto it = sprites.find(name);
  // A known name returns the existing sprite, and the size and pivot of this call are ignored.
  if (it != sprites.end()) return it->second;
  auto sprite = std::make_shared<Platform::Sprite>();
  if (auto shape = InterfaceShape(name)) {
    *sprite = *shape;
  } else {
    sprite->name = name;
    sprite->size = size;
  }
  // The pivot comes from the first caller even for interface pictures, whose size does not.
  sprite->pivot = pivot;
  sprites[name] = sprite;
  return sprite;
}

const std::map<std::string, Platform::SpritePtr>& SpriteCatalog::All() { return Registry(); }

}  // namespace Scenes
