#include "ui/map/endless_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/map/list_rows.h"

namespace UI::Map {
using namespace Platform;

int EndlessScroll::RowHeight() const {
  return static_cast<int>(Math::RoundHalfToEven(grid->cellSize.y + grid->spacing.y));
}

void EndlessScroll::Awake() {
  if (!itemPrototypeTransform) {
    Log::Error("No item prototype!!!", &GetGameObject());
    return;
  }
  scrollRect = GetGameObject().GetComponent<ScrollRect>();
  contentRect = scrollRect->content;
  scrollRect->onValueChanged.Add(this, &EndlessScroll::OnScroll);
}

void EndlessScroll::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.Remove(this, &EndlessScroll::OnScroll);
}

void EndlessScroll::Start() {
  if (scrollRect) StartSequence(OnSeedData());
}

Sequence EndlessScroll::OnSeedData() {
  co_await NextFrame();
  GameObject& prototype = itemPrototypeTransform->GetGameObject();
  prototype.SetActive(false);
  int columns = grid->constraintCount;
  int visibleRows = ListRows::VisibleRows(viewportRect->Size().y, grid->cellSize.y + grid->spacing.y);
  for (int i = 0; i < columns * (visibleRows + 3); ++i) {
    GameObject& item = GetEngine().Instantiate(itemTemplate, &contentRect->GetTransform());
    if (auto* rect = item.GetComponent<RectTransform>()) rect->CopyPlacementFrom(*itemPrototypeTransform);
    item.SetName(std::to_string(i));
    ShowNumber(item, i + 1);
    ++lastAdded;
    ++itemCount;
  }
  contentRect->sizeDelta.y = static_cast<float>(RowHeight() * 8);
  GetEngine().Destroy(prototype);
  itemPrototypeTransform = nullptr;
}

void EndlessScroll::ShowNumber(GameObject& item, int number) {
  if (auto* label = item.GetComponentInChildren<Text>(true)) label->SetText(std::to_string(number));
  // Numbers before the first item are hidden as those past the last one are, so scrolling back
  // over the start never shows 0 or below.
  item.SetActive(number >= 1 && number <= TotalItemCount);
}

void EndlessScroll::OnScroll(Vector2) {
  if (lastAdded < 1) return;
  int row = ListRows::RowAt(contentRect->anchoredPosition.y, static_cast<float>(RowHeight()));
  if (row == currentRow) return;
  int delta = currentRow - row;
  // On while numbers are left and back down to the first: past either end of the list the pool
  // and the row it stands for stay put, so the way back moves exactly the rows that went.
  int columns = grid->constraintCount;
  int rowsAhead = lastAdded >= TotalItemCount ? 0 : (TotalItemCount - lastAdded + columns - 1) / columns;
  int rowsBefore = (lastAdded - itemCount) / columns;
  int moved = std::clamp(delta, -rowsBefore, rowsAhead);
  heldAtAnEnd = moved != delta;
  if (moved == 0) return;
  Permutate(moved);
  Log::Info(std::to_string(moved), &GetGameObject());
  if (moved == delta)
    UpdateCurrentRow();
  else
    currentRow -= moved;
}

void EndlessScroll::Permutate(int delta) {
  int sign = (delta > 0) - (delta < 0);
  Log::Info(std::to_string(sign), &GetGameObject());
  Vector2 velocity = scrollRect->Velocity();
  scrollRect->StopMovement();
  Transform& gridTransform = grid->GetTransform();
  int columns = grid->constraintCount;
  if (sign == 1) {
    for (int i = 0; i < delta * columns; ++i) {
      ++lastAdded;
      Transform& item = *gridTransform.GetChild(0);
      ShowNumber(item.GetGameObject(), lastAdded);
      item.SetAsLastSibling();
    }
    grid->padding.bottom += RowHeight() * delta;
  } else if (sign == -1) {
    for (int i = 0; i < -delta * columns; ++i) {
      --lastAdded;
      Transform& item = *gridTransform.GetChild(gridTransform.ChildCount() - 1);
      ShowNumber(item.GetGameObject(), lastAdded - itemCount + 1);
      item.SetAsFirstSibling();
    }
    grid->padding.top += RowHeight() * delta;
    // The rows put in front push the others up; the items stand on the bottom padding, so it shrinks as much.
    grid->padding.bottom += RowHeight() * delta;
  } else {
    scrollRect->SetVelocity(velocity);
    return;
  }
  contentRect->sizeDelta.y += static_cast<float>(delta * RowHeight());
  scrollRect->SetVelocity(velocity);  // the scroll keeps its momentum
}

void EndlessScroll::UpdateCurrentRow() {
  currentRow = ListRows::RowAt(contentRect->anchoredPosition.y, static_cast<float>(RowHeight()));
}

void EndlessScroll::OnBeginDrag(PointerEventData&) {
  // Held at an end, the row stays the one the pool stands for.
  if (contentRect && !heldAtAnEnd) UpdateCurrentRow();
}

void EndlessScroll::OnEndDrag(PointerEventData&) {
  if (!contentRect) return;
  // The padding that piled up below the items becomes content position, so the content does
  // not keep growing; but the rows before the pool keep theirs, or the way back to them would
  // find no room and the items would hang below the content.
  int rowsBefore = (lastAdded - itemCount) / grid->constraintCount;
  int bottom = std::max(0, grid->padding.bottom - rowsBefore * RowHeight());
  grid->padding.bottom -= bottom;
  contentRect->anchoredPosition.y += static_cast<float>(bottom);
  contentRect->sizeDelta.y -= static_cast<float>(bottom);
  // The row moves with the fold only: a list held at one of its ends keeps the row its pool
  // stands for, or the spring back from the pull would send rows round.
  currentRow += bottom / RowHeight();
}

std::string EndlessScroll::Describe() const {
  if (itemCount == 0) return "not seeded";
  return "items=" + std::to_string(itemCount) + " shown " + std::to_string(lastAdded - itemCount + 1) + "-" +
         std::to_string(lastAdded) + " row=" + std::to_string(currentRow);
}

}  // namespace UI::Map
