/*
 * Turns gestures into pointer events on the headless runner, stepping frames between them so the
 * game can react on the way. Drag, Flick and Tap lift whatever they press before returning, which
 * leaves the pointer up between gestures. Wobble and chance draw from the shared generator, so
 * adding or reordering a draw changes what a seed plays.
 */
#include "app/driver/soak_hand.h"

#include "app/driver/autoplayer.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace App {
using namespace Platform;

bool SoakHand::CanReach(const GameObject& object) const {
  if (!object.ActiveInHierarchy()) return false;
  auto point = ScreenCentre(object);
  if (!point) return false;
  Engine& engine = runner.GetEngine();
  if (point->x < 0 || point->y < 0 || point->x >= engine.ScreenWidth() || point->y >= engine.ScreenHeight())
    return false;
  // The hit may be a child, such as a label on a button, so its parents are searched for the
  // object too.
  for (const GameObject* hit = engine.Pointer().HitTest(*point); hit;
       hit = hit->GetTransform().Parent() ? &hit->GetTransform().Parent()->GetGameObject() : nullptr)
    if (hit == &object) return true;
  return false;
}

Vector2 SoakHand::AnyPoint() {
  Engine& engine = runner.GetEngine();
  float margin = 40;
  return {Between(-margin, engine.ScreenWidth() + margin), Between(-margin, engine.ScreenHeight() + margin)};
}

void SoakHand::Drag(Vector2 from, Vector2 to, int moveFrames, int holdFrames) {
  runner.PointerDown(from);
  Step();
  // At least one move, which lands exactly on the target because the last carries no wobble.
  moveFrames = std::max(1, moveFrames);
  for (int i = 1; i <= moveFrames; ++i) {
    // A hand wobbles on its way.
    Vector2 wobble = i < moveFrames ? Vector2(Between(-6.0f, 6.0f), Between(-6.0f, 6.0f)) : Vector2(0);
    runner.PointerMove(from + (to - from) * (static_cast<float>(i) / moveFrames) + wobble);
    Step();
  }
  for (int i = 0; i < holdFrames; ++i) {
    runner.PointerMove(to);
    Step();
  }
  runner.PointerUp(to);
  Step();
}

void SoakHand::Flick(Vector2 from, Vector2 to) {
  runner.PointerDown(from);
  Step();
  if (Chance(0.5)) {
    runner.PointerMove(from + (to - from) * 0.5f);
    Step();
  }
  runner.PointerMove(to);
  // No frame is stepped after the last move, so the release follows it at once.
  runner.PointerUp(to);
  Step();
}

bool SoakHand::Tap(const GameObject& object) {
  auto point = ScreenCentre(object);
  if (!point) return false;
  runner.PointerDown(*point);
  Step();
  runner.PointerUp(*point);
  Step();
  return true;
}

}  // namespace App
