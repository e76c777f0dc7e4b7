/*
 * Keeps the chosen picture in static members, so a newly loaded scene shows the same one until a
 * level index calls for a change.
 */
#include "ui/ingame/background_swap.h"

#include "gameplay/data/level.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/image.h"

namespace UI::InGame {

Platform::SpritePtr BackgroundSwap::_currentBackground;
int BackgroundSwap::_lastLevelIndex = 0;

void BackgroundSwap::ResetRun() {
  _currentBackground = nullptr;
  _lastLevelIndex = 0;
}

void BackgroundSwap::Awake() { backgroundImage = GetGameObject().GetComponent<Platform::Image>(); }

void BackgroundSwap::Start() {
  if (!_currentBackground) {
    Swap();
    return;
  }
  if (backgroundImage) backgroundImage->SetSprite(_currentBackground);
  const auto& selected = Gameplay::Data::Level::SelectedLevel;
  if (!selected) return;
  int index = selected->Index();
  // With an interval of 5, indices such as 5 and 10 bring a new picture; the comparison with the
  // last recorded index stops a replay from swapping again.
  if (interval > 0 && index % interval == 0 && index != _lastLevelIndex) Swap();
  _lastLevelIndex = index;
}

void BackgroundSwap::Swap() {
  if (Backgrounds.empty()) return;
  // Redraws when the pick is the current picture, but gives up after MaxDraws, so a list with one
  // entry cannot loop forever.
  for (int draw = 0; draw < MaxDraws; ++draw) {
    const auto& pick = Backgrounds[Platform::Random::Range(0, static_cast<int>(Backgrounds.size()))];
    if (pick == _currentBackground) continue;
    if (backgroundImage) backgroundImage->SetSprite(pick);
    _currentBackground = pick;
    return;
  }
}

}  // namespace UI::InGame
