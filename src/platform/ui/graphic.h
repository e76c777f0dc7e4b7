#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace Platform {

class RectTransform;

// Something an interface canvas draws in its object's box: a tint with alpha, hit by the
// pointer where raycastTarget is set.
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Fades the alpha to the target over the duration in scaled (or real) time.
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale = false);
  bool IsFading() const { return fade.active; }

  RectTransform* Rect() const;
  virtual void Collect(std::vector<DrawItem>& out, int sortingOrder) const = 0;

 protected:
  // Off the Update pass until a fade: most graphics never fade.
  Graphic() { SleepUpdates(); }
  void Update() override;
  Color color;

 private:
  struct Fade {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    bool realtime = false;
  } fade;
};

}  // namespace Platform
