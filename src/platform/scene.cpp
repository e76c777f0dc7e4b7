/*
 * Owns a scene's objects and keeps three rolls of those that a pass may need to visit. Objects are
 * appended with rising order numbers, so the main list and the rolls can be merged and searched by
 * that number. Join puts an object among those joining a roll, Listed merges them in when the roll
 * is next asked for, and the Take methods strip leaving objects from the rolls as they hand over
 * ownership. An object's `rolled` marks say which rolls hold it and must change together with
 * them.
 */
#include "platform/scene.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "platform/engine.h"

namespace Platform {

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
  engine.NoteStructureChange();
  objects.push_back(MakeInArena<GameObject>(*this, std::move(objectName)));
  GameObject& object = *objects.back();
  object.order = nextOrder++;
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

// The object gets a fresh number, so it goes last here whatever its place was in the scene it
// left. Take has cleared its roll marks by then, which lets Join list it again.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
  engine.NoteStructureChange();
  object->order = nextOrder++;
  if (object->destroyed) ++destroyedHeld;
  objects.push_back(std::move(object));
  Join(*objects.back());
}

// Can be called repeatedly for one object: a mark already set skips that roll, so nothing is
// listed twice.
void Scene::Join(GameObject& object) {
  if (object.destroyed) return;
  for (int r = 0; r < RollCount; ++r) {
    if (object.rolled[r]) continue;
    bool wanted = false;
    switch (static_cast<Roll>(r)) {
      case Roll::Busy:
        wanted = object.HasWork();
        break;
      case Roll::Drawing:
        wanted = object.Draws();
        break;
      case Roll::Leaving:
        wanted = object.disableSteps || object.destroySteps || object.sequences;
        break;
    }
    if (!wanted) continue;
    object.rolled[r] = true;
    RollList& list = rolls[r];
    // With orders 3 and 7 waiting, an object of order 5 clears the flag, and Listed then sorts
    // before merging.
    if (!list.joining.empty() && list.joining.back()->order > object.order) list.joinedInOrder = false;
    list.joining.push_back(&object);
  }
}

// Returns the live list. An object that joins during a walk over it waits in `joining`, so the
// walk is undisturbed until something calls Listed again, which may reallocate or swap the list.
std::vector<GameObject*>& Scene::Listed(Roll roll) {
  RollList& list = rolls[static_cast<int>(roll)];
  if (!list.joining.empty()) {
    auto byOrder = [](const GameObject* a, const GameObject* b) { return a->order < b->order; };
    if (!list.joinedInOrder) std::sort(list.joining.begin(), list.joining.end(), byOrder);
    // Listed orders 1, 4, 9 with 12, 15 joining are simply appended; with 5, 12 joining they need
    // the merge.
    if (list.listed.empty() || byOrder(list.listed.back(), list.joining.front())) {
      list.listed.insert(list.listed.end(), list.joining.begin(), list.joining.end());
    } else {
      // Into a new list, the listed first among equals: std::inplace_merge's ways of merging in
      // place cost the web download far more code.
      std::vector<GameObject*> merged;
      merged.reserve(list.listed.size() + list.joining.size());
      std::merge(list.listed.begin(), list.listed.end(), list.joining.begin(), list.joining.end(),
                 std::back_inserter(merged), byOrder);
      list.listed.swap(merged);
    }
    list.joining.clear();
    list.joinedInOrder = true;
  }
  return list.listed;
}

const std::vector<GameObject*>& Scene::Rolled(Roll roll) { return Listed(roll); }

void Scene::PruneBusy() {
  std::erase_if(rolls[static_cast<int>(Roll::Busy)].listed, [](GameObject* object) {
    if (object->ActiveInHierarchy() && object->HasWork()) return false;
    // With the mark cleared, a later Join can put the object back when it is active or has work
    // again.
    object->rolled[static_cast<int>(Roll::Busy)] = false;
    return true;
  });
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects)
    if (!object->IsDestroyed() && !object->GetTransform().Parent()) roots.push_back(object.get());
  return roots;
}

// Gives the first match in scene order, inactive objects included, unlike FindObjectOfType.
GameObject* Scene::Find(const std::string& objectName) const {
  for (const auto& object : objects)
    if (!object->IsDestroyed() && object->Name() == objectName) return object.get();
  return nullptr;
}

template <typename Entry, typename ObjectOf, typename Hand>
void Scene::RemoveInOrder(std::vector<Entry>& list, const std::vector<GameObject*>& sorted, ObjectOf objectOf,
                          Hand take) {
  auto before = [&objectOf](const Entry& entry, const GameObject* object) {
    return objectOf(entry)->order < object->order;
  };
  auto kept = list.begin(), next = list.begin();
  for (GameObject* object : sorted) {
    // The search starts at `next`, past every entry already taken or shifted. Those may be emptied
    // pointers, which the comparison would read through.
    auto at = std::lower_bound(next, list.end(), object, before);
    if (at == list.end() || objectOf(*at) != object) continue;
    // `kept` is where the next survivor goes. Taking B and D from A B C D E: at B nothing has to
    // move and `kept` stops on its slot; at D, C moves into that slot; at the end E follows C and
    // the last two slots are erased.
    kept = kept == next ? at : std::move(next, at, kept);
    take(*at);
    next = at + 1;
  }
  if (kept != next) list.erase(std::move(next, list.end(), kept), list.end());
}

