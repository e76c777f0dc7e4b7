#include "analytics/local_analytics_sdk.h"

#include "platform/json.h"
#include "platform/log.h"

namespace Misc {
using Platform::Log;

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
  try {
    ReleaseRecords();
  } catch (...) {  // only memory running out at the end: the game's end must not fail for a record
  }
}

void LocalAnalyticsSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> visibility,
                             std::optional<std::string>) {
  onGameVisibility = std::move(visibility);
  std::string error;
  initialized = file.Prepare(&error);
  if (!initialized) Log::Error("Analytics: events cannot be kept (" + error + ")");
  if (onInitComplete) onInitComplete();
}

void LocalAnalyticsSdk::ActivateApp() { LogAppEvent(ActivateAppEvent, std::nullopt, {}); }

void LocalAnalyticsSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                    const Platform::AnalyticsParameters& parameters) {
  if (held)
    heldEvents.push_back({name, valueToSum, parameters});
  else
    Write(name, valueToSum, parameters);
}

void LocalAnalyticsSdk::ReleaseRecords() {
  held = false;
  if (heldEvents.empty()) return;
  std::vector<HeldEvent> events = std::move(heldEvents);
  heldEvents.clear();
  for (const HeldEvent& event : events) Write(event.name, event.valueToSum, event.parameters);
}

void LocalAnalyticsSdk::Write(const std::string& name, std::optional<double> valueToSum,
                              const Platform::AnalyticsParameters& parameters) {
  Platform::Json record;
  record["event"] = name;
  if (valueToSum) record["valueToSum"] = *valueToSum;
  record["parameters"] = Platform::Json::Object();
  // A pair, not a structured binding: the web toolchain's clang cannot capture one.
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;
    std::visit([&record, &key](const auto& v) { record["parameters"][key] = v; }, parameter.second);
  }
  // Replacing bad UTF-8 keeps one odd text from costing the whole record.
  std::string line = record.Dump();
  Log::Info("Analytics event " + line);
  std::string error;
  if (!file.Append(line, &error)) Log::Error("Analytics: event " + name + " not kept (" + error + ")");
}

void LocalAnalyticsSdk::SetGameShown(bool shown) {
  if (onGameVisibility) onGameVisibility(shown);
}

}  // namespace Misc
