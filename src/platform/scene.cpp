#include "platform/scene.h"

#include <algorithm>

namespace Platform {

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
  objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
  GameObject& object = *objects.back();
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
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

std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
  auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == objects.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects.erase(it);
  return owned;
}

}  // namespace Platform
