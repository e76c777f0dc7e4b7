#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/component.h"

namespace Platform {

class Animator;

// What an animator's parameters do to its objects: made by an animator controller, one per animator.
class AnimatorPlayback {
 public:
  virtual ~AnimatorPlayback() = default;
  virtual void OnTrigger(int hash) = 0;
  virtual void OnBool(int hash, bool value) = 0;
  virtual void Update(float deltaTime) = 0;
};

// Scene data: the states and parameters an animator knows, and the effect of each.
class AnimatorController {
 public:
  virtual ~AnimatorController() = default;
  virtual std::string Name() const = 0;
  virtual std::unique_ptr<AnimatorPlayback> Bind(Animator& animator) const = 0;
};

// Hashed trigger and boolean parameters, handed to the controller's playback.
class Animator : public Component {
 public:
  static int StringToHash(const std::string& name);

  void SetController(std::shared_ptr<const AnimatorController> value);
  const AnimatorController* Controller() const { return controller.get(); }

  void SetTrigger(int hash);
  void ResetTrigger(int hash) { triggers.erase(hash); }
  void SetBool(int hash, bool value);
  bool GetBool(int hash) const;
  // How often a trigger has been set since the animator was made (for tests and the dump).
  int TriggerCount(int hash) const;
  bool IsTriggerPending(int hash) const { return triggers.count(hash) > 0; }
  // A playback takes a trigger when it acts on it.
  void ConsumeTrigger(int hash) { triggers.erase(hash); }

  std::string Describe() const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<const AnimatorController> controller;
  std::unique_ptr<AnimatorPlayback> playback;
  std::map<int, bool> bools;
  std::map<int, bool> triggers;
  std::map<int, int> triggerCounts;
};

}  // namespace Platform
