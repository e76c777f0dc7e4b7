#include "ui/map/map_content_fitter.h"

#include "platform/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace UI::Map {

void MapContentFitter::Fit() {
  auto* grid = GetGameObject().GetComponent<Platform::GridLayoutGroup>();
  auto* rect = GetGameObject().GetComponent<Platform::RectTransform>();
  if (!grid || !rect) return;
  // The content stretches across its parent, so only its height is its own.
  float height = grid->PreferredSize().y;
  float parentHeight = rect->ParentRect().Size().y;
  rect->sizeDelta.y = height - (rect->anchorMax.y - rect->anchorMin.y) * parentHeight;
}

}  // namespace UI::Map
