/*
 * Passes the button's level to the game scene through the static Level::SelectedLevel, which is
 * therefore set before the scene is loaded.
 */
#include "ui/map/level_button.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/text.h"

namespace UI::Map {

void LevelButton::LoadLevel() {
  // A missing or unplayable level leaves the earlier selection as it was.
  if (!LevelToLoad || !LevelToLoad->Playable()) {
    Platform::Log::Warning("This level cannot be played", &GetGameObject());
    return;
  }
  Gameplay::Data::Level::SelectedLevel = LevelToLoad;
  GetEngine().LoadScene("Game");
}

std::string LevelButton::Describe() const {
  std::string s = "level=" + (LevelToLoad ? LevelToLoad->Name : std::string("none"));
  if (LevelNumberText) s += " number=" + LevelNumberText->GetText();
  return s;
}

}  // namespace UI::Map
