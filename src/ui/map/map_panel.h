#pragma once
#include "platform/component.h"
#include "platform/template.h"

namespace Platform {
class GameObject;
class ScrollRect;
}  // namespace Platform

namespace UI::Map {

class MapButton;

// The level map: one button per level under the scroll view's content, built once when the
// scene starts from the level list and the player's progress.
class MapPanel : public Platform::Component {
 public:
  // The button's builder, and the instance of it that the scene holds (gone once the map is built).
  Platform::Template mapButtonTemplate;
  Platform::GameObject* mapButtonPrefab = nullptr;

  Platform::ScrollRect* GetScrollRect() const { return scrollRect; }
  // The button of the next level to play, once the map is built, while it lives; null when every
  // level is won.
  MapButton* CurrentButton() const { return current; }

 protected:
  void Start() override;

 private:
  Platform::ScrollRect* scrollRect = nullptr;
  MapButton* current = nullptr;
};

}  // namespace UI::Map
