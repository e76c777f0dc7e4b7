/*
 * Turns the sprite and tint into one draw item, or into none without a box, a sprite or any alpha.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace Platform {

void Image::Collect(std::vector<DrawItem>& out, int sortingOrder) const {
  RectTransform* rect = Rect();
  if (!rect || !sprite || color.a <= 0) return;
  Platform::Rect box = DrawnBox(*rect);
  if (preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
    Vector2 size = box.Size();
    // The smaller ratio fits both axes: a 200 x 100 sprite in a 300 x 300 box gets k = 1.5 and is
    // drawn 300 x 150, centred.
    float k = std::min(size.x / sprite->size.x, size.y / sprite->size.y);
    Vector2 fitted = sprite->size * k;
    Vector2 c = box.Center();
    box = {c - fitted * 0.5f, c + fitted * 0.5f};
  }
  DrawItem& item = out.emplace_back(DrawKind::Image);
  item.space = DrawSpace::Interface;
  item.sprite = sprite.get();
  item.color = color;
  item.sortingOrder = sortingOrder;
  std::array<Vector2, 4> corners = rect->DrawnCorners(box);
  for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
}

std::string Image::Describe() const {
  std::string s = "sprite=" + (sprite ? sprite->name : std::string("none"));
  if (!BehaviourEnabled()) s += " off";
  return s;
}

}  // namespace Platform
