#pragma once
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/guarded_call.h"
#include "platform/object_arena.h"

namespace Platform {

// A multicast event. Handlers are identified by (object, member) so the same pair can be
// removed later; Raise calls those there when it starts, so handlers added during a raise
// wait for the next one. A handler removed during a raise is skipped: its object may be gone.
// An event its own handler destroys calls no more.
template <typename... Args>
class Event {
 public:
  Event() = default;
  ~Event() {
    for (Raising* r = raising; r; r = r->outer) r->gone = true;
  }
  // A copy takes the handlers, not the raises under way.
  Event(const Event& other) : handlers(other.handlers), live(other.live) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      handlers.insert(handlers.end(), other.handlers.begin(), other.handlers.end());
      live += other.live;
    }
    return *this;
  }

  template <typename T>
  void Add(T* object, void (T::*member)(Args...)) {
    const Component* owner = nullptr;
    if constexpr (std::is_convertible_v<T*, const Component*>) owner = object;
    Push(Entry{MakeKey(object, member), &CallMember<T>, {}, owner, true});
  }

  template <typename T>
  void Remove(T* object, void (T::*member)(Args...)) {
    Erase(MakeKey(object, member));
  }

  // A free handler keyed by a caller-chosen tag (for tests and bridges without a member).
  void Add(const void* tag, std::function<void(Args...)> handler) {
    Push(Entry{Key{tag, {}}, &CallFunction, std::move(handler), nullptr, true});
  }
  void Remove(const void* tag) { Erase(Key{tag, {}}); }

  // A handler that throws is logged with its object's name; the others still hear the event.
  void Raise(Args... args) {
    if (handlers.empty()) return;
    Raising now{raising};
    raising = &now;
    const std::size_t count = handlers.size();
    for (std::size_t i = 0; i < count && !now.gone && i < handlers.size(); ++i) {
      if (!handlers[i].alive) continue;
      // A copy: a handler may add others, which can move the list while it runs.
      Entry entry = handlers[i];
      GuardedCall(entry.owner, "(event handler)", [&] { entry.invoke(entry, args...); });
    }
    if (now.gone) return;
    raising = now.outer;
    if (!raising && live != handlers.size()) std::erase_if(handlers, [](const Entry& e) { return !e.alive; });
  }

  bool HasListeners() const { return live != 0; }
  std::size_t ListenerCount() const { return live; }
  void Clear() {
    for (auto& entry : handlers) entry.alive = false;
    live = 0;
    if (!raising) handlers.clear();
  }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    bool operator==(const Key&) const = default;
  };
  // A member handler is its key and a call through it, with nothing to allocate; only a free
  // handler keeps a function.
  struct Entry {
    Key key;
    void (*invoke)(const Entry&, Args...);
    std::function<void(Args...)> function;
    const Component* owner = nullptr;  // for the log, when the handler is a component's
    bool alive = true;
  };
  // A raise under way, so that one whose event goes knows it, raises inside raises included.
  struct Raising {
    Raising* outer;
    bool gone = false;
  };

  template <typename T>
  static Key MakeKey(T* object, void (T::*member)(Args...)) {
    Key key{object, {}};
    static_assert(sizeof(member) <= sizeof(key.member));
    std::memcpy(key.member.data(), &member, sizeof(member));
    return key;
  }
  template <typename T>
  static void CallMember(const Entry& entry, Args... args) {
    void (T::*member)(Args...);
    std::memcpy(&member, entry.key.member.data(), sizeof(member));
    (static_cast<T*>(const_cast<void*>(entry.key.object))->*member)(args...);
  }
  static void CallFunction(const Entry& entry, Args... args) { entry.function(args...); }

  void Push(Entry entry) {
    // Most events have one or two handlers: room for two from the first.
    if (handlers.empty()) handlers.reserve(2);
    handlers.push_back(std::move(entry));
    ++live;
  }

  void Erase(const Key& key) {
    // Removes one registration, the most recent, as a C# delegate's -= does.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
      if (it->alive && it->key == key) {
        it->alive = false;
        --live;
        // During a raise the list keeps its places; the raise drops what was removed at its end.
        if (!raising) handlers.erase(std::next(it).base());
        return;
      }
    }
  }

  ArenaVector<Entry> handlers;
  std::size_t live = 0;  // handlers not removed
  Raising* raising = nullptr;
};

}  // namespace Platform
