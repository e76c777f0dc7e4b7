/*
 * Hides and restores stars through the Hidden flag of their animators, driven by two static events
 * it listens to only while enabled.
 */
#include "ui/ingame/shelf_stars.h"

#include <algorithm>

#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "ui/ingame/reset_button.h"

namespace UI::InGame {

const int ShelfStars::Hidden = Platform::Animator::StringToHash("Hidden");

void ShelfStars::OnEnable() {
  Gameplay::HintManager::HintShownEvent.Add(this, &ShelfStars::UpdateStars);
  ResetButton::ResetLevelEvent.Add(this, &ShelfStars::OnResetLevel);
}

void ShelfStars::OnDisable() {
  Gameplay::HintManager::HintShownEvent.Remove(this, &ShelfStars::UpdateStars);
  ResetButton::ResetLevelEvent.Remove(this, &ShelfStars::OnResetLevel);
}

void ShelfStars::UpdateStars() {
  // Works from the running total, so a repeated event changes nothing: 2 hints and 3 stars hide
  // indexes 0 and 1. The cap keeps surplus hints from running past the vector.
  int count = std::min(Gameplay::HintManager::HintsUsed, static_cast<int>(starAnimators.size()));
  for (int i = 0; i < count; ++i) starAnimators[i]->SetBool(Hidden, true);
}

void ShelfStars::OnResetLevel() {
  for (auto* animator : starAnimators) animator->SetBool(Hidden, false);
}

}  // namespace UI::InGame
