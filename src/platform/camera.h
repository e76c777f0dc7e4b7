#pragma once
#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

// An orthographic camera looking down -z. Screen points are pixels from the bottom-left corner.
class Camera : public Component {
 public:
  float OrthographicSize() const { return orthographicSize; }  // half the visible height, world units
  void SetOrthographicSize(float size) { orthographicSize = size; }
  bool IsMain() const { return isMain; }
  void SetMain(bool value);
  Color BackgroundColor() const { return background; }
  void SetBackgroundColor(Color c) { background = c; }

  // The view's half size in world units. The 9:16 reference area always fits the window:
  // a wider window shows more at the sides, a narrower one more above and below.
  Vector2 ViewHalfExtents() const;
  static constexpr float ReferenceAspect = 1080.0f / 1920.0f;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float Aspect() const;

  // The main camera of the active scene, or null.
  static Camera* Main(Engine& engine);

 private:
  static Camera* Search(Engine& engine);

  float orthographicSize = 10.0f;
  bool isMain = true;
  Color background = Color::FromHex(0x20252B);
};

}  // namespace Platform
