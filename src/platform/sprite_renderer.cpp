/*
 * Describes a sprite renderer in text and adds its one quad to the draw list, or nothing without a
 * sprite or with no alpha.
 */
#include "platform/sprite_renderer.h"

#include "platform/game_object.h"

namespace Platform {

std::string SpriteRenderer::Describe() const {
  std::string s = "sprite=" + (sprite ? sprite->name : std::string("none")) + " order=" + std::to_string(sortingOrder);
  if (!BehaviourEnabled()) s += " off";
  return s;
}

void SpriteRenderer::CollectDraw(std::vector<DrawItem>& out) const {
  if (!sprite || color.a <= 0) return;
  DrawItem& item = out.emplace_back(DrawKind::Sprite);
  item.sprite = sprite.get();
  item.color = color;
  item.sortingOrder = sortingOrder;
  // Only the width decides: a size of (0, 5) still draws at the sprite's own size.
  PlaceQuad(item, GetTransform().LocalToWorldMatrix(), size.x > 0 ? size : sprite->size, sprite->pivot);
}

}  // namespace Platform
