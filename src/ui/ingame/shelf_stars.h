#pragma once
#include <vector>

#include "platform/component.h"

namespace Platform {
class Animator;
}

namespace UI::InGame {

// The shelf of stars the level can still earn: one hides for each hint used.
class ShelfStars : public Platform::Component {
 public:
  static const int Hidden;
  std::vector<Platform::Animator*> starAnimators;

  void UpdateStars();
  void OnResetLevel();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::InGame
