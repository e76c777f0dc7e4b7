#include "app/driver/scene_dump.h"

#include "platform/engine.h"

namespace App {
using namespace Platform;

namespace {
void DumpObject(const GameObject& object, int depth, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name()
      << (object.ActiveSelf() ? " [active]" : " [inactive]");
  bool first = true;
  for (const auto& c : object.Components()) {
    out << (first ? " : " : ", ") << c->TypeName();
    std::string state = c->Describe();
    if (!state.empty()) out << "(" << state << ")";
    first = false;
  }
  out << "\n";
  for (const Transform* child : object.GetTransform().Children()) DumpObject(child->GetGameObject(), depth + 1, out);
}
}  // namespace

void DumpScene(Engine& engine, std::ostream& out) {
  out << "scene " << engine.ActiveScene().Name() << "\n";
  for (GameObject* root : engine.ActiveScene().RootObjects()) DumpObject(*root, 1, out);
  auto kept = engine.KeptScene().RootObjects();
  if (!kept.empty()) {
    out << "kept\n";
    for (GameObject* root : kept) DumpObject(*root, 1, out);
  }
}

}  // namespace App
