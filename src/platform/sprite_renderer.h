#pragma once
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/sprite.h"

namespace Platform {

// Draws a sprite at its object's transform; higher sorting orders draw on top.
class SpriteRenderer : public Component, public IDrawable {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(SpritePtr sprite, int sortingOrder, Color color = {})
      : sprite(std::move(sprite)), color(color), sortingOrder(sortingOrder) {}

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) { sprite = std::move(value); }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  // Drawn size in local units; zero means the sprite's own size.
  Vector2 Size() const { return size; }
  void SetSize(Vector2 value) { size = value; }

  std::string Describe() const override;
  DrawOrder Order() const override { return {DrawSpace::World, sortingOrder}; }
  void CollectDraw(std::vector<DrawItem>& out) const override;

 private:
  SpritePtr sprite;
  Color color;
  int sortingOrder = 0;
  Vector2 size{0};
};

}  // namespace Platform
