#include "platform/ui/content_size_fitter.h"

#include "platform/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void ContentSizeFitter::FitNow() {
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  auto* grid = GetGameObject().GetComponent<GridLayoutGroup>();
  if (!rect || !grid) return;
  Vector2 preferred = grid->PreferredSize();
  // The size delta is what the box adds to its anchors' span.
  Vector2 span = rect->Size() - rect->sizeDelta;
  if (fitWidth) rect->sizeDelta.x = preferred.x - span.x;
  if (fitHeight) rect->sizeDelta.y = preferred.y - span.y;
}

}  // namespace Platform
