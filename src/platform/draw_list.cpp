#include "platform/draw_list.h"

#include <algorithm>
#include <cstdint>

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

namespace {
// Backdrop, world, interface, each by sorting order; ties keep their collection order.
void SortDrawItems(std::vector<DrawItem>& items) {
  auto before = [](const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space) return static_cast<int>(a.space) < static_cast<int>(b.space);
    return a.sortingOrder < b.sortingOrder;
  };
  if (std::is_sorted(items.begin(), items.end(), before)) return;
  // A drawable's items mostly share one key: sort the runs of equal keys, then move each item once.
  struct Run {
    int space;
    int sortingOrder;
    std::uint32_t first, count;
  };
  thread_local std::vector<Run> runs;
  runs.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    int space = static_cast<int>(items[i].space), order = items[i].sortingOrder;
    if (!runs.empty() && runs.back().space == space && runs.back().sortingOrder == order)
      ++runs.back().count;
    else
      runs.push_back({space, order, static_cast<std::uint32_t>(i), 1});
  }
  // Ties keep their order by the first item, so an unstable sort, which needs no buffer, does.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    if (a.space != b.space) return a.space < b.space;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.first < b.first;
  });
  std::vector<DrawItem> sorted;
  sorted.reserve(items.size());
  for (const Run& run : runs)
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}
}  // namespace

DrawList BuildDrawList(Engine& engine) {
  // The last list's length: frames rarely differ much, so the items seldom have to move while collected.
  thread_local std::size_t previousCount = 0;
  DrawList list;
  list.items.reserve(previousCount + previousCount / 4 + 16);
  if (Camera* camera = Camera::Main(engine)) {
    list.cameraCenter = Vector2(camera->GetTransform().Position());
    list.cameraHalfHeight = camera->ViewHalfExtents().y;
    list.clearColor = camera->BackgroundColor();
  }
  // The drawables in drawing order (scene order among equals), so that their items are made where
  // they stay; one whose items stray from its order is still put right by the sort after.
  struct Entry {
    DrawOrder order;
    std::uint32_t place;  // in scene order
    const IDrawable* drawable;
    const GameObject* object;
  };
  thread_local std::vector<Entry> entries;
  entries.clear();
  for (Scene* scene : {&engine.ActiveScene(), &engine.KeptScene()})
    for (GameObject* object : scene->DrawingObjects()) {
      if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
      for (const auto& c : object->Components()) {
        if (!c->BehaviourEnabled()) continue;
        const auto* drawable = c->As<const IDrawable>();
        if (!drawable) continue;
        // Filled in place, field by field: a whole entry put together first is written twice.
        Entry& entry = entries.emplace_back();
        entry.order = drawable->Order();
        entry.place = static_cast<std::uint32_t>(entries.size() - 1);
        entry.drawable = drawable;
        entry.object = object;
      }
    }
  // Scene order breaks ties: an unstable sort, which needs no buffer, gives the stable order.
  auto before = [](const Entry& a, const Entry& b) {
    if (a.order.space != b.order.space) return static_cast<int>(a.order.space) < static_cast<int>(b.order.space);
    if (a.order.sortingOrder != b.order.sortingOrder) return a.order.sortingOrder < b.order.sortingOrder;
    return a.place < b.place;
  };
  if (!std::is_sorted(entries.begin(), entries.end(), before)) std::sort(entries.begin(), entries.end(), before);
  for (const Entry& entry : entries) {
    std::size_t first = list.items.size();
    entry.drawable->CollectDraw(list.items);
    for (std::size_t i = first; i < list.items.size(); ++i) {
      list.items[i].sequence = static_cast<int>(i);
      if (list.items[i].objectName.empty()) list.items[i].objectName = entry.object->Name();
    }
  }
  SortDrawItems(list.items);
  previousCount = list.items.size();
  return list;
}

}  // namespace Platform
