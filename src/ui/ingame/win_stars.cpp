/*
 * Plays a timed sequence on the win event: the caption, the stars in vector order, then the
 * shrinking panel.
 */
#include "ui/ingame/win_stars.h"

#include <algorithm>

#include "gameplay/level_map.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/ingame/star.h"

namespace UI::InGame {
using namespace Platform;

void WinStars::OnEnable() { Gameplay::LevelMap::ShowWinStarsEvent.Add(this, &WinStars::OnShowWinStars); }
void WinStars::OnDisable() { Gameplay::LevelMap::ShowWinStarsEvent.Remove(this, &WinStars::OnShowWinStars); }

void WinStars::OnShowWinStars() {
  // A repeated event restarts the show instead of running two at once.
  StopAllSequences();
  StartSequence(StarsSeq());
}

Sequence WinStars::StarsSeq() {
  co_await Wait(StarInterval);
  if (caption) caption->SetActive(true);
  for (Star* star : stars) {
    // Activation triggers Star::OnEnable, which may switch the star off again; the interval passes
    // either way.
    star->GetGameObject().SetActive(true);
    co_await Wait(StarInterval);
  }
  co_await Wait(StarInterval);
  if (stars.empty() || !stars.front()->GetTransform().Parent()) co_return;
  Transform& panel = *stars.front()->GetTransform().Parent();
  while (panel.LocalScale().x > 0.001f) {
    // At 60 frames a second f is 15/60 = 0.25, leaving three quarters of the scale; the cap stops
    // a long frame from making it negative.
    float f = std::min(1.0f, GetEngine().GetTime().DeltaTime() * ShrinkRate);
    panel.SetLocalScale(panel.LocalScale() * (1 - f));
    co_await NextFrame();
  }
  co_await NextFrame();
}

}  // namespace UI::InGame
