/*
 * Emits one interface draw item holding the string and the four corners of its drawn box, or
 * nothing without a box, text or visible color.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"

namespace Platform {

void Text::Collect(std::vector<DrawItem>& out, int sortingOrder) const {
  RectTransform* rect = Rect();
  if (!rect || text.empty() || color.a <= 0) return;
  Platform::Rect box = DrawnBox(*rect);
  float own = rect->CanvasRect().Size().y;
  // Font size follows the drawn height: a 100-unit box drawn 50 high halves it.
  float scale = own > 0 ? rect->DrawnRect().Size().y / own : 1.0f;
  DrawItem& item = out.emplace_back(DrawKind::Text);
  item.space = DrawSpace::Interface;
  item.text = text;
  item.fontSize = fontSize * scale;
  item.alignment = static_cast<int>(alignment);
  item.color = color;
  item.sortingOrder = sortingOrder;
  item.corners[0] = box.min;
  item.corners[1] = {box.max.x, box.min.y};
  item.corners[2] = box.max;
  item.corners[3] = {box.min.x, box.max.y};
}

}  // namespace Platform
