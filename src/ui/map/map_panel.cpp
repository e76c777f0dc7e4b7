#include "ui/map/map_panel.h"

#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/save_data.h"
#include "ui/map/map_button.h"

namespace UI::Map {
using namespace Platform;
using Gameplay::Data::Level;
using Type = MapButton::MapButtonType;

namespace {
// Levels that cannot be played are passed over: the next to play is the first playable one
// after the furthest won.
Type TypeOf(const Level& level, int i, int furthestWon, int next) {
  if (!level.Playable()) return Type::Unavailable;
  Type type = i > furthestWon ? Type::Locked : Type::Unlocked;
  if (i == 0) type = Type::Unlocked;  // the first level is always open
  if (i == next) type = Type::Current;
  return type;
}
}  // namespace

void MapPanel::Start() {
  scrollRect = GetGameObject().GetComponent<ScrollRect>();
  if (!scrollRect || !scrollRect->content) {
    Log::Error("The level map has no scroll view content to put its buttons in", &GetGameObject());
    return;
  }
  Engine& engine = GetEngine();
  Transform& content = scrollRect->content->GetTransform();
  const RectTransform* placement = mapButtonPrefab ? mapButtonPrefab->GetComponent<RectTransform>() : nullptr;
  const Misc::SaveData& save = Misc::SaveData::Instance();
  int furthestWon = save.CurrentLevelIndex();
  const auto& levels = Level::Levels();
  const int next = Level::NextPlayable(furthestWon);
  // Every level's stars and type first, in one sweep: asked between buttons, the save's table
  // and the levels would have left the cache again by the next one on a long map.
  struct Shown {
    int stars;
    Type type;
  };
  // The save lists the won levels mostly in the order they were won, the map's order, so each is
  // first looked for where the last one was found: a long map then reads the save's list in one
  // walk instead of its name table once a level at random.
  const auto& won = save.LevelStars();
  std::size_t wonAt = 0;
  std::vector<Shown> shown(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string& name = levels[i]->Name;
    int stars = 0;
    if (wonAt < won.size() && won[wonAt].first == name)
      stars = won[wonAt++].second;
    else
      stars = save.GetLevelStars(name).value_or(0);
    shown[i] = {stars, TypeOf(*levels[i], static_cast<int>(i), furthestWon, next)};
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& level = levels[i];
    GameObject& copy = engine.Instantiate(mapButtonTemplate, &content);
    copy.SetName(level->Name);
    if (auto* rect = copy.GetComponent<RectTransform>(); rect && placement) rect->CopyPlacementFrom(*placement);
    auto* button = copy.GetComponent<MapButton>();
    if (!button) {
      Log::Error("The map button template has no MapButton", &copy);
      continue;
    }
    button->LevelToLoad = level.get();
    if (button->ButtonText()) button->ButtonText()->SetText(std::to_string(i + 1));
    button->Stars = shown[i].stars;
    button->ButtonType = shown[i].type;
    button->Initialize();
    if (shown[i].type == Type::Current) current = button;
  }
  if (mapButtonPrefab) engine.Destroy(*mapButtonPrefab);
  mapButtonPrefab = nullptr;
}

}  // namespace UI::Map
