#include "scenes/transition_blind.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "scenes/interface_kit.h"
#include "scenes/palette.h"
#include "ui/transition/scene_transition_screen.h"

namespace Scenes {
using namespace Platform;

namespace {
constexpr int BlindSortingOrder = 1000;
}

UI::General::SceneTransitionScreen& BuildTransitionBlind(Scene& scene, float fadeInSeconds, float fadeOutSeconds) {
  GameObject& canvas = Kit::Canvas(scene, "Transition", BlindSortingOrder);
  GameObject& blindObject = Kit::Fill(canvas, "Blind");
  // It takes the pointer while it is up: no press lands on a scene that is coming or going.
  Image& blind = Kit::AddImage(blindObject, "ui/fade", Palette::Background);
  auto& screen = canvas.AddComponent<UI::General::SceneTransitionScreen>();
  screen.blind = &blind;
  screen.fadeIn = fadeInSeconds > 0;
  screen.fadeInDuration = fadeInSeconds;
  screen.fadeOut = fadeOutSeconds > 0;
  screen.fadeOutDuration = fadeOutSeconds;
  blind.SetBehaviourEnabled(screen.fadeIn);
  return screen;
}

}  // namespace Scenes
