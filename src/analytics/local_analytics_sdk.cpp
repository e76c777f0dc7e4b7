#include "analytics/local_analytics_sdk.h"

#include "platform/json.h"
#include "platform/log.h"

namespace Misc {
using Platform::Log;

LocalAnalyticsSdk::~LocalAnalyticsSdk() { ReleaseRecords(); }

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
  if (held)
    heldRecords.emplace_back(name, std::move(line));
  else
    Write(name, line);
}

void LocalAnalyticsSdk::ReleaseRecords() {
  held = false;
  if (heldRecords.empty()) return;
  std::vector<std::pair<std::string, std::string>> records = std::move(heldRecords);
  heldRecords.clear();
  for (const auto& [name, line] : records) Write(name, line);
}

void LocalAnalyticsSdk::Write(const std::string& name, const std::string& line) {
  Log::Info("Analytics event " + line);
  std::string error;
  if (!file.Append(line, &error)) Log::Error("Analytics: event " + name + " not kept (" + error + ")");
}

void LocalAnalyticsSdk::SetGameShown(bool shown) {
  if (onGameVisibility) onGameVisibility(shown);
}

}  // namespace Misc
