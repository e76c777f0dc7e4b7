/*
 * Switches a component and its frame steps on or off and passes its sequences to the engine,
 * keeping the owner's counts (unstarted, stepping) in line with the component's flags. The
 * engine's passes skip an object whose count is zero, so a flag changed without its count could
 * leave a step uncalled.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "platform/log.h"

namespace Platform {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Engine& Component::GetEngine() const { return owner->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
  return !destroyed && behaviourEnabled && owner && owner->ActiveInHierarchy();
}

void Component::SetBehaviourEnabled(bool value) {
  if (behaviourEnabled == value) return;
  behaviourEnabled = value;
  if (owner && needsStart && !started && !destroyed) owner->unstarted += value ? 1 : -1;
  if (owner) owner->GetEngine().NoteStructureChange();
  if (owner && value) owner->GetScene().Join(*owner);
  // Before Awake only the flag and the counts change: the engine reads the flag after Awake to
  // decide on OnEnable.
  if (!owner || owner->GetEngine().Building() || !owner->ActiveInHierarchy() || !awoken) return;
  if (value && !enabledCalled) {
    // Set before the call, so a switch made inside OnEnable already sees it as delivered.
    enabledCalled = true;
    GuardedCall(this, "OnEnable", [this] { OnEnable(); });
  } else if (!value && enabledCalled) {
    enabledCalled = false;
    GuardedCall(this, "OnDisable", [this] { OnDisable(); });
  }
}

void Component::SetSteps(bool update, bool lateUpdate) {
  bool before = Steps();
  updates = update;
  lateUpdates = lateUpdate;
  // Counts components, not steps: going from both steps to LateUpdate alone changes nothing,
  // dropping that too takes one off.
  if (owner && before != Steps()) owner->stepping += before ? -1 : 1;
}

void Component::WakeUpdates() {
  if (updates) return;
  SetSteps(true, lateUpdates);
  if (owner) owner->GetScene().Join(*owner);
}

int Component::StartSequence(Sequence sequence) {
  if (!owner->ActiveInHierarchy() || destroyed) {
    Log::Error("A sequence cannot start on the inactive object " + owner->Name(), owner);
    return 0;
  }
  int id = GetEngine().Sequences().Start(*this, std::move(sequence));
  owner->GetScene().Join(*owner);  // the scene's leaving now has it to stop
  return id;
}

void Component::StopSequence(int id) { GetEngine().Sequences().Stop(id); }

void Component::StopAllSequences() { GetEngine().Sequences().StopAll(*this); }

int Component::RunningSequenceCount() const { return GetEngine().Sequences().CountFor(*this); }

std::string Component::TypeName() const { return kind ? kind->name : "Component"; }

}  // namespace Platform
