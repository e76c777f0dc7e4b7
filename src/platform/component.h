#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/component_kind.h"
#include "platform/object_arena.h"
#include "platform/sequence.h"

namespace Platform {

class Engine;
class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls the lifecycle steps:
// Awake and OnEnable when the object first becomes active, Start before the first Update,
// OnDisable when it is deactivated or disabled, OnDestroy when it goes.
class Component : public ArenaAllocated {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *owner; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  // The component's own switch (a behaviour's "enabled"); the object's activity is separate.
  bool BehaviourEnabled() const { return behaviourEnabled; }
  void SetBehaviourEnabled(bool value);
  bool IsActiveAndEnabled() const;

  // Runs the sequence at once up to its first wait; the engine resumes it afterwards.
  // Returns an id for StopSequence.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();
  int RunningSequenceCount() const;

  // One line of state for the driver's dump; empty when there is nothing worth saying.
  virtual std::string Describe() const { return {}; }
  std::string TypeName() const;

  // This component seen as T (its class, a base or an interface), or null when it is none.
  template <typename T>
  T* As() const {
    return kind ? static_cast<T*>(kind->cast(const_cast<Component*>(this), KindKey<T>())) : nullptr;
  }

 protected:
  bool Attached() const { return owner != nullptr; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}
  // For an Update with nothing to do for a while (an idle fade): the component leaves the Update
  // pass until it wakes again. Woken during that pass, it is next updated in the following frame.
  void SleepUpdates() { SetSteps(false, lateUpdates); }
  void WakeUpdates();

 private:
  // Private so that no override can reach them: a call that lands here tells the engine the
  // component has no such step, and it is not called again.
  virtual void Update() { SetSteps(false, lateUpdates); }
  virtual void LateUpdate() { SetSteps(updates, false); }
  // Keeps the owner's count of components with a step to run, so the passes and the pruning of
  // the busy roll pass over an object with none without reading its components.
  void SetSteps(bool update, bool lateUpdate);
  bool Steps() const { return updates || lateUpdates; }

  friend class GameObject;
  friend class Engine;
  friend class Scene;

  // Which of Start, Update, LateUpdate, OnDisable and OnDestroy a type has of its own, told when
  // it is added: a step it lacks is never asked for, so an object whose components have none
  // stays off the passes, and a left scene's teardown passes it by. An override out of reach
  // from here is one all the same.
  struct OwnSteps {
    bool start, update, lateUpdate, onDisable, onDestroy;
  };
  template <typename T>
  static constexpr OwnSteps OwnStepsOf() {
    constexpr bool start = [] {
      if constexpr (requires { &T::Start; }) return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
      return true;
    }();
    constexpr bool update = [] {
      if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      return true;
    }();
    constexpr bool lateUpdate = [] {
      if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
      return true;
    }();
    constexpr bool onDisable = [] {
      if constexpr (requires { &T::OnDisable; }) return !std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>;
      return true;
    }();
    constexpr bool onDestroy = [] {
      if constexpr (requires { &T::OnDestroy; }) return !std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>;
      return true;
    }();
    return {start, update, lateUpdate, onDisable, onDestroy};
  }
  void TakeOwnSteps(OwnSteps steps) {
    needsStart = steps.start;
    updates = updates && steps.update;
    lateUpdates = lateUpdates && steps.lateUpdate;
  }
  // Started as the engine sees it: one without a Start of its own counts as started from the
  // first start pass that begins after it was added, as if that pass had started it.
  bool Started(std::uint32_t startPasses) const { return started || (!needsStart && startPasses != addedAtPass); }

  GameObject* owner = nullptr;
  const ComponentKind* kind = nullptr;  // told by AddComponent
  bool behaviourEnabled = true;
  bool awoken = false;
  bool started = false;
  bool enabledCalled = false;  // OnEnable delivered and not yet undone by OnDisable
  bool destroyed = false;
  bool updates = true;  // false once the empty Update above has run
  bool lateUpdates = true;
  bool needsStart = true;
  std::uint32_t addedAtPass = 0;  // the engine's count of start passes begun when it was added
};

}  // namespace Platform
