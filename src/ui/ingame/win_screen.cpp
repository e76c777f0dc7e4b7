/*
 * Hides its panel on waking and turns two calls into one static event, raised with true to dim the
 * music and false to bring it back.
 */
#include "ui/ingame/win_screen.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace UI::Deprecated {

Platform::Event<bool> WinScreen::DimMusicEvent;

void WinScreen::Awake() {
  if (winScreenPanel) winScreenPanel->SetActive(false);
}

void WinScreen::MuteMusic() {
  if (DimMusicEvent.HasListeners()) DimMusicEvent.Raise(true);
  Platform::Log::Info("Mute");
}

void WinScreen::UnmuteMusic() {
  if (DimMusicEvent.HasListeners()) DimMusicEvent.Raise(false);
  Platform::Log::Info("Unmute");
}

}  // namespace UI::Deprecated
