/*
 * Treats the animator's Show flag as the record of whether the panel is open and moves the dim
 * object along with it. Preferences flow to the switches on start, and the toggle methods carry a
 * switch's state back.
 */
#include "ui/ingame/settings_menu.h"

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/ui/toggle.h"
#include "progress/preferences.h"

namespace UI::InGame {
using Misc::Preferences;

const int SettingsMenu::Show = Platform::Animator::StringToHash("Show");

void SettingsMenu::ShowSwitches() {
  // Mute preferences are negated in both directions: MuteMusic true shows the switch off. Setting
  // without notifying keeps this refresh from being taken for a player's change.
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(!Preferences::MuteMusic());
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(!Preferences::MuteSound());
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(Preferences::Vibration());
}

void SettingsMenu::Awake() {
  if (dim) dim->SetActive(false);
}

void SettingsMenu::ShowMenu() {
  if (animator) animator->SetBool(Show, true);
  if (dim) dim->SetActive(true);
}

void SettingsMenu::CloseMenu() {
  if (animator) animator->SetBool(Show, false);
  if (dim) dim->SetActive(false);
}

bool SettingsMenu::IsOpen() const { return animator && animator->GetBool(Show); }

void SettingsMenu::ToggleMusic() { Preferences::SetMuteMusic(!musicToggle->IsOn()); }
void SettingsMenu::ToggleSound() { Preferences::SetMuteSound(!soundToggle->IsOn()); }
void SettingsMenu::ToggleVibration() { Preferences::SetVibration(vibrationToggle->IsOn()); }

}  // namespace UI::InGame
