/*
 * Drives the reminder glow with a timer that runs while hints are available and restarts on a
 * placement or a shown hint. The static events reach it between OnEnable and OnDisable, whose
 * lists of handlers must match.
 */
#include "ui/ingame/hint_button.h"

#include "gameplay/pentomino_shape.h"
#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/ui/text.h"

namespace UI::InGame {
using Gameplay::HintManager;

const int HintButton::Highlight = Platform::Animator::StringToHash("Highlight");

void HintButton::OnEnable() {
  HintManager::HintShownEvent.Add(this, &HintButton::OnHintShown);
  HintManager::HintsAdded.Add(this, &HintButton::OnHintsAdded);
  Gameplay::PentominoShape::PlacedEvent.Add(this, &HintButton::ResetTimer);
}

// The events outlive this component, so each handler added in OnEnable has to be removed here.
void HintButton::OnDisable() {
  HintManager::HintShownEvent.Remove(this, &HintButton::OnHintShown);
  HintManager::HintsAdded.Remove(this, &HintButton::OnHintsAdded);
  Gameplay::PentominoShape::PlacedEvent.Remove(this, &HintButton::ResetTimer);
}

void HintButton::Start() { HideCount(); }

void HintButton::HideCount() {
  if (hintCountText) hintCountText->GetGameObject().SetActive(false);
}

void HintButton::OnHintShown() {
  if (particles) particles->Play();
  ResetTimer();
  HideCount();
}

void HintButton::OnHintsAdded(int) { HideCount(); }

void HintButton::ResetTimer() {
  // Clearing the flag matters as much as the timer: Update does nothing while the flag is set.
  highlightTimer = 0;
  if (highlightAnimator) highlightAnimator->SetBool(Highlight, false);
}

void HintButton::Update() {
  // Without hints the timer pauses at its value and is not reset.
  if (HintManager::HintsToBeUsed <= 0) return;
  if (!highlightAnimator || highlightAnimator->GetBool(Highlight)) return;
  // At the default delay of 12 seconds the glow starts on the first update that finds the timer at
  // 12 or more.
  if (highlightTimer < highlightDelay)
    highlightTimer += GetEngine().GetTime().DeltaTime();
  else
    highlightAnimator->SetBool(Highlight, true);
}

std::string HintButton::Describe() const {
  return highlightAnimator && highlightAnimator->GetBool(Highlight) ? "highlighted" : "waiting";
}

}  // namespace UI::InGame
