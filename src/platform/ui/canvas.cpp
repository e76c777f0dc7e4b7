/*
 * Fits the reference box into the window and flattens the hierarchy below it into a list of
 * visits, each a graphic with the mask box in force there. Drawing takes the list forwards and hit
 * testing takes it backwards, so what is drawn last is hit first. Both hold a FrozenLayout
 * meanwhile, which lets the boxes reuse each other's results.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

float Canvas::Scale() const {
  const Engine& engine = GetEngine();
  // The smaller ratio lets the whole box fit: a 1080 x 2400 window over 1080 x 1920 gives min(1,
  // 1.25) = 1, and Offset leaves 240 pixels below and above.
  return std::min(engine.ScreenWidth() / referenceResolution.x, engine.ScreenHeight() / referenceResolution.y);
}

Vector2 Canvas::Offset() const {
  const Engine& engine = GetEngine();
  return (Vector2(engine.ScreenWidth(), engine.ScreenHeight()) - referenceResolution * Scale()) * 0.5f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  float scale = Scale();
  // A window without width or height gives scale 0, which must not be divided by.
  return scale > 0 ? (screen - Offset()) / scale : Vector2(0);
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * Scale() + Offset(); }

// The clip is passed by value, so a mask narrows its own graphics and its descendants but not its
// siblings.
void Canvas::Walk(const Transform& t, bool clipped, Vector4 clip, std::vector<Visit>& out) const {
  const GameObject& object = t.GetGameObject();
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  if (object.GetComponent<RectMask>()) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
      Rect box = rect->DrawnRect();
      Vector4 mine(box.min.x, box.min.y, box.max.x, box.max.y);
      // Nested masks intersect. Disjoint ones leave a minimum above its maximum, a box that no
      // point passes in Raycast.
      clip = clipped ? Vector4(std::max(clip.x, mine.x), std::max(clip.y, mine.y), std::min(clip.z, mine.z),
                               std::min(clip.w, mine.w))
                     : mine;
      clipped = true;
    }
  }
  for (const auto& c : object.Components())
    if (auto* graphic = c->As<const Graphic>(); graphic && graphic->BehaviourEnabled())
      out.push_back({graphic, clipped, clip});
  // Of a long grid inside a mask, only the cells near the mask's box can show.
  if (auto* grid = clipped ? object.GetComponent<GridLayoutGroup>() : nullptr) {
    std::vector<const Transform*> near;
    // On false the grid has added nothing, and the full walk below takes over.
    if (grid->ChildrenNear({{clip.x, clip.y}, {clip.z, clip.w}}, near)) {
      for (const Transform* child : near) Walk(*child, clipped, clip, out);
      return;
    }
  }
  for (const Transform* child : t.Children()) Walk(*child, clipped, clip, out);
}

void Canvas::CollectDraw(std::vector<DrawItem>& out) const {
  RectTransform::FrozenLayout frozen;
  // Kept from frame to frame: the walk seldom finds more than last time.
  thread_local std::vector<Visit> visits;
  visits.clear();
  for (const Transform* child : GetTransform().Children()) Walk(*child, false, Vector4(0), visits);
  for (const Visit& v : visits) {
    // A graphic may add no item or several, so all from this index on get its clip and name.
    std::size_t first = out.size();
    v.graphic->Collect(out, sortingOrder);
    for (std::size_t i = first; i < out.size(); ++i) {
      out[i].clipped = v.clipped;
      out[i].clip = v.clip;
      out[i].objectName = v.graphic->GetGameObject().Name();
      if (behindWorld) out[i].space = DrawSpace::Backdrop;
    }
  }
}

GameObject* Canvas::Raycast(Vector2 point) const {
  RectTransform::FrozenLayout frozen;
  std::vector<Visit> visits;
  for (const Transform* child : GetTransform().Children()) Walk(*child, false, Vector4(0), visits);
  for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
    const Graphic* graphic = it->graphic;
    if (!graphic->raycastTarget || graphic->Alpha() <= 0.001f) continue;
    if (it->clipped &&
        !(point.x >= it->clip.x && point.y >= it->clip.y && point.x <= it->clip.z && point.y <= it->clip.w))
      continue;
    RectTransform* rect = graphic->Rect();
    if (rect && graphic->DrawnBox(*rect).Contains(point)) return &graphic->GetGameObject();
  }
  return nullptr;
}

void Canvas::OnEnable() {
  if (behindWorld) return;
  // The callback holds this, so OnDisable has to remove it.
  GetEngine().Pointer().AddRaycaster(
      this, [this](Vector2 screen) { return Raycast(ScreenToCanvas(screen)); }, sortingOrder);
}

void Canvas::OnDisable() { GetEngine().Pointer().RemoveRaycaster(this); }

}  // namespace Platform
