#pragma once
#include "platform/component.h"
#include "platform/template.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace UI::Map {

// The plain list of every level, one numbered button each, none locked. Whatever the scene put
// under the grid (sample buttons of the layout) is replaced when the scene starts.
class LevelSelection : public Platform::Component {
 public:
  Platform::Transform* ButtonGrid = nullptr;
  // The button's scene instance (left in place, outside the grid) and the builder of its copies.
  Platform::GameObject* LevelButtonPrefab = nullptr;
  Platform::Template LevelButtonTemplate;

 protected:
  void Start() override;
};

}  // namespace UI::Map
