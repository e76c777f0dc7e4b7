#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

using AnalyticsValue = std::variant<std::string, int, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// The analytics SDK of a social network, as the game uses it. Callbacks come on the main thread.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual bool IsInitialized() const = 0;
  // onGameVisibility gets false while the SDK's own interface covers the game, true when it is back.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameVisibility,
                    std::optional<std::string> authResponse) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const AnalyticsParameters& parameters) = 0;
  // While held, the events' records wait in memory and are put out at the release, in order: a
  // front end keeps that work out of its first frame.
  virtual void HoldRecords() {}
  virtual void ReleaseRecords() {}
};

}  // namespace Platform
