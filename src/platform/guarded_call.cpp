/*
 * Words the log entry for a throw that GuardedCall caught; the component may be null, and then the
 * step alone says where it happened.
 */
#include "platform/guarded_call.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace Platform {

void ReportThrow(const Component* component, const char* step, const std::string& what) {
  const GameObject* owner = component ? &component->GetGameObject() : nullptr;
  std::string where = component ? component->TypeName() + "." + step : std::string(step);
  if (owner) where += " on \"" + owner->Name() + "\"";
  Log::Error(where + " threw: " + what + "; the game goes on", owner);
}

}  // namespace Platform
