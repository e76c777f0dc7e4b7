#include "ui/map/map_start_scroll.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/map/map_button.h"
#include "ui/map/map_panel.h"

namespace UI::Map {
using namespace Platform;

void MapStartScroll::Start() {
  auto* scroll = GetGameObject().GetComponent<ScrollRect>();
  if (!scroll || !scroll->content) return;
  RectTransform& content = *scroll->content;
  // The buttons were made this frame: lay them out now rather than at the frame's end.
  if (auto* grid = content.GetGameObject().GetComponent<GridLayoutGroup>()) grid->LayoutNow();
  if (auto* fitter = content.GetGameObject().GetComponent<ContentSizeFitter>()) fitter->FitNow();
  // The panel that built the map knows its Current button: asking each button would read a long
  // map through once more.
  auto* panel = GetGameObject().GetComponent<MapPanel>();
  const MapButton* current = panel ? panel->CurrentButton() : nullptr;
  if (!current || current->GetGameObject().IsDestroyed()) return;
  Rect view = scroll->Viewport()->CanvasRect(), box = content.CanvasRect();
  Rect button = current->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
  // How far the content must rise for the button's centre to sit on the viewport's.
  float rise = view.Center().y - button.Center().y;
  float highest = std::max(0.0f, box.Size().y - view.Size().y);
  // The content hangs from the viewport's top: anchored y 0 shows its top rows, more the lower.
  float target = std::clamp(content.anchoredPosition.y + rise, 0.0f, highest);
  scroll->SetContentAnchoredPosition({content.anchoredPosition.x, target});
  startY = target;
}

std::string MapStartScroll::Describe() const { return "start y=" + std::to_string(static_cast<int>(startY)); }

}  // namespace UI::Map
