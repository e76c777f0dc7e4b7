#include "platform/ui/graphic.h"

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
  if (duration <= 0) {
    color.a = target;
    fade.active = false;
    return;
  }
  fade = {true, color.a, target, duration, 0, ignoreTimeScale};
}

void Graphic::Update() {
  if (!fade.active) return;
  const Time& time = GetEngine().GetTime();
  fade.elapsed += fade.realtime ? time.UnscaledDeltaTime() : time.DeltaTime();
  float t = Math::Clamp01(fade.elapsed / fade.duration);
  color.a = fade.from + (fade.to - fade.from) * t;
  if (t >= 1) fade.active = false;
}

}  // namespace Platform
