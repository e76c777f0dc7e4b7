#include "platform/ui/graphic.h"

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }

Platform::Rect Graphic::DrawnBox(const RectTransform& rect) const {
  Platform::Rect drawn = rect.DrawnRect();
  if (!placement.set) return drawn;
  // The part scales with the box, as the box does with the transforms above it.
  Vector2 own = rect.CanvasRect().Size();
  Vector2 scale{own.x != 0 ? drawn.Size().x / own.x : 1, own.y != 0 ? drawn.Size().y / own.y : 1};
  Vector2 centre = drawn.Center() + placement.offset * scale;
  Vector2 half = placement.size * scale * 0.5f;
  return {centre - half, centre + half};
}

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
  if (duration <= 0) {
    color.a = target;
    fade.active = false;
    return;
  }
  fade = {true, color.a, target, duration, 0, ignoreTimeScale};
  WakeUpdates();
}

void Graphic::Update() {
  // Most graphics never fade: a long list of them costs a frame nothing.
  if (!fade.active) return SleepUpdates();
  const Time& time = GetEngine().GetTime();
  fade.elapsed += fade.realtime ? time.UnscaledDeltaTime() : time.DeltaTime();
  float t = Math::Clamp01(fade.elapsed / fade.duration);
  color.a = fade.from + (fade.to - fade.from) * t;
  if (t >= 1) fade.active = false;
}

}  // namespace Platform
