#pragma once
#include <vector>

#include "platform/component.h"

namespace UI::InGame {

class Star;

// Brings up the earned stars one by one after a win, then shrinks the star panel away.
class WinStars : public Platform::Component {
 public:
  static constexpr double StarInterval = 0.4;  // a float 0.4 is a hair over and costs a frame per wait
  static constexpr float ShrinkRate = 15.0f;

  std::vector<Star*> stars;
  // Shown with the first star's moment after every win, whatever stars were earned.
  Platform::GameObject* caption = nullptr;

  void OnShowWinStars();
  Platform::Sequence StarsSeq();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::InGame
