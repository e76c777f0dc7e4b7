#include "platform/draw_list.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"

namespace Platform {

int DrawList::Count(DrawKind kind) const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const DrawItem& i) { return i.kind == kind; }));
}

const DrawItem* DrawList::FindByObject(const std::string& name) const {
  for (const auto& item : items)
    if (item.objectName == name) return &item;
  return nullptr;
}

void PlaceQuad(DrawItem& item, const Matrix4& toWorld, Vector2 size, Vector2 pivot) {
  Vector2 lo = -pivot * size;
  Vector2 hi = lo + size;
  const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) item.corners[i] = Vector2(toWorld * Vector4(local[i], 0, 1));
}

DrawList BuildDrawList(Engine& engine) {
  DrawList list;
  if (Camera* camera = Camera::Main(engine)) {
    list.cameraCenter = Vector2(camera->GetTransform().Position());
    list.cameraHalfHeight = camera->ViewHalfExtents().y;
    list.clearColor = camera->BackgroundColor();
  }
  for (Scene* scene : {&engine.ActiveScene(), &engine.KeptScene()})
    for (const auto& object : scene->Objects()) {
      if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
      for (const auto& c : object->Components()) {
        auto* drawable = dynamic_cast<const IDrawable*>(c.get());
        if (!drawable || !c->BehaviourEnabled()) continue;
        std::size_t first = list.items.size();
        drawable->CollectDraw(list.items);
        for (std::size_t i = first; i < list.items.size(); ++i) {
          list.items[i].sequence = static_cast<int>(i);
          if (list.items[i].objectName.empty()) list.items[i].objectName = object->Name();
        }
      }
    }
  std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space) return static_cast<int>(a.space) < static_cast<int>(b.space);
    return a.sortingOrder < b.sortingOrder;
  });
  return list;
}

}  // namespace Platform
