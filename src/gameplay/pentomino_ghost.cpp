/*
 * Keeps a ghost's graphics off until its hint is shown, then drives the animator by triggers.
 * Hiding fires a trigger and clears the flag, but leaves the graphics enabled.
 */
#include "gameplay/pentomino_ghost.h"

#include "audio/audio_manager.h"
#include "platform/animator.h"
#include "platform/sprite_renderer.h"

namespace Gameplay {

const int PentominoGhost::Show = Platform::Animator::StringToHash("Show");
const int PentominoGhost::Hide = Platform::Animator::StringToHash("Hide");

void PentominoGhost::Start() {
  if (graphics) graphics->SetBehaviourEnabled(false);
}

void PentominoGhost::ShowAsHint() {
  if (graphics) graphics->SetBehaviourEnabled(true);
  if (animator) animator->SetTrigger(Show);
  isShownAsHint = true;
  Audio::AudioManager::PlayOnce(hintSound);
}

void PentominoGhost::HideHint() {
  // Keeps a Hide trigger from being set when no hint is up.
  if (!isShownAsHint) return;
  if (animator) animator->SetTrigger(Hide);
  isShownAsHint = false;
}

}  // namespace Gameplay
