/*
 * Declares the component for one solution place: references set from outside, plus one private
 * flag that records whether the hint is up. Callers switch the hint through ShowAsHint and
 * HideHint, and read the flag and references through the accessors.
 */
#pragma once
#include <vector>

#include "gameplay/pentomino_cell.h"
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace Platform {
class Animator;
class SpriteRenderer;
}  // namespace Platform

namespace Gameplay {

class PentominoShape;

// The ghost of one solution place: invisible until shown as a hint.
class PentominoGhost : public Platform::Component {
 public:
  // Trigger hashes, computed from the names once at static initialisation.
  static const int Show;
  static const int Hide;

  // Template references.
  Platform::Animator* animator = nullptr;
  Platform::Transform* cellGroup = nullptr;
  Platform::SpriteRenderer* graphics = nullptr;
  PentominoShape* pentominoShape = nullptr;
  std::vector<Platform::Transform*> cells;
  Platform::AudioClipPtr hintSound;

  bool IsShownAsHint() const { return isShownAsHint; }
  void ShowAsHint();
  void HideHint();

  Platform::Transform* CellGroup() const { return cellGroup; }
  PentominoShape* GetPentominoShape() const { return pentominoShape; }
  const std::vector<Platform::Transform*>& Cells() const { return cells; }

  std::string Describe() const override { return isShownAsHint ? "shown" : "hidden"; }

 protected:
  void Start() override;

 private:
  // Set by ShowAsHint whether or not graphics and animator are present; HideHint does nothing
  // while it is false.
  bool isShownAsHint = false;
};

}  // namespace Gameplay
