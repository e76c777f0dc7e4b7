#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

// Something an interface canvas draws in its object's box: a tint with alpha, hit by the
// pointer where raycastTarget is set.
class Graphic : public Component {
 public:
  using AskedBases = TypeList<Graphic>;  // canvases ask for every graphic
  bool raycastTarget = true;

 private:
  // A fade under way is kept aside, not in every graphic: a long interface is thousands of
  // graphics that never fade, and each of them is read through when its scene goes. Beside the
  // flag above, so the two fill one gap.
  bool fading = false;

 public:
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Fades the alpha to the target over the duration in scaled (or real) time.
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale = false);
  bool IsFading() const { return fading; }

  RectTransform* Rect() const;
  virtual void Collect(std::vector<DrawItem>& out, int sortingOrder) const = 0;

  // Draws the graphic over a part of its object's box instead of all of it: centred at an
  // offset from the box's centre, at a size, both in the box's own units. Graphics of one object
  // so sit side by side where each would otherwise take an object of its own.
  void PlaceInBox(Vector2 offset, Vector2 size) {
    placement = {offset, size};
    placed = true;
  }
  // Where it is drawn and hit, in canvas units before any turn: the box as drawn, or its part.
  Platform::Rect DrawnBox(const RectTransform& rect) const;

 protected:
  // Off the Update pass until a fade: most graphics never fade.
  Graphic() { SleepUpdates(); }
  ~Graphic() override {
    if (fading) EndFade();
  }
  void Update() override;
  Color color;

 private:
  void EndFade();
  // The flag apart from the part, so a derived graphic's first fields fill the bytes after it.
  struct Placement {
    Vector2 offset{0}, size{0};
  } placement;
  bool placed = false;
};

}  // namespace Platform
