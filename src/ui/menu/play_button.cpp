/*
 * Turns a position in the level list into either the button's label or the level selected for
 * play. The public setters pair one source of position, saved progress or the board's level, with
 * one of two private actions, and both actions log an error and change nothing when the index is
 * negative.
 */
#include "ui/menu/play_button.h"

#include <algorithm>

#include "gameplay/level_map.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "progress/save_data.h"

namespace UI::MainMenu {
using Gameplay::Data::Level;
using Platform::Log;

namespace {
// The first playable level after `after`; past the last one, the last playable level.
int PlayableAfter(int after) {
  // A negative answer means there is no playable level further on, so the last playable one stands
  // in.
  int next = Level::NextPlayable(after);
  return next >= 0 ? next : Level::LastPlayable();
}
}  // namespace

int PlayButton::LastLevelIndex() { return PlayableAfter(Misc::SaveData::Instance().CurrentLevelIndex()); }

int PlayButton::NextLevelIndex() const {
  if (!levelMap || !levelMap->Level()) return -1;
  return PlayableAfter(levelMap->Level()->Index());
}

void PlayButton::ShowLevel(int index) {
  if (index < 0) {
    Log::Error("No level to show on the play button", &GetGameObject());
    return;
  }
  // Positions count from 0 and labels from 1, so index 4 is shown as 5.
  if (levelText) levelText->SetText(std::to_string(index + 1));
}

void PlayButton::SelectLevel(int index) {
  if (index < 0) {
    Log::Error("No level to play", &GetGameObject());
    return;
  }
  Level::SelectedLevel = Level::Levels()[static_cast<std::size_t>(index)];
}

void PlayButton::SetLastLevelText() { ShowLevel(LastLevelIndex()); }
void PlayButton::SetLastLevelToPlay() { SelectLevel(LastLevelIndex()); }
void PlayButton::SetNextLevelText() { ShowLevel(NextLevelIndex()); }
void PlayButton::SetNextLevelToPlay() { SelectLevel(NextLevelIndex()); }

std::string PlayButton::Describe() const {
  return levelText ? "shows=\"" + levelText->GetText() + "\"" : std::string();
}

}  // namespace UI::MainMenu
