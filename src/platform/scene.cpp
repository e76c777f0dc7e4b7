#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"

namespace Platform {

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
  engine.NoteStructureChange();
  objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
  GameObject& object = *objects.back();
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  engine.NoteStructureChange();
  objects.push_back(std::move(object));
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects)
    if (!object->IsDestroyed() && !object->GetTransform().Parent()) roots.push_back(object.get());
  return roots;
}

GameObject* Scene::Find(const std::string& objectName) const {
  for (const auto& object : objects)
    if (!object->IsDestroyed() && object->Name() == objectName) return object.get();
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>> Scene::Take(const std::vector<GameObject*>& leaving) {
  engine.NoteStructureChange();
  std::vector<std::unique_ptr<GameObject>> taken(leaving.size());
  for (std::size_t i = 0; i < leaving.size(); ++i)
    if (leaving[i]->scene == this) leaving[i]->takeSlot = static_cast<int>(i);
  auto kept = objects.begin();
  for (auto& object : objects) {
    if (object->takeSlot >= 0) {
      auto slot = static_cast<std::size_t>(object->takeSlot);
      object->takeSlot = -1;
      taken[slot] = std::move(object);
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
  for (Scene* scene : scenes) {
    auto part = scene->Take(leaving);
    for (std::size_t i = 0; i < part.size(); ++i)
      if (part[i]) taken[i] = std::move(part[i]);
  }
  return taken;
}

}  // namespace Platform
