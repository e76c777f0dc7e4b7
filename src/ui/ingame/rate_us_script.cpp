#include "ui/ingame/rate_us_script.h"

#include "hints/hint_manager.h"
#include "platform/engine.h"

#ifndef TESSEL_STORE_PACKAGE_ID
#error "TESSEL_STORE_PACKAGE_ID is a build setting"
#endif

namespace Misc {

std::string RateUsScript::StoreUrl() { return std::string("market://details?id=") + TESSEL_STORE_PACKAGE_ID; }

void RateUsScript::RateUs() { GetEngine().OpenUrl(StoreUrl()); }

void RateUsScript::GiveHint() { Gameplay::HintManager::GrantHints(1); }

}  // namespace Misc
