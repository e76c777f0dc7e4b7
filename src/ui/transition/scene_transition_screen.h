#pragma once
#include <string>

#include "platform/component.h"
#include "platform/sequence.h"

namespace Platform {
class Image;
}

namespace UI::General {

// Covers scene changes with a full-screen blind: uncovers the scene when it starts, covers the
// screen before loading the next one. Both fades run in scaled time, so a paused game holds them.
class SceneTransitionScreen : public Platform::Component {
 public:
  static constexpr float MinDuration = 0.1f;
  static constexpr float MaxDuration = 1.0f;

  bool fadeIn = true;
  float fadeInDuration = 0.5f;
  bool fadeOut = true;
  float fadeOutDuration = 0.5f;
  Platform::Image* blind = nullptr;

  // Cancels any fade under way (an earlier request included) and heads for this scene.
  void GoToScene(const std::string& sceneName);
  // The scene a fade-out is heading for; empty when none is.
  const std::string& Target() const { return target; }
  std::string Describe() const override;

 protected:
  void Start() override;

 private:
  Platform::Sequence FadeIn();
  Platform::Sequence FadeOut(std::string sceneName);
  void ShowBlind(bool shown);

  std::string target;
};

}  // namespace UI::General
