/*
 * Runs components' sequences, resuming each one when its wait is over. Start takes the coroutine
 * handle and runs it to its first wait, and ResumeDue goes on with those that are due. A running
 * sequence may start or stop others, or itself, so Finish only marks a running entry dead and
 * leaves its coroutine for Run to destroy. Compact drops entries once they are neither alive nor
 * running.
 */
#include "platform/sequence_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace Platform {

SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : entries) Finish(*entry);
}

int SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.Valid()) return 0;
  GameObject* object = &owner.GetGameObject();
  auto entry = std::make_shared<Entry>(Entry{sequence.Release(), &owner, object, {}, 0, 0, true, false, nextId++});
  entries.push_back(entry);
  ++owned[&owner];
  ++object->sequences;
  Run(entry);
  // The id is returned even when the sequence ended in its first run; IsRunning then gives false.
  return entry->id;
}

void SequenceScheduler::Stop(int id) {
  for (auto& entry : entries)
    if (entry->id == id) Finish(*entry);
  Compact();
}

bool SequenceScheduler::IsRunning(int id) const {
  for (const auto& entry : entries)
    if (entry->id == id && entry->alive) return true;
  return false;
}

void SequenceScheduler::Run(const std::shared_ptr<Entry>& entry) {
  entry->running = true;
  // Clears the last wait, so a suspension that sets none is due on the next frame instead of
  // repeating the old one.
  entry->handle.promise().wait = {};
  entry->handle.resume();
  entry->running = false;
  auto& promise = entry->handle.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& e) {
      Log::Error(std::string("A sequence failed: ") + e.what(), &entry->owner->GetGameObject());
    } catch (...) {
      Log::Error("A sequence failed", &entry->owner->GetGameObject());
    }
  }
  if (!entry->alive || entry->handle.done()) {
    Finish(*entry);
    return;
  }
  entry->wait = promise.wait;
  entry->waitStart =
      entry->wait.kind == WaitKind::RealtimeSeconds ? time.RealtimeSinceStartup() : time.TimeSinceStart();
  entry->waitFrame = time.FrameCount();
}

bool SequenceScheduler::IsDue(const Entry& entry) const {
  if (!entry.alive || entry.running || !entry.handle) return false;
  if (time.FrameCount() <= entry.waitFrame) return false;  // a wait never ends in the frame it began
  switch (entry.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      // A wait of 0.5 begun at 2.0 is due from 2.5 less a tiny margin, so rounding in the sum does
      // not cost another frame.
      return time.TimeSinceStart() >= entry.waitStart + entry.wait.seconds - 1e-9;
    case WaitKind::RealtimeSeconds:
      return time.RealtimeSinceStartup() >= entry.waitStart + entry.wait.seconds - 1e-9;
  }
  return false;
}

void SequenceScheduler::ResumeDue() {
  // The copy keeps entries in existence and the loop valid while sequences change the list. Those
  // started meanwhile are not in it, and those stopped fail IsDue.
  auto snapshot = entries;
  for (auto& entry : snapshot)
    if (IsDue(*entry)) Run(entry);
  Compact();
}

// May be called twice for one entry: the object's count drops only the first time, and a handle
// left alone during a run is destroyed by the second call.
void SequenceScheduler::Finish(Entry& entry) {
  // Every component is stopped before its object goes, so the object is there while alive.
  if (entry.alive) --entry.object->sequences;
  entry.alive = false;
  if (entry.handle && !entry.running) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void SequenceScheduler::StopAll(const Component& owner) {
  if (!owned.contains(&owner)) return;
  for (auto& entry : entries)
    if (entry->owner == &owner) Finish(*entry);
  Compact();
}

int SequenceScheduler::CountFor(const Component& owner) const {
  int n = 0;
  for (const auto& entry : entries) n += (entry->alive && entry->owner == &owner) ? 1 : 0;
  return n;
}

void SequenceScheduler::Compact() {
  std::erase_if(entries, [this](const auto& e) {
    if (e->alive || e->running) return false;
    // `owned` counts entries still held, dead ones included, so it is lowered here and not in
    // Finish.
    if (auto count = owned.find(e->owner); count != owned.end() && --count->second == 0) owned.erase(count);
    return true;
  });
}

}  // namespace Platform
