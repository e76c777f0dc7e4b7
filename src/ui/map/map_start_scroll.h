#pragma once
#include "platform/component.h"

namespace UI::Map {

// Opens the level map with the next level to play in view: once the map is built, the content
// scrolls so that the Current button sits in the middle of the viewport, clamped to the ends.
// Placed after the map panel on the scroll view, so it starts after the buttons are made; the
// panel tells which button is the Current one.
class MapStartScroll : public Platform::Component {
 public:
  // Where the content stood after the start, for dumps and tests.
  std::string Describe() const override;

 protected:
  void Start() override;

 private:
  float startY = 0;
};

}  // namespace UI::Map
