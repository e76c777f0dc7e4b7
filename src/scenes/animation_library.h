#pragma once
#include <memory>

#include "platform/animator.h"
#include "platform/legacy_animation.h"
#include "platform/particle_system.h"

namespace Scenes::Animations {

// The animator controllers of the game's objects: what each parameter visibly does.
// Piece: trigger "Outline" flashes the rim; bool "Loop Outline" makes it pulse.
std::shared_ptr<const Platform::AnimatorController> PieceController();
// Piece shadow: triggers "Grab" (lifted: the shadow falls further) and "Release".
std::shared_ptr<const Platform::AnimatorController> ShadowController();
// Ghost: triggers "Show" (fade and pop in) and "Hide" (fade out).
std::shared_ptr<const Platform::AnimatorController> GhostController();
// Board: trigger "Out" (the board rises and fades away after a win).
std::shared_ptr<const Platform::AnimatorController> BoardController();

// Hint button: bool "Highlight" makes its "Glow" child pulse.
std::shared_ptr<const Platform::AnimatorController> HighlightController();
// Shelf star: bool "Hidden" dims and shrinks it.
std::shared_ptr<const Platform::AnimatorController> ShelfStarController();
// Settings panel: bool "Show" slides it up into view; false slides it back down out of sight.
std::shared_ptr<const Platform::AnimatorController> PanelController();

// The shine that sweeps over a piece.
Platform::AnimationClip ShineClip();
void ConfigureGrabParticles(Platform::ParticleSettings& settings, Platform::Color color);

}  // namespace Scenes::Animations
