#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "analytics/json_lines_file.h"
#include "platform/analytics_sdk.h"

namespace Misc {

// The game's own analytics SDK: nothing leaves the device. Each event is written to the debug
// log and appended as {"event": name, "parameters": {…}} to analytics.jsonl in the data folder.
class LocalAnalyticsSdk : public Platform::AnalyticsSdk {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr const char* ActivateAppEvent = "fb_mobile_activate_app";

  explicit LocalAnalyticsSdk(const std::filesystem::path& dataFolder) : file(dataFolder / FileName) {}
  // Records held at the end are written then: none is lost.
  ~LocalAnalyticsSdk() override;

  bool IsInitialized() const override { return initialized; }
  // Ready once the events file can be written; the init-complete callback comes either way.
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameVisibility,
            std::optional<std::string> authResponse) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const Platform::AnalyticsParameters& parameters) override;

  // This SDK has no interface of its own to cover the game with; this stands in for one.
  void SetGameShown(bool shown);
  const std::filesystem::path& File() const { return file.Path(); }

  // Held, each record is logged and written at the release.
  void HoldRecords() override { held = true; }
  void ReleaseRecords() override;

 private:
  // An event as it was logged, made into its record once released.
  struct HeldEvent {
    std::string name;
    std::optional<double> valueToSum;
    Platform::AnalyticsParameters parameters;
  };
  void Write(const std::string& name, std::optional<double> valueToSum,
             const Platform::AnalyticsParameters& parameters);

  JsonLinesFile file;
  bool initialized = false;
  bool held = false;
  std::vector<HeldEvent> heldEvents;
  std::function<void(bool)> onGameVisibility;
};

}  // namespace Misc
