#pragma once
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sprite.h"

namespace Platform {

class Engine;

// Backdrop: interface units drawn behind the world (background pictures).
enum class DrawSpace { Backdrop, World, Interface };
enum class DrawKind { Sprite, Tile, Particle, Image, Text };

// One thing to draw, plain data: a textured quad (corners bottom-left, bottom-right, top-right,
// top-left) or a line of text placed by its box. Its sprite is the drawing component's, not its
// own: a list is drawn in the frame it was made for, while the sprites are held (the game's for
// the whole run, in its catalogue), and a list made every frame so takes no share in each.
struct DrawItem {
  DrawItem() = default;
  // Made in place in a list: only the members' own initial values, no clearing of the whole item first.
  explicit DrawItem(DrawKind kind) : kind(kind) {}

  DrawKind kind = DrawKind::Sprite;
  DrawSpace space = DrawSpace::World;
  const Sprite* sprite = nullptr;
  Vector2 corners[4]{};
  Color color;
  int sortingOrder = 0;
  int sequence = 0;  // collection order: ties in sorting order draw in this order
  std::string text;
  float fontSize = 0;
  int alignment = 0;  // text: -1 left, 0 centre, 1 right
  std::string objectName;
  // Interface items inside a mask draw only within this canvas rectangle (min x, min y, max x, max y).
  bool clipped = false;
  Vector4 clip{0};
};

struct DrawList {
  Vector2 cameraCenter{0};
  float cameraHalfHeight = 10;     // the view's half height; its half width follows the window's aspect
  Vector2 canvasSize{1080, 1920};  // the interface's reference resolution
  Color clearColor;
  std::vector<DrawItem> items;  // sorted: backdrop, world, interface, each by sorting order

  int Count(DrawKind kind) const;
  const DrawItem* FindByObject(const std::string& name) const;
};

// Where a drawable's items go in the list: all of them carry this space and sorting order.
struct DrawOrder {
  DrawSpace space = DrawSpace::World;
  int sortingOrder = 0;
};

// Components that put something on screen.
class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual DrawOrder Order() const = 0;
  virtual void CollectDraw(std::vector<DrawItem>& out) const = 0;
};

// Collects the active scenes' drawables into a sorted draw list.
DrawList BuildDrawList(Engine& engine);

// A quad of the given size around a pivot, placed by a transform matrix.
void PlaceQuad(DrawItem& item, const Matrix4& toWorld, Vector2 size, Vector2 pivot);

}  // namespace Platform
