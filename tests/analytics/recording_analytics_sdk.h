/*
 * Splits the recorder in two: the engine owns the SDK object, while the journal is shared with the
 * test and holds the calls, the flags and the visibility callback. A test can steer Init
 * beforehand and read the calls even once the SDK object is gone.
 */
#pragma once
// An analytics SDK that writes down what the game asks of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics_sdk.h"

namespace TestSupport {

struct AnalyticsJournal {
  std::vector<std::string> calls;  // "init", "activate", or an event: "name key=value …"
  bool initSucceeds = true;
  bool initialized = false;
  // Empty until Init stores the game's callback here, so a test can play the SDK's overlay.
  std::function<void(bool)> visibility;

  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> found;
    // Matches by prefix, so a name that begins another event's name finds both.
    for (const auto& call : calls)
      if (call.rfind(name, 0) == 0) found.push_back(call);
    return found;
  }
};

class RecordingAnalyticsSdk : public Platform::AnalyticsSdk {
 public:
  explicit RecordingAnalyticsSdk(std::shared_ptr<AnalyticsJournal> journal) : journal(std::move(journal)) {}

  bool IsInitialized() const override { return journal->initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameVisibility,
            std::optional<std::string> authResponse) override {
    journal->calls.push_back(authResponse ? "init with auth" : "init");
    journal->visibility = std::move(onGameVisibility);
    // Set before the completion callback, which can then read the result; the callback runs after
    // a failure too.
    journal->initialized = journal->initSucceeds;
    if (onInitComplete) onInitComplete();
  }
  void ActivateApp() override { journal->calls.push_back("activate"); }
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const Platform::AnalyticsParameters& parameters) override {
    std::string call = name;
    // std::to_string writes six decimals, so 1.5 becomes " sum=1.500000".
    if (valueToSum) call += " sum=" + std::to_string(*valueToSum);
    for (const auto& [key, value] : parameters) {
      const std::string* text = std::get_if<std::string>(&value);
      // Numbers are not spelled out, so a level sent as a number instead of text shows up as a
      // mismatch.
      call += " " + key + "=" + (text ? *text : std::string("(not a string)"));
    }
    journal->calls.push_back(call);
  }

 private:
  std::shared_ptr<AnalyticsJournal> journal;
};

}  // namespace TestSupport
