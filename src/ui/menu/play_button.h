#pragma once
#include "gameplay/data/level.h"
#include "platform/component.h"
#include "platform/event.h"

namespace Platform {
class Text;
}
namespace Gameplay {
class LevelMap;
}

namespace UI::MainMenu {

// A play button that names a level and selects it: the level after the furthest one won (the
// menu), or the level after the one on the board (the game scene). Past the end of the list it
// names and selects the last level, so a player who has won them all can still play.
class PlayButton : public Platform::Component {
 public:
  Platform::Event<> OnStart;
  Platform::Text* levelText = nullptr;
  Gameplay::LevelMap* levelMap = nullptr;

  void SetLastLevelText();
  void SetLastLevelToPlay();
  void SetNextLevelText();
  void SetNextLevelToPlay();

  // Positions in the level list, held to its bounds; -1 when the list is empty or there is no board.
  static int LastLevelIndex();
  int NextLevelIndex() const;
  std::string Describe() const override;

 protected:
  void Start() override { OnStart.Raise(); }

 private:
  void ShowLevel(int index);
  void SelectLevel(int index);
};

}  // namespace UI::MainMenu
