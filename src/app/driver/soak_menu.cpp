// The soak bot in the menu: scrolls the map and the lists, opens and closes the list panels,
// changes the language, and leaves for a level by one of the ways a player has.
#include <stdexcept>

#include "app/driver/autoplayer.h"
#include "app/driver/soak_bot.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "ui/map/level_button.h"
#include "ui/map/map_button.h"

namespace App {
using namespace Platform;

namespace {
constexpr int SceneTimeoutFrames = 60 * 12;
const char* const ListPanels[] = {"Level List", "Endless List", "Recycling List"};

template <typename T>
std::vector<GameObject*> Reachable(const SoakHand& hand, const std::vector<T*>& found) {
  std::vector<GameObject*> objects;
  for (T* item : found) {
    Button* button = item->GetGameObject().template GetComponent<Button>();
    if (button && button->Interactable() && hand.CanReach(item->GetGameObject()))
      objects.push_back(&item->GetGameObject());
  }
  return objects;
}
}  // namespace

void SoakBot::ScrollSomething() {
  Engine& engine = runner.GetEngine();
  std::vector<ScrollRect*> views = engine.ActiveScene().FindObjectsOfType<ScrollRect>();
  if (views.empty()) return;
  ScrollRect& view = *views[hand.Between(0, static_cast<int>(views.size()) - 1)];
  auto centre = ScreenCentre(view.GetGameObject());
  if (!centre) return;
  doing = "scrolling " + view.GetGameObject().Name();
  Vector2 from = *centre + Vector2(hand.Between(-200.0f, 200.0f), hand.Between(-200.0f, 200.0f));
  // Far enough to be a scroll: a shorter stroke is a tap, and a tap on the map plays a level.
  float reach = hand.Between(3 * EventSystem::DragThreshold, 1400.0f) * (hand.Chance(0.5) ? 1 : -1);
  Vector2 to = from + Vector2(hand.Between(-30.0f, 30.0f), reach);
  if (hand.Chance(0.4))
    hand.Flick(from, to);
  else
    hand.Drag(from, to, hand.Between(3, 25), hand.Between(0, 10));
  hand.Step(hand.Between(0, 90));
}

void SoakBot::LeaveMenu() {
  Engine& engine = runner.GetEngine();
  for (int i = hand.Between(0, 4); i > 0; --i) {
    doing = "in the menu";
    int pick = hand.Between(0, 5);
    if (pick <= 2) ScrollSomething();
    if (pick == 3) {
      auto languages = engine.ActiveScene().FindObjectsOfType<Button>();
      std::vector<GameObject*> choices;
      for (Button* button : languages)
        if (button->GetGameObject().Name().rfind("Language ", 0) == 0) choices.push_back(&button->GetGameObject());
      if (!choices.empty()) hand.Tap(*choices[hand.Between(0, static_cast<int>(choices.size()) - 1)]);
    }
    if (pick >= 4) {
      // A list panel: open it, scroll it, close it.
      std::string panel = ListPanels[hand.Between(0, 2)];
      doing = "opening the " + panel;
      if (GameObject* door = engine.ActiveScene().Find(panel + " Button")) hand.Tap(*door);
      hand.Step(hand.Between(1, 20));
      for (int s = hand.Between(1, 3); s > 0; --s) ScrollSomething();
      GameObject* open = engine.ActiveScene().Find(panel);
      if (open && open->ActiveInHierarchy())
        if (Transform* back = open->GetTransform().Find("Back Button")) hand.Tap(back->GetGameObject());
    }
    hand.Step(hand.Between(0, 30));
  }

  doing = "leaving the menu";
  const Scene* before = &engine.ActiveScene();
  int pick = hand.Between(0, 9);
  std::vector<GameObject*> choices;
  if (pick >= 6) choices = Reachable(hand, engine.ActiveScene().FindObjectsOfType<UI::Map::MapButton>());
  if (pick == 9) {
    // The plain list plays a level at once.
    if (GameObject* door = engine.ActiveScene().Find("Level List Button")) hand.Tap(*door);
    hand.Step(hand.Between(1, 10));
    for (int s = hand.Between(0, 2); s > 0; --s) ScrollSomething();
    choices = Reachable(hand, engine.ActiveScene().FindObjectsOfType<UI::Map::LevelButton>());
  }
  if (!choices.empty()) {
    doing = "playing " + choices.front()->Name() + " from the menu";
    hand.Tap(*choices[hand.Between(0, static_cast<int>(choices.size()) - 1)]);
  } else {
    doing = "pressing the play button";
    // Any open list panel goes first, as a player would close it to reach the button.
    for (const char* name : ListPanels)
      if (GameObject* open = engine.ActiveScene().Find(name); open && open->ActiveInHierarchy())
        if (Transform* back = open->GetTransform().Find("Back Button")) hand.Tap(back->GetGameObject());
    std::string error;
    if (!player.PlayFromMenu(error)) throw SoakViolation("the menu could not be left: " + error);
  }
  for (int i = 0; i < SceneTimeoutFrames && &engine.ActiveScene() == before; ++i) hand.Step();
  if (&engine.ActiveScene() == before) {
    std::string error;
    if (!player.PlayFromMenu(error)) throw SoakViolation("the menu could not be left: " + error);
  }
}

}  // namespace App
