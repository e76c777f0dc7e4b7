/*
 * Keeps a scene node's components, its active state and the counts and remembered lookups drawn
 * from them in step with each other. Attach records a new component first and calls into it last,
 * so that code run by Awake finds the object complete. SetActive updates the flags of the whole
 * subtree before PropagateActivation tells any component. Moving under a parent in another scene
 * hands the whole subtree to that scene.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "platform/scene.h"

namespace Platform {

GameObject::GameObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)), transform(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const { return scene->GetEngine(); }

// Updates the entry for a known key, so a key holds one slot at most. New keys take the slots in
// turn: with four slots, the fifth key overwrites the first. A null component records that the
// type was not found.
void GameObject::RememberLookup(const void* key, Component* component, void* typed) const {
  for (auto& lookup : lookups)
    if (lookup.key == key) {
      lookup.component = component;
      lookup.typed = typed;
      return;
    }
  lookups[nextLookup] = {key, component, typed};
  nextLookup = static_cast<std::uint8_t>((nextLookup + 1) % LookupSlots);
}

void GameObject::RefreshHierarchyActive() {
  const Transform* parent = transform.Parent();
  bool value = activeSelf && (!parent || parent->GetGameObject().hierarchyActive);
  if (value == hierarchyActive) return;  // the children already agree with an unchanged parent
  // Must be set before the children are visited, since each child works out its own value from
  // this one.
  hierarchyActive = value;
  GetEngine().NoteStructureChange();
  if (value) scene->Join(*this);
  for (Transform* child : transform.Children()) child->GetGameObject().RefreshHierarchyActive();
}

bool GameObject::HasWork() const {
  // The counts answer without reading the components, which for a long map's buttons, made a
  // frame before, would come from memory again.
  if (unstarted > 0) return true;
  // With no component that updates, the list below need not be read at all.
  if (stepping == 0) return false;
  for (const auto& c : components)
    if (!c->destroyed && c->behaviourEnabled && (c->updates || c->lateUpdates)) return true;
  return false;
}

bool GameObject::Draws() const {
  for (const auto& c : components)
    if (c->As<const IDrawable>()) return true;
  return false;
}

int GameObject::RootIndex() const {
  auto roots = scene->RootObjects();
  auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::OwnSteps steps) {
  // The reference outlives the move into the list, because only the pointer moves and not the
  // component.
  Component& c = *component;
  c.owner = this;
  // The size before the append is the place the component is about to get, so these lines must
  // precede push_back. The fourth component, at place 3, sets bit 3 (value 8); one at place 20
  // shares bit 15.
  if (steps.onDisable) disableSteps |= StepBit(components.size());
  if (steps.onDestroy) destroySteps |= StepBit(components.size());
  // A type that was missing may be this one.
  for (auto& lookup : lookups)
    if (!lookup.component) lookup = {};
  if (components.empty()) components.reserve(ComponentReserve);
  components.push_back(std::move(component));
  if (Transform* parent = transform.Parent()) parent->ChildrenChanged();
  Engine& engine = GetEngine();
  if (c.needsStart && c.behaviourEnabled) ++unstarted;
  if (c.Steps()) ++stepping;
  c.addedAtPass = engine.StartPasses();
  engine.NoteStructureChange();
  scene->Join(*this);
  if (engine.Building() || !ActiveInHierarchy()) return;
  c.awoken = true;
  GuardedCall(&c, "Awake", [&c] { c.Awake(); });
  // Asked afresh, since Awake may have disabled or destroyed the component or switched the object
  // off.
  if (c.behaviourEnabled && !c.destroyed && ActiveInHierarchy()) {
    // This flag is what later earns the component its OnDisable. Set before the call, it holds
    // even if OnEnable throws.
    c.enabledCalled = true;
    GuardedCall(&c, "OnEnable", [&c] { c.OnEnable(); });
  }
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  bool wasActive = ActiveInHierarchy();
  activeSelf = value;
  if (Transform* parent = transform.Parent()) parent->ChildrenChanged();
  RefreshHierarchyActive();
  bool nowActive = ActiveInHierarchy();
  // Under an inactive parent only the object's own flag changes, so nobody is told.
  if (wasActive != nowActive && !GetEngine().Building()) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (nowActive) {
    GetEngine().Awaken(*this);
    return;
  }
  // An object's components are disabled before its children's, the order enabling uses.
  for (auto& c : components) {
    if (c->enabledCalled && !c->destroyed) {
      // Cleared before the call, so a nested switch-off from inside OnDisable does not send it
      // twice.
      c->enabledCalled = false;
      GuardedCall(c.get(), "OnDisable", [&c] { c->OnDisable(); });
    }
    GetEngine().Sequences().StopAll(*c);
  }
  // A child whose own flag is off was inactive already, so its branch is passed over.
  for (Transform* child : ChildrenSnapshot(transform))
    if (child->GetGameObject().activeSelf) child->GetGameObject().PropagateActivation(false);
}

void GameObject::OnParentChanged() {
  Transform* parent = transform.Parent();
  if (parent && &parent->GetGameObject().GetScene() != scene) {
    // Ownership follows the hierarchy: a subtree lives in its root's scene.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      subtree.push_back(o);
      for (Transform* child : o->transform.Children()) stack.push_back(&child->GetGameObject());
    }
    Scene* target = &parent->GetGameObject().GetScene();
    // The subtree is gathered in full before ownership moves; owned[i] goes with subtree[i], and
    // the scene pointer changes even where owned[i] is empty.
    auto owned = Scene::TakeEach(subtree);
    for (std::size_t i = 0; i < subtree.size(); ++i) {
      subtree[i]->scene = target;
      if (owned[i]) target->Adopt(std::move(owned[i]));
    }
  }
}

}  // namespace Platform
