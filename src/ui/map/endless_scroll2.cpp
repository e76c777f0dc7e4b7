#include "ui/map/endless_scroll2.h"

#include <algorithm>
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

void EndlessScroll2::Awake() {
  if (!itemPrototype) {
    Log::Error("No item prototype!", &GetGameObject());
    return;
  }
  scrollRect = GetGameObject().GetComponent<ScrollRect>();
  contentRect = scrollRect->content;
  viewportRect = scrollRect->Viewport();
  columns = grid->constraintCount;
  rowHeight = grid->cellSize.y + grid->spacing.y;
  scrollRect->onValueChanged.Add(this, &EndlessScroll2::OnScroll);
}

void EndlessScroll2::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.Remove(this, &EndlessScroll2::OnScroll);
}

void EndlessScroll2::Start() {
  if (!scrollRect) return;
  itemPrototype->SetActive(false);
  int visibleRows = ListRows::VisibleRows(viewportRect->Size().y, grid->cellSize.y + grid->spacing.y);
  auto* placement = itemPrototype->GetComponent<RectTransform>();
  for (int i = 0; i < (visibleRows + 3) * columns; ++i) {
    GameObject& item = GetEngine().Instantiate(itemTemplate, &contentRect->GetTransform());
    if (auto* rect = item.GetComponent<RectTransform>(); rect && placement) rect->CopyPlacementFrom(*placement);
    item.SetName(std::to_string(i));
    ShowNumber(item, i + 1);
    ++maxItemIndex;
  }
  contentRect->sizeDelta.y = rowHeight * 8 - grid->spacing.y;
  GetEngine().Destroy(*itemPrototype);
  itemPrototype = nullptr;
}

void EndlessScroll2::ShowNumber(GameObject& item, int number) {
  if (auto* label = item.GetComponentInChildren<Text>(true)) label->SetText(std::to_string(number));
  // Numbers before the first item are hidden as those past the last one are.
  item.SetActive(number >= 1 && number <= TotalItemCount);
}

void EndlessScroll2::OnScroll(Vector2) { CheckCurrentRow(); }

void EndlessScroll2::CheckCurrentRow() {
  UpdateCurrentRow();
  int previous = deltaRow;
  deltaRow = currentRow;
  if (previous == currentRow) return;
  int d = previous - currentRow;
  // Past either end of the list the pool stays, and so does the row it stands for: the way back
  // then moves exactly the rows that went, never more.
  if (d > 0) {
    bool pastTheEnd = maxItemIndex >= TotalItemCount && currentRow < -1;
    ShiftUp(d);
    if (pastTheEnd) deltaRow = previous;
  }
  if (d < 0) {
    int back = std::max(d, -(minItemIndex / columns));
    ShiftDown(back < 0 ? back : d);
    deltaRow = previous - back;
  }
}

void EndlessScroll2::UpdateCurrentRow() { currentRow = ListRows::RowAt(contentRect->anchoredPosition.y, rowHeight); }

void EndlessScroll2::ShiftUp(int delta) {
  // Rows are recycled this way only once the content stands two or more rows below its start.
  if (currentRow >= -1) return;
  if (maxItemIndex >= TotalItemCount) return;
  Transform& gridTransform = grid->GetTransform();
  for (int i = 0; i < delta * columns; ++i) {
    ++maxItemIndex;
    ++minItemIndex;
    Transform& item = *gridTransform.GetChild(0);
    ShowNumber(item.GetGameObject(), maxItemIndex);
    item.SetAsLastSibling();
  }
  int b = static_cast<int>(Math::RoundHalfToEven(rowHeight * static_cast<float>(delta)));
  grid->padding.top -= b;
  grid->padding.bottom += b;
  contentRect->sizeDelta.y += static_cast<float>(b);
  UpdateCurrentRow();
}

void EndlessScroll2::ShiftDown(int delta) {
  Log::Info("Test", &GetGameObject());
  if (minItemIndex <= 0) return;
  Transform& gridTransform = grid->GetTransform();
  for (int i = 0; i < -delta * columns; ++i) {
    --maxItemIndex;
    --minItemIndex;
    Transform& item = *gridTransform.GetChild(gridTransform.ChildCount() - 1);
    ShowNumber(item.GetGameObject(), minItemIndex + 1);
    item.SetAsFirstSibling();
  }
  int b = static_cast<int>(Math::RoundHalfToEven(rowHeight * static_cast<float>(-delta)));
  grid->padding.top += b;
  grid->padding.bottom -= b;
  contentRect->sizeDelta.y -= static_cast<float>(b);
  UpdateCurrentRow();
}

void EndlessScroll2::OnEndDrag(PointerEventData&) {
  if (!scrollRect) return;
  Vector2 velocity = scrollRect->Velocity();
  scrollRect->StopMovement();
  // Only padding beyond what the rows before the pool stand on is folded: those rows need their
  // room below the items, or the way back leaves the padding negative and the viewport blank.
  int rowsBefore = minItemIndex / columns;  // whole rows only
  int kept = static_cast<int>(Math::RoundHalfToEven(rowHeight * static_cast<float>(rowsBefore)));
  int a = std::max(0, grid->padding.bottom - kept);
  grid->padding.bottom -= a;
  contentRect->anchoredPosition.y += static_cast<float>(a);
  contentRect->sizeDelta.y -= static_cast<float>(a);
  UpdateCurrentRow();
  // The fold moved the content, not the items: the next check must not take it for a scroll.
  // Only the fold moves the row; a list held at one of its ends keeps the row its pool stands
  // for, or the spring back from the pull would send rows round.
  deltaRow += static_cast<int>(Math::RoundHalfToEven(static_cast<float>(a) / rowHeight));
  scrollRect->SetVelocity(velocity);  // the scroll goes on with its momentum
}

std::string EndlessScroll2::Describe() const {
  if (maxItemIndex == 0) return "not seeded";
  return "shown " + std::to_string(minItemIndex + 1) + "-" + std::to_string(maxItemIndex) +
         " row=" + std::to_string(currentRow);
}

}  // namespace UI::Map