std::vector<std::unique_ptr<GameObject>> Scene::Take(const std::vector<GameObject*>& leaving) {
  engine.NoteStructureChange();
  std::vector<std::unique_ptr<GameObject>> taken(leaving.size());
  std::vector<GameObject*> mine;
  for (std::size_t i = 0; i < leaving.size(); ++i)
    if (leaving[i]->scene == this) {
      // The slot is both the object's place in the result and, when not negative, the mark that it
      // is leaving. It must be back at -1 once the object is handed over, as a later Take reads
      // it.
      leaving[i]->takeSlot = static_cast<int>(i);
      mine.push_back(leaving[i]);
    }
  if (mine.empty()) return taken;
  // The objects and the rolls are in the scene's order, so a few leaving a long scene (a
  // template, a piece) are found by their places in it: asking every object would bring a long
  // map back from memory.
  const auto searchSteps = static_cast<std::size_t>(std::bit_width(objects.size()));
  // With 1000 objects a search takes about 10 steps, so up to 24 leaving objects are searched for
  // (24 * 10 * 4 = 960) and 25 or more use the full pass.
  if (mine.size() * searchSteps * 4 < objects.size()) {
    // RemoveInOrder needs scene order, while the caller's list may have any; takeSlot restores the
    // caller's order in the result.
    std::sort(mine.begin(), mine.end(), [](const GameObject* a, const GameObject* b) { return a->order < b->order; });
    for (int r = 0; r < RollCount; ++r)
      RemoveInOrder(
          Listed(static_cast<Roll>(r)), mine, [](GameObject* o) { return o; },
          [r](GameObject*& held) { held->rolled[r] = false; });
    RemoveInOrder(
        objects, mine, [](const std::unique_ptr<GameObject>& o) { return o.get(); },
        [this, &taken](std::unique_ptr<GameObject>& held) {
          auto slot = static_cast<std::size_t>(held->takeSlot);
          held->takeSlot = -1;
          if (held->destroyed) --destroyedHeld;
          taken[slot] = std::move(held);
        });
    return taken;
  }
  // The rolls are cleared before the objects are moved, because the loop over the objects resets
  // takeSlot and with it the only sign of who is leaving.
  for (int r = 0; r < RollCount; ++r) {
    auto leaves = [r](GameObject* object) {
      if (object->takeSlot < 0) return false;
      object->rolled[r] = false;
      return true;
    };
    std::erase_if(rolls[r].listed, leaves);
    std::erase_if(rolls[r].joining, leaves);
  }
  auto kept = objects.begin();
  for (auto& object : objects) {
    if (object->takeSlot >= 0) {
      auto slot = static_cast<std::size_t>(object->takeSlot);
      object->takeSlot = -1;
      if (object->destroyed) --destroyedHeld;
      taken[slot] = std::move(object);
    } else {
      if (&*kept != &object) *kept = std::move(object);
      ++kept;
    }
  }
  objects.erase(kept, objects.end());
  return taken;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeDestroyed() {
  engine.NoteStructureChange();
  // Relies on destroyedHeld matching the destroyed objects held, since nothing is checked one by
  // one here. An empty scene also takes this path.
  if (destroyedHeld == objects.size()) {
    // The whole scene went: the objects' roll marks no longer matter.
    for (RollList& list : rolls) list = {};
    destroyedHeld = 0;
    std::vector<std::unique_ptr<GameObject>> taken = std::move(objects);
    objects.clear();
    return taken;
  }
  // Every destroyed object leaves in the pass that follows, so the count starts again from zero.
  destroyedHeld = 0;
  for (int r = 0; r < RollCount; ++r) {
    auto leaves = [r](GameObject* object) {
      if (!object->destroyed) return false;
      object->rolled[r] = false;
      return true;
    };
    std::erase_if(rolls[r].listed, leaves);
    std::erase_if(rolls[r].joining, leaves);
  }
  std::vector<std::unique_ptr<GameObject>> taken;
  auto kept = objects.begin();
  for (auto& object : objects) {
    if (object->destroyed) {
      taken.push_back(std::move(object));
    } else {
      if (&*kept != &object) *kept = std::move(object);
      ++kept;
    }
  }
  objects.erase(kept, objects.end());
  return taken;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeEach(const std::vector<GameObject*>& leaving) {
  // A subtree lives in one scene, so this is one pass as a rule.
  std::vector<Scene*> scenes;
  for (GameObject* object : leaving)
    if (std::find(scenes.begin(), scenes.end(), object->scene) == scenes.end()) scenes.push_back(object->scene);
  std::vector<std::unique_ptr<GameObject>> taken(leaving.size());
  // Each Take fills only its own scene's slots. For A and C in one scene and B in another, the
  // parts are A, null, C and null, B, null, which combine without a clash.
  for (Scene* scene : scenes) {
    auto part = scene->Take(leaving);
    for (std::size_t i = 0; i < part.size(); ++i)
      if (part[i]) taken[i] = std::move(part[i]);
  }
  return taken;
}

}  // namespace Platform
