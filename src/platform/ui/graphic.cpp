#include "platform/ui/graphic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {
struct Fade {
  float from = 0, to = 0, duration = 0, elapsed = 0;
  bool realtime = false;
};
// The fades under way, a few at a time; graphics live on the main thread only. Never freed, so
// a graphic outliving the program's statics still finds it.
std::vector<std::pair<const Graphic*, Fade>>& Fades() {
  static auto* fades = new std::vector<std::pair<const Graphic*, Fade>>;
  return *fades;
}
Fade* FadeOf(const Graphic* graphic) {
  auto& fades = Fades();
  auto it = std::find_if(fades.begin(), fades.end(), [graphic](const auto& f) { return f.first == graphic; });
  return it == fades.end() ? nullptr : &it->second;
}
}  // namespace

void Graphic::EndFade() {
  std::erase_if(Fades(), [this](const auto& f) { return f.first == this; });
  fading = false;
}

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }

Platform::Rect Graphic::DrawnBox(const RectTransform& rect) const {
  Platform::Rect drawn = rect.DrawnRect();
  if (!placed) return drawn;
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
    if (fading) EndFade();
    return;
  }
  Fade fade{color.a, target, duration, 0, ignoreTimeScale};
  if (Fade* running = fading ? FadeOf(this) : nullptr)
    *running = fade;
  else
    Fades().emplace_back(this, fade);
  fading = true;
  WakeUpdates();
}

void Graphic::Update() {
  // Most graphics never fade: a long list of them costs a frame nothing.
  Fade* fade = fading ? FadeOf(this) : nullptr;
  if (!fade) return SleepUpdates();
  const Time& time = GetEngine().GetTime();
  fade->elapsed += fade->realtime ? time.UnscaledDeltaTime() : time.DeltaTime();
  float t = Math::Clamp01(fade->elapsed / fade->duration);
  color.a = fade->from + (fade->to - fade->from) * t;
  if (t >= 1) EndFade();
}

}  // namespace Platform
