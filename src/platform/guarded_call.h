#pragma once
#include <exception>
#include <string>

namespace Platform {

class Component;

// Writes to the log that a call into the game threw: the step, the component's type and its
// object's name (when known) and what was thrown.
void ReportThrow(const Component* component, const char* step, const std::string& what);

// Runs one call into the game (a lifecycle step, a pointer event, an event's handler). Whatever
// it throws is logged with the object's name and the game goes on with the next call, as it does
// after any other fault it reports: nothing thrown reaches the player.
template <typename Call>
void GuardedCall(const Component* component, const char* step, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportThrow(component, step, error.what());
  } catch (...) {
    ReportThrow(component, step, "an exception that is not a std::exception");
  }
}

}  // namespace Platform
