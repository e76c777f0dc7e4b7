/*
 * Chooses between the configured web page and the market link, and has the engine open it. Opening
 * the page and granting the single hint are separate calls; neither triggers the other.
 */
#include "ui/ingame/rate_us_script.h"

#include "hints/hint_manager.h"
#include "platform/engine.h"

#ifndef TESSEL_STORE_PACKAGE_ID
#error "TESSEL_STORE_PACKAGE_ID is a build setting"
#endif
#ifndef TESSEL_STORE_PAGE_URL
#define TESSEL_STORE_PAGE_URL ""
#endif

namespace Misc {

std::string RateUsScript::StoreUrl() { return std::string("market://details?id=") + TESSEL_STORE_PACKAGE_ID; }

std::string RateUsScript::ConfiguredPage() { return TESSEL_STORE_PAGE_URL; }

std::string RateUsScript::RatePage() { return ConfiguredPage().empty() ? StoreUrl() : ConfiguredPage(); }

void RateUsScript::RateUs() { GetEngine().OpenUrl(RatePage()); }

void RateUsScript::GiveHint() { Gameplay::HintManager::GrantHints(1); }

}  // namespace Misc
