#pragma once
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace Platform {

class Graphic;

// The root of an interface: a box of referenceResolution canvas units fitted into the window
// (aspect kept, centred). It draws its graphics in hierarchy order and answers the pointer.
class Canvas : public Component, public IDrawable {
 public:
  Vector2 referenceResolution{1080, 1920};
  int sortingOrder = 100;
  // Drawn behind the world (a background) and never hit by the pointer.
  bool behindWorld = false;

  // Screen pixels (bottom-left origin) to canvas units and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;
  // The topmost graphic under a canvas point that takes the pointer, or null.
  GameObject* Raycast(Vector2 canvasPoint) const;

  DrawOrder Order() const override { return {behindWorld ? DrawSpace::Backdrop : DrawSpace::Interface, sortingOrder}; }
  void CollectDraw(std::vector<DrawItem>& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Visit {
    const Graphic* graphic;
    bool clipped;
    Vector4 clip;
  };
  void Walk(const Transform& t, bool clipped, Vector4 clip, std::vector<Visit>& out) const;
  float Scale() const;
  Vector2 Offset() const;
};

// Clips the graphics below it to its own box (scroll views).
class RectMask : public Component {};

}  // namespace Platform
