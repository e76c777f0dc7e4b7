#pragma once
#include "platform/component.h"

namespace Platform {
class Animator;
class GameObject;
class Toggle;
}  // namespace Platform

namespace UI::InGame {

// The settings panel: opens and closes, and binds its music and sound toggles to the mute switches.
class SettingsMenu : public Platform::Component {
 public:
  static const int Show;

  Platform::Toggle* musicToggle = nullptr;
  Platform::Toggle* soundToggle = nullptr;
  Platform::Toggle* vibrationToggle = nullptr;  // only where the device can vibrate
  Platform::Animator* animator = nullptr;
  // Shown under the open panel: it takes every pointer event, and a tap on it closes the panel.
  Platform::GameObject* dim = nullptr;

  void ShowMenu();
  void CloseMenu();
  void ToggleMusic();
  void ToggleSound();
  void ToggleVibration();
  // Sets the switches to the stored preferences.
  void ShowSwitches();
  bool IsOpen() const;
  std::string Describe() const override { return IsOpen() ? "open" : "closed"; }

 protected:
  void Awake() override;
  void Start() override { ShowSwitches(); }
};

}  // namespace UI::InGame
