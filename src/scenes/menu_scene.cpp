#include "scenes/menu_scene.h"

#include <memory>
#include <set>
#include <string>

#include "generator/daily_level.h"
#include "generator/shape_catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/analytics_objects.h"
#include "scenes/audio_objects.h"
#include "scenes/game_sounds.h"
#include "scenes/interface_kit.h"
#include "scenes/localization_objects.h"
#include "scenes/menu_lists.h"
#include "scenes/palette.h"
#include "scenes/sprite_catalog.h"
#include "scenes/transition_blind.h"
#include "ui/localization/localized_text.h"
#include "ui/map/daily_button.h"
#include "ui/map/map_background_parallax.h"
#include "ui/map/map_button.h"
#include "ui/map/map_panel.h"
#include "ui/map/map_start_scroll.h"
#include "ui/menu/play_button.h"
#include "ui/transition/modal_dim.h"
#include "ui/transition/modal_panel.h"
#include "ui/transition/scene_transition_screen.h"

namespace Scenes {
using namespace Platform;
using UI::General::SceneTransitionScreen;

namespace {
constexpr float FadeInSeconds = 0.4f;
constexpr float FadeOutSeconds = 0.35f;
constexpr int MapColumns = 4;
constexpr float MapTopInset = 330;
constexpr float ShapeDriftSpeed = 1.5f;
const Vector2 MapCell{200, 236};
const Vector2 MapSpacing{44, 40};
const Vector2 Top{0.5f, 1}, Bottom{0.5f, 0}, Centre{0.5f, 0.5f};

// What every map button shows and sounds, looked up once for the whole map: a long map builds
// a button per level in one go, each a name lookup and a text copy less this way.
struct MapButtonParts {
  SpritePtr open = Kit::UiSprite("map/button_open");
  SpritePtr locked = Kit::UiSprite("map/button_locked");
  SpritePtr starEmpty = Kit::UiSprite("ui/star_empty");
  SpritePtr star = Kit::UiSprite("ui/star");
  SpritePtr next = Kit::UiSprite("map/button_next");
  SpritePtr nextPressed = Kit::UiSprite("map/button_next_pressed");
  AudioClipPtr reject = GameSounds::Get("piece_reject");
  AudioClipPtr click = GameSounds::Get("ui_click");
};

// One map button: a face with the level's number and a row of three star slots, whose filled
// stars start hidden so only earned ones show. The number sits on the face's object and the
// slots share the row's object: a long map has two objects a level.
void BuildMapButton(GameObject& root, SceneTransitionScreen* transition, const MapButtonParts& parts) {
  root.AddComponent<RectTransform>().AnchorAt({0, 1}, {0, 0}, MapCell);
  // The faces carry their own colours: open, locked and next differ at a glance.
  auto& face = root.AddComponent<Image>(parts.open, Color{});
  face.preserveAspect = true;
  auto& button = root.AddComponent<Button>();
  button.targetGraphic = &face;
  button.normalSprite = face.GetSprite();
  button.disabledSprite = parts.locked;

  // The number in the top 150 units, 20 below the top edge.
  Text& label = Kit::AddText(root, "", 72, Palette::Text);
  label.PlaceInBox({0, MapCell.y / 2 - 20 - 75}, {MapCell.x, 150});

  GameObject& stars = Kit::Box(root, "Stars", Bottom, {0, 4}, {MapCell.x, 60});
  auto& mapButton = root.AddComponent<UI::Map::MapButton>();
  for (std::size_t i = 0; i < UI::Map::MapButton::StarSlots; ++i) {
    const Vector2 slot{62.0f * (static_cast<float>(i) - 1), 0}, size{56, 56};
    // Each earned star is drawn over its empty one.
    Image& empty = stars.AddComponent<Image>(parts.starEmpty, Palette::StarEmpty);
    empty.raycastTarget = false;
    empty.PlaceInBox(slot, size);
    Image& star = stars.AddComponent<Image>(parts.star, Palette::Star);
    star.raycastTarget = false;
    star.PlaceInBox(slot, size);
    star.SetBehaviourEnabled(false);
    mapButton.starFill[i] = &star;
  }
  mapButton.buttonText = &label;
  mapButton.starsContainer = &stars;
  mapButton.lastLevelSprite = parts.next;
  mapButton.lastLevelSpritePressed = parts.nextPressed;
  // The "not yet" of a piece that does not fit, softer.
  mapButton.lockedSound = parts.reject;
  button.onClick.Add(&mapButton, [&mapButton, transition] {
    mapButton.SetLevelToLoad();
    transition->GoToScene("Game");
  });
  Kit::WithClick(button, parts.click);
}

RectTransform& BuildLevelMap(GameObject& canvas, SceneTransitionScreen& transition) {
  GameObject& map = Kit::Fill(canvas, "Level Map");
  map.GetComponent<RectTransform>()->Stretch({60, 430, 60, MapTopInset});
  // A faint panel: it also takes the drags that start between buttons.
  Kit::AddImage(map, "ui/panel", Color{Palette::Panel.r, Palette::Panel.g, Palette::Panel.b, 0.35f});
  map.AddComponent<RectMask>();
  auto& scroll = map.AddComponent<ScrollRect>();
  scroll.vertical = true;
  scroll.horizontal = false;

  GameObject& content = Kit::Box(map, "Content", Top, {0, 0}, {0, 0});
  auto& contentRect = *content.GetComponent<RectTransform>();
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = MapColumns;
  grid.cellSize = MapCell;
  grid.spacing = MapSpacing;
  grid.padding = {0, 0, 40, 40};
  grid.childAlignment = LayoutAlignment::UpperCenter;
  content.AddComponent<ContentSizeFitter>();
  scroll.content = &contentRect;

  auto& panel = map.AddComponent<UI::Map::MapPanel>();
  // After the panel, so it starts once the buttons are there.
  map.AddComponent<UI::Map::MapStartScroll>();
  SceneTransitionScreen* blind = &transition;
  auto parts = std::make_shared<const MapButtonParts>();
  panel.mapButtonTemplate = {"Map Button", [blind, parts](GameObject& root) { BuildMapButton(root, blind, *parts); }};
  // The scene's own instance of the template, out of the grid and hidden until the map replaces it.
  GameObject& sample = map.GetScene().CreateObject("Map Button", &canvas.GetTransform());
  BuildMapButton(sample, blind, *parts);
  sample.SetActive(false);
  panel.mapButtonPrefab = &sample;
  return contentRect;
}

void BuildPlayButton(GameObject& canvas, SceneTransitionScreen& transition) {
  Button& button = Kit::TextButton(canvas, "Play Button", "Play", Bottom, {0, 180}, {560, 190});
  Localize(button, "play");
  auto* caption = button.GetGameObject().GetTransform().Find("Label");
  if (caption) caption->GetGameObject().GetComponent<RectTransform>()->Stretch({0, 70, 0, 0});
  GameObject& number = Kit::Box(button.GetGameObject(), "Level Number", Bottom, {0, 12}, {400, 70});
  auto& play = button.GetGameObject().AddComponent<UI::MainMenu::PlayButton>();
  play.levelText = &Kit::AddText(number, "", 56, Palette::Ink);
  play.OnStart.Add(&play, &UI::MainMenu::PlayButton::SetLastLevelText);
  button.onClick.Add(&play, [&play, &transition] {
    play.SetLastLevelToPlay();
    transition.GoToScene("Game");
  });
  Kit::WithClick(button);
}

// Beside the play button: today's generated puzzle, whether it is done, and the streak of days.
void BuildDailyButton(GameObject& canvas, SceneTransitionScreen& transition,
                      const Generator::ShapeCatalogue& catalogue) {
  Button& button = Kit::TextButton(canvas, "Daily Button", "Daily", Bottom, {-400, 180}, {230, 190});
  Localize(button, "daily");
  auto* caption = button.GetGameObject().GetTransform().Find("Label");
  if (caption) {
    caption->GetGameObject().GetComponent<RectTransform>()->Stretch({0, 100, 0, 10});
    caption->GetGameObject().GetComponent<Text>()->SetFontSize(54);  // room for "Täglich"
  }
  auto& daily = button.GetGameObject().AddComponent<UI::Map::DailyButton>();
  GameObject& status = Kit::Box(button.GetGameObject(), "Status", Bottom, {0, 56}, {230, 50});
  Text& statusText = Kit::AddText(status, "New", 40, Palette::Ink);
  Localize(statusText, UI::Map::DailyButton::OpenKey);
  daily.statusLabel = status.GetComponent<UI::General::LocalizedText>();
  GameObject& streak = Kit::Box(button.GetGameObject(), "Streak", Bottom, {0, 12}, {230, 46});
  GameObject& streakCaption = Kit::Box(streak, "Caption", {0, 0.5f}, {0, 0}, {150, 46});
  Localize(Kit::AddText(streakCaption, "Streak", 34, Palette::Ink, TextAlignment::Right),
           UI::Map::DailyButton::StreakKey);
  GameObject& days = Kit::Box(streak, "Days", {1, 0.5f}, {0, 0}, {70, 46});
  daily.streakNumber = &Kit::AddText(days, "", 34, Palette::Ink, TextAlignment::Left);
  daily.streakRow = &streak;
  daily.makeLevel = [&catalogue](const CalendarDate& day) {
    return std::make_shared<Gameplay::Data::Level>(Generator::DailyLevel(catalogue).Make(day));
  };
  button.onClick.Add(&daily, [&daily, &transition] {
    if (daily.SetLevelToLoad()) transition.GoToScene("Game");
  });
  Kit::WithClick(button);
}

void BuildTitle(GameObject& canvas) {
  GameObject& title = Kit::Box(canvas, "Title", Top, {0, -110}, {900, 150});
  Kit::AddText(title, "Tessel", 120, Palette::Text);
}

// The drifting shapes behind the map: one faint piece of each pentomino family.
UI::Map::MapBackgroundParallax& BuildBackdrop(Scene& scene, const Generator::ShapeCatalogue& catalogue) {
  GameObject& canvas = Kit::Canvas(scene, "Menu Background", 0, true);
  // The game's first picture, so the menu and the levels feel one place.
  Kit::AddImage(Kit::Fill(canvas, "Backdrop"), "bg/0", Color{}).raycastTarget = false;
  // The shapes are placed from the canvas's centre, which their drift circles around.
  GameObject& shapes = Kit::Box(canvas, "Drifting Shapes", Centre, {0, 0}, {0, 0});
  auto& parallax = shapes.AddComponent<UI::Map::MapBackgroundParallax>();
  parallax.speed = ShapeDriftSpeed;
  parallax.canvasScaler = canvas.GetComponent<Canvas>();
  std::set<std::string> families;
  for (const auto& shape : catalogue.Shapes()) {
    if (shape.Size != 5 || !families.insert(shape.Family).second) continue;
    Vector2 cells(shape.Cells.Width(), shape.Cells.Height());
    // The pivot is the corner of the middle cell (rounded down), where a piece's origin is.
    const int originColumn = shape.Cells.Width() / 2, originRow = shape.Cells.Height() / 2;
    Vector2 pivot(static_cast<float>(originColumn) / cells.x, static_cast<float>(originRow) / cells.y);
    SpritePtr sprite = SpriteCatalog::Get("piece/" + shape.Name + "/body", cells, pivot);
    GameObject& object = Kit::Box(shapes, "Shape " + shape.Family, Centre, {0, 0}, cells * 64.0f);
    Color tint = Palette::ShapeColor(shape);
    tint.a = 0.22f;
    auto& image = object.AddComponent<Image>(sprite, tint);
    image.preserveAspect = true;
    image.raycastTarget = false;
    parallax.shapes.push_back(object.GetComponent<RectTransform>());
  }
  return parallax;
}

// A list screen over the menu, hidden until its button opens it; its back button and a tap on
// the dim around it close it.
void AddListPanel(GameObject& canvas, GameObject& doors, GameObject& panel, const std::string& caption,
                  const std::string& captionKey, float openX) {
  GameObject& dim = Kit::Fill(canvas, panel.Name() + " Dim");
  dim.GetTransform().SetSiblingIndex(panel.GetTransform().GetSiblingIndex());
  Kit::AddImage(dim, "ui/fade", Palette::Dim);
  auto& modal = panel.AddComponent<UI::General::ModalPanel>();
  modal.dim = &dim;
  dim.AddComponent<UI::General::ModalDim>().onTap.Add(&modal, [&modal] { modal.Close(); });

  Button& back = Kit::TextButton(panel, "Back Button", "Back", Bottom, {0, 40}, {420, 110});
  Localize(back, "back");
  back.onClick.Add(&modal, [&modal] { modal.Close(); });
  Kit::WithClick(back);
  modal.Close();

  Button& open = Kit::TextButton(doors, panel.Name() + " Button", caption, Bottom, {openX, 50}, {310, 100});
  Localize(open, captionKey);
  open.onClick.Add(&modal, [&modal] { modal.Open(); });
  Kit::WithClick(open);
}

void BuildListPanels(GameObject& canvas) {
  // The buttons come before the panels, so an open panel covers them.
  GameObject& doors = Kit::Fill(canvas, "List Buttons");
  AddListPanel(canvas, doors, MenuLists::BuildLevelList(canvas), "Levels", "levels_title", -340);
  AddListPanel(canvas, doors, MenuLists::BuildEndlessList(canvas), "Numbers", "endless_list_title", 0);
  AddListPanel(canvas, doors, MenuLists::BuildRecyclingList(canvas), "More numbers", "row_list_title", 340);
}
}  // namespace

void BuildMenuScene(Scene& scene, const Generator::ShapeCatalogue& shapes) {
  Kit::MainCamera(scene);
  auto& parallax = BuildBackdrop(scene, shapes);
  SceneTransitionScreen& transition = BuildTransitionBlind(scene, FadeInSeconds, FadeOutSeconds);
  GameObject& canvas = Kit::Canvas(scene, "Menu", 100);
  BuildTitle(canvas);
  AddLanguageButtons(canvas, Top, {0, -250}, 900);
  parallax.content = &BuildLevelMap(canvas, transition);
  BuildPlayButton(canvas, transition);
  BuildDailyButton(canvas, transition, shapes);
  BuildListPanels(canvas);
  BuildAudioObjects(scene);
  AddAnalyticsObject(scene);
}

}  // namespace Scenes
