#include "ui/transition/scene_transition_screen.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/image.h"

namespace UI::General {
using namespace Platform;

namespace {
// Durations are authored on a slider; a value outside it would make the fade flash or drag.
float Clamped(float seconds) {
  return std::clamp(seconds, SceneTransitionScreen::MinDuration, SceneTransitionScreen::MaxDuration);
}
}  // namespace

void SceneTransitionScreen::Start() { StartSequence(FadeIn()); }

void SceneTransitionScreen::ShowBlind(bool shown) {
  if (blind) blind->SetBehaviourEnabled(shown);
}

void SceneTransitionScreen::GoToScene(const std::string& sceneName) {
  // Covering the screen for a scene that will never come would leave the player before a blank blind.
  if (!GetEngine().HasScene(sceneName)) {
    Log::Error("No scene named \"" + sceneName + "\" to go to", &GetGameObject());
    return;
  }
  StopAllSequences();
  StartSequence(FadeOut(sceneName));
}

Sequence SceneTransitionScreen::FadeIn() {
  if (!fadeIn || !blind) {
    ShowBlind(false);
    co_return;
  }
  float duration = Clamped(fadeInDuration);
  ShowBlind(true);
  blind->SetAlpha(1);
  blind->CrossFadeAlpha(0, duration);
  co_await Wait(duration);
  ShowBlind(false);
}

Sequence SceneTransitionScreen::FadeOut(std::string sceneName) {
  target = sceneName;
  if (fadeOut && blind) {
    float duration = Clamped(fadeOutDuration);
    ShowBlind(true);
    blind->SetAlpha(0);
    blind->CrossFadeAlpha(1, duration);
    co_await Wait(duration);
  }
  target.clear();
  GetEngine().LoadScene(sceneName);
}

std::string SceneTransitionScreen::Describe() const {
  if (!target.empty()) return "fading out to \"" + target + "\"";
  if (blind && blind->BehaviourEnabled()) return "fading in";
  return "idle";
}

}  // namespace UI::General
