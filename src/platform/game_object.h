#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/object_arena.h"
#include "platform/transform.h"

namespace Platform {

class Scene;

// A named node of the scene: an own active flag, a transform and components.
class GameObject : public ArenaAllocated {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Scene& GetScene() const { return *scene; }
  Engine& GetEngine() const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return hierarchyActive && !destroyed; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    constexpr Component::OwnSteps steps = Component::OwnStepsOf<T>();
    component->TakeOwnSteps(steps);
    component->kind = &componentKindOf<T>;
    T& ref = *component;
    Attach(std::move(component), steps);
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    // A destroyed object's components are all gone, whether or not each was told.
    if (destroyed) return nullptr;
    const void* key = KindKey<T>();
    if (const ComponentLookup* known = FindLookup(key); known && (!known->component || !known->component->destroyed))
      return static_cast<T*>(known->typed);
    for (const auto& c : components)
      if (auto* t = c->As<T>(); t && !c->destroyed) {
        RememberLookup(key, c.get(), const_cast<void*>(static_cast<const void*>(t)));
        return t;
      }
    RememberLookup(key, nullptr, nullptr);
    return nullptr;
  }

  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (destroyed || (!includeInactive && !ActiveInHierarchy())) return;
    for (const auto& c : components)
      if (auto* t = c->As<T>(); t && !c->destroyed) out.push_back(t);
    for (Transform* child : transform.Children())
      child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  const ArenaVector<std::unique_ptr<Component>>& Components() const { return components; }
  int RootIndex() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SequenceScheduler;
  friend class Component;

  // GetComponent answers remembered per type: components are only ever appended, and they are
  // destroyed only with their object, so an answer holds until a component is added (a miss) or
  // the found one is destroyed.
  struct ComponentLookup {
    const void* key = nullptr;
    Component* component = nullptr;
    void* typed = nullptr;
  };
  const ComponentLookup* FindLookup(const void* key) const {
    for (const auto& lookup : lookups)
      if (lookup.key == key) return &lookup;
    return nullptr;
  }
  // Held in the object, not beside it: an object is asked for a few types, and a list of its
  // own would be one more carving and cache line for each of thousands of objects. When more
  // are asked, the oldest answer gives way.
  static constexpr std::size_t LookupSlots = 4;
  void RememberLookup(const void* key, Component* component, void* typed) const;

  void Attach(std::unique_ptr<Component> component, Component::OwnSteps steps);
  // Room for the components of most objects from the first: a list that grows leaves its first
  // carving behind as a gap that a left scene's sweep still reads through.
  static constexpr std::size_t ComponentReserve = 8;
  // Which components, by place, have an OnDisable or OnDestroy of their own: a left scene calls
  // those and passes the others by unread. The last bit stands for every place from it on.
  static constexpr std::size_t StepBits = 16;
  static std::uint16_t StepBit(std::size_t place) {
    return static_cast<std::uint16_t>(1u << std::min(place, StepBits - 1));
  }
  void OnParentChanged();
  // Keeps hierarchyActive true of this subtree after its own flag or its parent changed.
  void RefreshHierarchyActive();
  // Lifecycle passes over this object and its descendants.
  void PropagateActivation(bool nowActive);

  // What the passes over a whole scene read comes first, with the transform's links after it,
  // so a pass over many objects touches few cache lines of each. What freeing the object reads
  // (its lists and its name) ends with the transform's links: the rest is never read again.
  ArenaVector<std::unique_ptr<Component>> components;
  Scene* scene;
  bool activeSelf = true;
  bool hierarchyActive = true;  // activeSelf here and on every ancestor
  bool destroyed = false;
  bool rolled[3] = {false, false, false};  // on its scene's busy, drawing and leaving rolls
  int unstarted = 0;                       // enabled components the engine has not started yet
  int stepping = 0;                        // components with an Update or LateUpdate still to ask
  int takeSlot = -1;                       // while its scene hands it over: its place in the list of those leaving
  std::uint64_t order = 0;                 // its place in its scene's order
  std::uint16_t disableSteps = 0;          // StepBit of each component with an OnDisable of its own
  std::uint16_t destroySteps = 0;          // and with an OnDestroy
  int sequences = 0;                       // its components' running sequences, kept by the scheduler
  std::string name;
  Transform transform;
  mutable std::array<ComponentLookup, LookupSlots> lookups{};
  mutable std::uint8_t nextLookup = 0;  // the slot the next new answer takes
  bool HasWork() const;
  bool Draws() const;
  // The bytes from the object's start that its destructor reads: the lists and the name.
  std::size_t BytesReadWhenFreed() const {
    const auto* start = reinterpret_cast<const char*>(this);
    const auto* end = reinterpret_cast<const char*>(&transform.children + 1);
    return static_cast<std::size_t>(end - start);
  }
};

}  // namespace Platform
