/*
 * Stores parameters by hash and passes each change on to the playback bound from the controller.
 * Without a playback the values are still stored, but nothing reacts to them.
 */
#include "platform/animator.h"

#include <cstdint>

#include "platform/engine.h"

namespace Platform {

int Animator::StringToHash(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Bytes are read as unsigned: a negative char would widen with its high bits set and change the
  // hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
  controller = std::move(value);
  playback = controller ? controller->Bind(*this) : nullptr;
}

// Binds only if SetController has not, so an existing playback keeps its state.
void Animator::Awake() {
  if (controller && !playback) playback = controller->Bind(*this);
}

void Animator::SetTrigger(int hash) {
  // Recorded before the playback is told, so OnTrigger can consume it at once.
  triggers[hash] = true;
  ++triggerCounts[hash];
  if (playback) playback->OnTrigger(hash);
}

void Animator::SetBool(int hash, bool value) {
  bools[hash] = value;
  if (playback) playback->OnBool(hash, value);
}

bool Animator::GetBool(int hash) const {
  auto it = bools.find(hash);
  return it != bools.end() && it->second;
}

int Animator::TriggerCount(int hash) const {
  auto it = triggerCounts.find(hash);
  return it == triggerCounts.end() ? 0 : it->second;
}

void Animator::Update() {
  if (playback) playback->Update(GetEngine().GetTime().DeltaTime());
}

std::string Animator::Describe() const { return controller ? "controller=" + controller->Name() : std::string(); }

}  // namespace Platform
