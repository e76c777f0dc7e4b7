#pragma once
#include <cmath>

namespace UI::Map::ListRows {

// Rows of a recycled list that a viewport of this height shows, a part row counting as one.
inline int VisibleRows(float viewportHeight, float rowHeight) {
  return static_cast<int>(std::ceil(viewportHeight / rowHeight));
}

// The row the content stands at: its anchored y in rows, rounded up (0.4 rows is row 1).
inline int RowAt(float contentY, float rowHeight) { return static_cast<int>(std::ceil(contentY / rowHeight)); }

}  // namespace UI::Map::ListRows
