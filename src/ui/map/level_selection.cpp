/*
 * Clears the grid, then fills it with one button for each entry of Level::Levels(), in list order;
 * each copy gets its level here and uses it in LevelButton::LoadLevel.
 */
#include "ui/map/level_selection.h"

#include <string>

#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/map/level_button.h"

namespace UI::Map {
using namespace Platform;

void LevelSelection::Start() {
  // At once, not at the end of the frame, so the new buttons are the grid's only children.
  int samples = ButtonGrid->ChildCount();
  // Child 0 each time, since a removal moves the others down: with 4 samples, GetChild(i) would
  // find only 2 left at i = 2.
  for (int i = 0; i < samples; ++i) GetEngine().DestroyImmediate(ButtonGrid->GetChild(0)->GetGameObject());

  const auto& levels = Gameplay::Data::Level::Levels();
  auto* placement = LevelButtonPrefab ? LevelButtonPrefab->GetComponent<RectTransform>() : nullptr;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    GameObject& copy = GetEngine().Instantiate(LevelButtonTemplate, ButtonGrid);
    if (auto* rect = copy.GetComponent<RectTransform>(); rect && placement) rect->CopyPlacementFrom(*placement);
    auto* button = copy.GetComponent<LevelButton>();
    if (!button) continue;
    if (button->LevelNumberText) button->LevelNumberText->SetText(std::to_string(i + 1));
    button->LevelToLoad = levels[i];
    // LoadLevel refuses such a level too; this stops the click earlier.
    if (!levels[i]->Playable())
      if (auto* clickable = copy.GetComponent<Platform::Button>()) clickable->SetInteractable(false);
  }
}

}  // namespace UI::Map
