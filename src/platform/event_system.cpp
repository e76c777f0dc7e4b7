/*
 * Drains the pointer queue in order and keeps, for each pointer id, the press under way: its event
 * data and the objects chosen to hear of it. A Down picks these targets by hit test; later Moves
 * and the Up go to the same targets, wherever the pointer has got to. A Move or Up whose id has no
 * stored press is dropped. Targets are plain pointers into the scene, so an object going away has
 * to pass through Forget.
 */
#include "platform/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/camera.h"
#include "platform/composite_collider_2d.h"
#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "platform/sprite_renderer.h"

namespace Platform {

// The nearest object, from the hit one up, with an enabled handler of the kind.
template <typename T>
static GameObject* HandlerObject(GameObject* hit) {
  // A disabled handler does not end the climb, so a parent can take the event instead; a destroyed
  // object on the way does end it, with no target.
  for (GameObject* o = hit; o;
       o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
    if (o->IsDestroyed()) return nullptr;
    for (const auto& c : o->Components())
      if (c->As<T>() && c->IsActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Every enabled handler of the kind on the object, in component order; a handler that disables
// or destroys its object stops the rest from hearing the event.
template <typename T, typename Call>
static void Tell(GameObject* object, const char* step, Call call) {
  if (!object || object->IsDestroyed()) return;
  // Calls run over a snapshot, since a handler may add components and so change the list being
  // walked.
  std::vector<Component*> components;
  for (const auto& c : object->Components()) components.push_back(c.get());
  for (Component* c : components) {
    if (object->IsDestroyed()) return;
    if (auto* handler = c->As<T>(); handler && c->IsActiveAndEnabled()) GuardedCall(c, step, [&] { call(*handler); });
  }
}

// Without sprites the result is -1000000, which ranks the object below those drawn at ordinary
// orders.
static int TopSortingOrder(const GameObject& object) {
  std::vector<SpriteRenderer*> renderers;
  object.GetComponentsInChildren<SpriteRenderer>(renderers);
  int top = -1000000;
  for (auto* r : renderers) top = std::max(top, r->SortingOrder());
  return top;
}

// Searches the active scene alone, not the kept one, and hits nothing when there is no main
// camera.
GameObject* EventSystem::HitCollider(Vector2 screen) const {
  Camera* camera = Camera::Main(engine);
  if (!camera) return nullptr;
  Vector2 world = Vector2(camera->ScreenToWorldPoint(Vector3(screen, 0)));
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (auto* collider : engine.ActiveScene().FindObjectsOfType<CompositeCollider2D>()) {
    if (!collider->IsActiveAndEnabled() || !collider->OverlapPoint(world)) continue;
    int order = TopSortingOrder(collider->GetGameObject());
    // The null check lets the first hit in even at a negative order. With orders 3, 7, 7 the third
    // collider wins.
    if (!best || order >= bestOrder) {  // later objects draw on top at equal order
      best = &collider->GetGameObject();
      bestOrder = order;
    }
  }
  return best;
}

GameObject* EventSystem::HitTest(Vector2 screen) const {
  std::vector<const std::pair<int, Raycaster>*> ordered;
  for (const auto& [owner, entry] : raycasters) ordered.push_back(&entry);
  // Highest first, equals in the map's order. A handful: sorting by insertion costs the web
  // download a tenth of std::stable_sort's code.
  for (std::size_t i = 1; i < ordered.size(); ++i)
    for (std::size_t j = i; j > 0 && ordered[j]->first > ordered[j - 1]->first; --j)
      std::swap(ordered[j], ordered[j - 1]);
  for (const auto* entry : ordered)
    if (GameObject* hit = entry->second(screen)) return hit;
  return HitCollider(screen);
}

void EventSystem::AddNearMissRaycaster(const void* owner, Raycaster raycaster) {
  // Removing first keeps one entry per owner; an owner added again moves to the end of the asking
  // order.
  RemoveNearMissRaycaster(owner);
  nearMissRaycasters.emplace_back(owner, std::move(raycaster));
}

void EventSystem::RemoveNearMissRaycaster(const void* owner) {
  std::erase_if(nearMissRaycasters, [owner](const auto& entry) { return entry.first == owner; });
}

void EventSystem::Deliver() {
  // Input that a handler queues meanwhile is delivered in this same loop.
  while (!queue.empty()) {
    PointerInput input = queue.front();
    queue.pop_front();
    switch (input.action) {
      case PointerAction::Down:
        Down(input);
        break;
      case PointerAction::Move:
        Move(input);
        break;
      case PointerAction::Up:
        Up(input);
        break;
    }
  }
}

void EventSystem::Down(const PointerInput& input) {
  if (pointers.count(input.pointerId)) return;
  if (!multiTouch && !pointers.empty()) return;  // one pointer at a time
  PointerState state;
  state.data.pointerId = input.pointerId;
  state.data.position = state.data.pressPosition = input.position;
  GameObject* hit = HitTest(input.position);
  for (std::size_t i = 0; !hit && i < nearMissRaycasters.size(); ++i)
    hit = nearMissRaycasters[i].second(input.position);
  // Each kind climbs from the hit separately, so a button inside a list can get the press and
  // click while the list gets the drag.
  state.downTarget = HandlerObject<IPointerDownHandler>(hit);
  state.clickTarget = HandlerObject<IPointerClickHandler>(hit);
  state.dragTarget = HandlerObject<IDragHandler>(hit);
  state.data.pressed = state.downTarget ? state.downTarget : state.clickTarget;
  // Stored before any handler runs, so that Forget can clear a target which the first call
  // destroys before the second call reads it.
  auto& stored = pointers[input.pointerId] = state;
  Tell<IPointerDownHandler>(stored.downTarget, "OnPointerDown", [&](auto& h) { h.OnPointerDown(stored.data); });
  Tell<IInitializePotentialDragHandler>(stored.dragTarget, "OnInitializePotentialDrag",
                                        [&](auto& h) { h.OnInitializePotentialDrag(stored.data); });
}

void EventSystem::Move(const PointerInput& input) {
  auto it = pointers.find(input.pointerId);
  if (it == pointers.end()) return;
  PointerState& state = it->second;
  state.data.delta = input.position - state.data.position;
  state.data.position = input.position;
  // Distance is taken from the press, not the last position, so slow moves add up: from (100, 100)
  // to (106, 108) is exactly 10 and begins a drag.
  if (!state.data.dragging && glm::length(input.position - state.data.pressPosition) >= DragThreshold) {
    state.data.dragging = true;
    // This also holds when there is no drag target: the press is released at the threshold all the
    // same. Clearing downTarget keeps Up from sending a second OnPointerUp.
    if (state.downTarget && state.downTarget != state.dragTarget) {
      // An ancestor takes the drag (a list scrolls under a button): the press is let go at once.
      GameObject* released = std::exchange(state.downTarget, nullptr);
      Tell<IPointerUpHandler>(released, "OnPointerUp", [&](auto& h) { h.OnPointerUp(state.data); });
    }
    Tell<IBeginDragHandler>(state.dragTarget, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(state.data); });
  }
  // The move that crosses the threshold sends OnBeginDrag and then OnDrag.
  if (state.data.dragging) Tell<IDragHandler>(state.dragTarget, "OnDrag", [&](auto& h) { h.OnDrag(state.data); });
}

void EventSystem::Up(const PointerInput& input) {
  auto it = pointers.find(input.pointerId);
  if (it == pointers.end()) return;
  PointerState state = it->second;
  // Erased before the handlers run, so AnyPointerDown no longer counts this pointer when they ask.
  pointers.erase(it);
  state.data.delta = input.position - state.data.position;
  state.data.position = input.position;
  Tell<IPointerUpHandler>(state.downTarget, "OnPointerUp", [&](auto& h) { h.OnPointerUp(state.data); });
  // A drag rules out the click, even one that had no target to hear it. Otherwise the release must
  // lead up to the same click handler as the press; landing on a different child of it still
  // counts.
  if (state.data.dragging) {
    Tell<IEndDragHandler>(state.dragTarget, "OnEndDrag", [&](auto& h) { h.OnEndDrag(state.data); });
  } else if (state.clickTarget && HandlerObject<IPointerClickHandler>(HitTest(input.position)) == state.clickTarget) {
    Tell<IPointerClickHandler>(state.clickTarget, "OnPointerClick", [&](auto& h) { h.OnPointerClick(state.data); });
  }
}

// The press itself stays stored with its targets emptied; Tell skips a null target, so the
// pointer's later input passes quietly.
void EventSystem::Forget(const GameObject& object) {
  for (auto& [id, state] : pointers) {
    if (state.downTarget == &object) state.downTarget = nullptr;
    if (state.clickTarget == &object) state.clickTarget = nullptr;
    if (state.dragTarget == &object) state.dragTarget = nullptr;
    if (state.data.pressed == &object) state.data.pressed = nullptr;
  }
}

}  // namespace Platform
