#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sequence.h"

namespace Platform {

class Component;
class GameObject;
class Time;

// Keeps the running sequences of every component and resumes them when their wait is over.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Returns an id for Stop; the id of a sequence that ended within the call is still returned.
  int Start(Component& owner, Sequence sequence);
  void Stop(int id);
  bool IsRunning(int id) const;
  void StopAll(const Component& owner);
  int CountFor(const Component& owner) const;
  // Resumes every sequence whose wait has ended, in the order they were started.
  void ResumeDue();

 private:
  struct Entry {
    Sequence::Handle handle;
    Component* owner;
    GameObject* object;  // the owner's, told of its running sequences
    WaitRequest wait;
    double waitStart = 0;
    long waitFrame = 0;
    bool alive = true;
    bool running = false;
    int id = 0;
  };
  bool IsDue(const Entry& entry) const;
  void Run(const std::shared_ptr<Entry>& entry);
  void Finish(Entry& entry);
  void Compact();

  const Time& time;
  std::vector<std::shared_ptr<Entry>> entries;
  // How many of the entries each component owns: stopping a component's sequences, which every
  // destroyed or deactivated component does, is free for one that has none.
  std::unordered_map<const Component*, int> owned;
  int nextId = 1;
};

}  // namespace Platform
