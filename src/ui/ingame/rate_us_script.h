#pragma once
#include <string>

#include "platform/component.h"

namespace Misc {

// The rate control: opens the game's store page and grants a hint.
class RateUsScript : public Platform::Component {
 public:
  // The store page of this build's package (the id is a build setting).
  static std::string StoreUrl();
  // The web page of the game set for the build (TESSEL_STORE_PAGE_URL); empty when none is.
  static std::string ConfiguredPage();
  // The page when one is set, else the store link.
  static std::string RatePage();
  void RateUs();
  void GiveHint();
};

}  // namespace Misc
