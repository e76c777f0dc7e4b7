#include "scenes/menu_lists.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/interface_kit.h"
#include "scenes/localization_objects.h"
#include "scenes/palette.h"
#include "ui/map/endless_scroll.h"
#include "ui/map/endless_scroll2.h"
#include "ui/map/level_button.h"
#include "ui/map/level_selection.h"

namespace Scenes::MenuLists {
using namespace Platform;

namespace {

constexpr float TitleFontSize = 72;
constexpr float ItemFontSize = 64;

// An opaque screen inset from the canvas's edges, so the dim around it shows where to tap to close.
GameObject& Panel(GameObject& parent, const std::string& name, const std::string& title, const std::string& key) {
  GameObject& panel = Kit::Fill(parent, name);
  panel.GetComponent<RectTransform>()->Stretch({40, 60, 40, 60});
  Kit::AddImage(panel, "ui/panel", Palette::SolidPanel);
  GameObject& heading = Kit::Box(panel, "Title", {0.5f, 1}, {0, -80}, {900, 110});
  Localize(Kit::AddText(heading, title, TitleFontSize, Palette::Text), key);
  return panel;
}

struct ScrollParts {
  ScrollRect& scroll;
  RectTransform& content;
};

// A masked viewport of the given size below the title, with a content that the finger drags
// vertically. A content hung from its top grows downward; one standing on its bottom, upward.
ScrollParts ScrollView(GameObject& panel, Vector2 viewportSize, bool standsOnBottom) {
  GameObject& view = Kit::Box(panel, "Scroll View", {0.5f, 1}, {0, -200}, viewportSize);
  Kit::AddImage(view, "ui/panel", Palette::Background);
  view.AddComponent<RectMask>();
  GameObject& contentObject = panel.GetScene().CreateObject("Content", &view.GetTransform());
  auto& content = contentObject.AddComponent<RectTransform>();
  float edge = standsOnBottom ? 0.0f : 1.0f;
  content.anchorMin = {0, edge};
  content.anchorMax = {1, edge};
  content.pivot = {0.5f, edge};
  content.anchoredPosition = {0, 0};
  content.sizeDelta = {0, viewportSize.y};
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.vertical = true;
  return {scroll, content};
}

// A numbered list item: a face with a plain label.
void BuildNumberItem(GameObject& root) {
  auto& rect = root.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.sizeDelta = {200, 200};
  Kit::AddImage(root, "ui/button", Palette::ButtonFace).raycastTarget = false;
  GameObject& label = Kit::Fill(root, "Label");
  Kit::AddText(label, "0", ItemFontSize, Palette::Text);
}

void BuildLevelButton(GameObject& root) {
  auto& rect = root.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.sizeDelta = {200, 200};
  auto& face = Kit::AddImage(root, "ui/button", Palette::Accent);
  GameObject& label = Kit::Fill(root, "Label");
  auto& text = Kit::AddText(label, "0", ItemFontSize, Palette::Ink);
  auto& button = root.AddComponent<Button>();
  button.targetGraphic = &face;
  auto& levelButton = root.AddComponent<UI::Map::LevelButton>();
  levelButton.LevelNumberText = &text;
  button.onClick.Add(&levelButton, &UI::Map::LevelButton::LoadLevel);
  Kit::WithClick(button);
}

// A grid for a recycled list: the first child at the bottom, the block resting on the bottom
// padding, and hidden items keeping their cells so the others never move when one hides.
GridLayoutGroup& RecyclingGrid(RectTransform& content, int columns, Vector2 cell, Vector2 spacing) {
  auto& grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = columns;
  grid.cellSize = cell;
  grid.spacing = spacing;
  grid.startCorner = GridLayoutGroup::Corner::LowerLeft;
  grid.childAlignment = LayoutAlignment::LowerCenter;
  grid.keepHiddenChildrenCells = true;
  return grid;
}

}  // namespace

GameObject& BuildLevelList(GameObject& parent) {
  GameObject& panel = Panel(parent, "Level List", "Levels", "levels_title");
  // Clear of the back button at the panel's foot, which must cover no button.
  auto [scroll, content] = ScrollView(panel, {960, 1400}, false);
  auto& grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.cellSize = {200, 200};
  grid.spacing = {40, 40};
  grid.padding = {0, 0, 40, 40};
  grid.childAlignment = LayoutAlignment::UpperCenter;
  content.GetGameObject().AddComponent<ContentSizeFitter>();

  Template button{"Level Button", BuildLevelButton};
  // Sample buttons show the layout until the real ones replace them.
  for (int i = 0; i < 3; ++i) {
    GameObject& sample = panel.GetScene().CreateObject("Sample", &content.GetTransform());
    BuildLevelButton(sample);
  }
  GameObject& prototype = panel.GetScene().CreateObject("Level Button", &panel.GetTransform());
  BuildLevelButton(prototype);
  prototype.SetActive(false);

  auto& selection = panel.AddComponent<UI::Map::LevelSelection>();
  selection.ButtonGrid = &content.GetTransform();
  selection.LevelButtonPrefab = &prototype;
  selection.LevelButtonTemplate = button;
  return panel;
}

GameObject& BuildEndlessList(GameObject& parent) {
  GameObject& panel = Panel(parent, "Endless List", "Numbers", "endless_list_title");
  auto [scroll, content] = ScrollView(panel, {960, 1000}, true);
  auto& grid = RecyclingGrid(content, 3, {300, 200}, {30, 50});
  GameObject& prototype = panel.GetScene().CreateObject("Item", &content.GetTransform());
  BuildNumberItem(prototype);

  auto& list = scroll.GetGameObject().AddComponent<UI::Map::EndlessScroll>();
  list.itemPrototypeTransform = prototype.GetComponent<RectTransform>();
  list.itemTemplate = {"Item", BuildNumberItem};
  list.viewportRect = scroll.Viewport();
  list.grid = &grid;
  return panel;
}

GameObject& BuildRecyclingList(GameObject& parent) {
  GameObject& panel = Panel(parent, "Recycling List", "More numbers", "row_list_title");
  auto [scroll, content] = ScrollView(panel, {960, 800}, true);
  auto& grid = RecyclingGrid(content, 4, {200, 180}, {20, 20});
  GameObject& prototype = panel.GetScene().CreateObject("Item", &content.GetTransform());
  BuildNumberItem(prototype);

  auto& list = scroll.GetGameObject().AddComponent<UI::Map::EndlessScroll2>();
  list.itemPrototype = &prototype;
  list.itemTemplate = {"Item", BuildNumberItem};
  list.grid = &grid;
  return panel;
}

}  // namespace Scenes::MenuLists
