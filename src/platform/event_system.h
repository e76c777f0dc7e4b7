#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/pointer_handlers.h"

namespace Platform {

class Engine;
class Component;

enum class PointerAction { Down, Move, Up };

struct PointerInput {
  PointerAction action;
  int pointerId;
  Vector2 position;  // screen pixels, bottom-left origin
};

// Turns raw pointer input into down / begin-drag / drag / end-drag / up / click on scene objects.
// Interface graphics are hit first (topmost first), then 2D colliders through the main camera.
class EventSystem {
 public:
  static constexpr float DragThreshold = 10.0f;  // pixels of movement before a drag begins

  explicit EventSystem(Engine& engine) : engine(engine) {}

  // Backends queue input at any time; the engine delivers it at the start of the next frame.
  void Queue(PointerInput input) { queue.push_back(input); }
  void Deliver();

  bool MultiTouchEnabled() const { return multiTouch; }
  void SetMultiTouchEnabled(bool value) { multiTouch = value; }

  // Interface layers register a hit test: the topmost interface object under a screen point.
  // Higher priorities are asked first (a canvas passes its sorting order).
  using Raycaster = std::function<GameObject*(Vector2 screen)>;
  void AddRaycaster(const void* owner, Raycaster raycaster, int priority = 0) {
    raycasters[owner] = {priority, std::move(raycaster)};
  }
  void RemoveRaycaster(const void* owner) { raycasters.erase(owner); }
  // Asked, in the order added, only when a press hits nothing at all: a near miss the game
  // still wants to take (a small piece pressed just beside its cells).
  void AddNearMissRaycaster(const void* owner, Raycaster raycaster);
  void RemoveNearMissRaycaster(const void* owner);

  GameObject* HitTest(Vector2 screen) const;
  // Drops every reference to an object that is going away.
  void Forget(const GameObject& object);
  bool AnyPointerDown() const { return !pointers.empty(); }

 private:
  struct PointerState {
    PointerEventData data;
    GameObject* downTarget = nullptr;
    GameObject* clickTarget = nullptr;
    GameObject* dragTarget = nullptr;
  };
  void Down(const PointerInput& input);
  void Move(const PointerInput& input);
  void Up(const PointerInput& input);
  GameObject* HitCollider(Vector2 screen) const;

  Engine& engine;
  std::deque<PointerInput> queue;
  std::map<int, PointerState> pointers;
  std::map<const void*, std::pair<int, Raycaster>> raycasters;
  std::vector<std::pair<const void*, Raycaster>> nearMissRaycasters;
  bool multiTouch = true;
};

}  // namespace Platform
