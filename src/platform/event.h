#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/guarded_call.h"

namespace Platform {

// A multicast event. Handlers are identified by (object, member) so the same pair can be
// removed later; Raise walks a snapshot taken when it starts, so handlers added during a raise
// wait for the next one. A handler removed during a raise is skipped: its object may be gone.
template <typename... Args>
class Event {
 public:
  template <typename T>
  void Add(T* object, void (T::*member)(Args...)) {
    Key key = MakeKey(object, member);
    const Component* owner = nullptr;
    if constexpr (std::is_convertible_v<T*, const Component*>) owner = object;
    Push(
        key, [object, member](Args... args) { (object->*member)(args...); }, owner);
  }

  template <typename T>
  void Remove(T* object, void (T::*member)(Args...)) {
    Erase(MakeKey(object, member));
  }

  // A free handler keyed by a caller-chosen tag (for tests and bridges without a member).
  void Add(const void* tag, std::function<void(Args...)> handler) { Push(Key{tag, {}}, std::move(handler), nullptr); }
  void Remove(const void* tag) { Erase(Key{tag, {}}); }

  // A handler that throws is logged with its object's name; the others still hear the event.
  void Raise(Args... args) {
    auto snapshot = handlers;
    for (const auto& entry : snapshot) {
      if (entry->alive) GuardedCall(entry->owner, "(event handler)", [&] { entry->handler(args...); });
    }
  }

  bool HasListeners() const { return !handlers.empty(); }
  std::size_t ListenerCount() const { return handlers.size(); }
  void Clear() {
    for (auto& entry : handlers) entry->alive = false;
    handlers.clear();
  }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::function<void(Args...)> handler;
    const Component* owner = nullptr;  // for the log, when the handler is a component's
    bool alive = true;
  };

  template <typename T>
  static Key MakeKey(T* object, void (T::*member)(Args...)) {
    Key key{object, {}};
    static_assert(sizeof(member) <= sizeof(key.member));
    std::memcpy(key.member.data(), &member, sizeof(member));
    return key;
  }

  void Push(const Key& key, std::function<void(Args...)> handler, const Component* owner) {
    handlers.push_back(std::make_shared<Entry>(Entry{key, std::move(handler), owner, true}));
  }

  void Erase(const Key& key) {
    // Removes one registration, the most recent, as a C# delegate's -= does.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->alive = false;
        handlers.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<std::shared_ptr<Entry>> handlers;
};

}  // namespace Platform
