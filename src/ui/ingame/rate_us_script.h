#pragma once
#include <string>

#include "platform/component.h"

namespace Misc {

// The rate control: opens the game's store page and grants a hint.
class RateUsScript : public Platform::Component {
 public:
  // The store page of this build's package (the id is a build setting).
  static std::string StoreUrl();
  void RateUs();
  void GiveHint();
};

}  // namespace Misc
