#pragma once
#include "platform/component.h"

namespace Platform {
class Animator;
class ParticleSystem;
class Text;
}  // namespace Platform

namespace UI::InGame {

// The hint button's feedback: a burst when a hint shows, and a reminder glow after a while
// without a placement or a hint, while hints are left to show.
class HintButton : public Platform::Component {
 public:
  static const int Highlight;

  Platform::ParticleSystem* particles = nullptr;
  Platform::Animator* highlightAnimator = nullptr;
  float highlightDelay = 12.0f;
  Platform::Text* hintCountText = nullptr;

  void ResetTimer();
  float HighlightTimer() const { return highlightTimer; }
  std::string Describe() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnHintShown();
  void OnHintsAdded(int amount);
  void HideCount();
  float highlightTimer = 0;
};

}  // namespace UI::InGame
