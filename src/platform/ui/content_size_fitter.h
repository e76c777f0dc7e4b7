#pragma once
#include "platform/component.h"

namespace Platform {

// Sizes its box to the preferred size of the grid layout on the same object, on the axes asked
// for (a scroll view's content that grows with its children). Applied in LateUpdate and by FitNow.
class ContentSizeFitter : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = true;

  void FitNow();

 protected:
  void LateUpdate() override { FitNow(); }
};

}  // namespace Platform
