#pragma once
#include "platform/component.h"

namespace UI::Map {

// Keeps a scroll content as tall as the grid of buttons on it, so the scroll view's bounds end
// at the last row however many levels there are.
class MapContentFitter : public Platform::Component {
 public:
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }
};

}  // namespace UI::Map
