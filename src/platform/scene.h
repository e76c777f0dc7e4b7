#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace Platform {

class Engine;

// The objects of one loaded scene, in creation order.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  Engine& GetEngine() const { return engine; }

  // A new active object; under parent (keeping its local values) when one is given.
  GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& object : objects)
      if (!object->IsDestroyed() && object->ActiveInHierarchy())
        if (T* t = object->GetComponent<T>()) return t;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects)
      if (!object->IsDestroyed() && object->ActiveInHierarchy())
        if (T* t = object->GetComponent<T>()) found.push_back(t);
    return found;
  }

  GameObject* Find(const std::string& objectName) const;
  // The objects holding a drawable, in scene order.
  const std::vector<GameObject*>& DrawingObjects() { return Rolled(Roll::Drawing); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  // Hands over the listed objects of this scene, in the list's order (null for one held by
  // another scene), the rest keeping theirs: one pass over the scene however many leave.
  std::vector<std::unique_ptr<GameObject>> Take(const std::vector<GameObject*>& leaving);
  // Each listed object out of the scene holding it, in the list's order.
  static std::vector<std::unique_ptr<GameObject>> TakeEach(const std::vector<GameObject*>& leaving);
  void Adopt(std::unique_ptr<GameObject> object);
  // Hands over every destroyed object, in scene order.
  std::vector<std::unique_ptr<GameObject>> TakeDestroyed();

  // The objects a pass or the draw list may have to look at, in scene order: busy ones may hold
  // a component still to start or with a step to run, drawing ones hold a drawable, and those
  // the scene's leaving may call have a component with an OnDisable or OnDestroy of its own or
  // ran a sequence. The rest (most of a long interface) are passed over without being touched.
  enum class Roll { Busy, Drawing, Leaving };
  static constexpr int RollCount = 3;
  // The object may now belong on the roll: a component was added, or it became active.
  void Join(GameObject& object);
  const std::vector<GameObject*>& Rolled(Roll roll);
  // The roll with those joining merged into it.
  std::vector<GameObject*>& Listed(Roll roll);
  // Takes out of a list in the scene's order the entries of the given objects (sorted the same
  // way), each found by a search and handed to take first; the rest keep their order.
  template <typename Entry, typename ObjectOf, typename Hand>
  static void RemoveInOrder(std::vector<Entry>& list, const std::vector<GameObject*>& sorted, ObjectOf objectOf,
                            Hand take);
  // Drops from the busy roll what is inactive or has nothing left to start or run.
  void PruneBusy();

  Engine& engine;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> objects;
  std::size_t destroyedHeld = 0;  // of objects: when all are, a hand-over need not look at each
  std::uint64_t nextOrder = 0;
  struct RollList {
    std::vector<GameObject*> listed, joining;
    // Objects join mostly in the order they were made: then the roll needs neither a sort nor a
    // merge, which on a long map would read every object again.
    bool joinedInOrder = true;
  };
  RollList rolls[RollCount];
};

}  // namespace Platform
