#pragma once
#include "platform/component.h"

namespace Gameplay {

// The tray area where the pieces wait; its size is for authoring only.
class Roster : public Platform::Component {
 public:
  int width = 10;
  int height = 6;
  int scale = 1;
  bool ShowBounds = false;
  int Width() const { return width; }
  int Height() const { return height; }
  int Scale() const { return scale; }
};

}  // namespace Gameplay
