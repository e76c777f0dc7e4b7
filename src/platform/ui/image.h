#pragma once
#include "platform/sprite.h"
#include "platform/ui/graphic.h"

namespace Platform {

// A sprite stretched over its box (nine-sliced when the sprite says so).
class Image final : public Graphic {
 public:
  Image() = default;
  Image(SpritePtr sprite, Color tint) : sprite(std::move(sprite)) { color = tint; }
  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr value) { sprite = std::move(value); }
  // Keeps the sprite's proportions inside the box instead of stretching it.
  bool preserveAspect = false;

  void Collect(std::vector<DrawItem>& out, int sortingOrder) const override;
  std::string Describe() const override;

 private:
  SpritePtr sprite;
};

}  // namespace Platform
