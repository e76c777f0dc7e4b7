#pragma once
#include <memory>
#include <string>

#include "platform/math.h"

namespace Platform {

// A picture: a named region of the sprite atlas with its size in world units at scale 1.
struct Sprite {
  std::string name;
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};  // 0..1 within the picture
  Vector4 uv{0, 0, 1, 1};     // atlas rectangle (u0, v0, u1, v1), set when the atlas is built
  bool nineSlice = false;     // keeps its corners when stretched (panels, buttons)
  float border = 0;           // nine-slice border, as a fraction of the picture
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A tile of a tilemap: its picture and tint.
struct Tile {
  std::string name;
  SpritePtr sprite;
  Color color;
};
using TilePtr = std::shared_ptr<const Tile>;

}  // namespace Platform
