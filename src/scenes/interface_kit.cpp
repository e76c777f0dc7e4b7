/*
 * Builds interface objects in layers: Box and Fill create a child with its rectangle, AddImage and
 * AddText put a graphic on it, and the button and switch builders combine these. The returned
 * references point to components already attached to the scene, so callers go on to add handlers,
 * captions or sounds. Click sounds are separate: a button stays without one until WithClick is
 * called on it.
 */
#include "scenes/interface_kit.h"

#include "audio/ui_button_sound.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "scenes/game_sounds.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/sprite_catalog.h"

namespace Scenes::Kit {
using namespace Platform;

SpritePtr UiSprite(const std::string& name) {
  auto sprite = SpriteCatalog::Get(name, {1, 1});
  return sprite;
}

GameObject& Canvas(Scene& scene, const std::string& name, int sortingOrder, bool behindWorld) {
  GameObject& object = scene.CreateObject(name);
  // The type is qualified because plain Canvas names this function inside the namespace.
  auto& canvas = object.AddComponent<Platform::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.behindWorld = behindWorld;
  return object;
}

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  object.AddComponent<RectTransform>().AnchorAt(anchor, position, size);
  return object;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
  GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

Image& AddImage(GameObject& object, const std::string& sprite, Color tint) {
  return object.AddComponent<Image>(UiSprite(sprite), tint);
}

Text& AddText(GameObject& object, const std::string& text, float fontSize, Color tint, TextAlignment alignment) {
  auto& label = object.AddComponent<Text>(text, fontSize, tint);
  label.alignment = alignment;
  return label;
}

// The disc is both the button's own image and its target graphic, with the glyph as a centred
// child. The glyph scales with the button: at the default size of 150 it is 84 units wide and
// tall.
Button& IconButton(GameObject& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 position, float size) {
  GameObject& object = Box(parent, name, anchor, position, {size, size});
  auto& disc = AddImage(object, "ui/button_round", Palette::ButtonFace);
  GameObject& glyph = Box(object, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.56f, size * 0.56f});
  // The glyph takes no raycasts, so a press on the icon lands on the disc that carries the button.
  AddImage(glyph, "ui/icon_" + icon, Palette::Text).raycastTarget = false;
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = &disc;
  return button;
}

// The caption sits on a child stretched over the face, where Localize for buttons looks for it.
// Its font follows the height alone: a button 100 units tall gets size 42, and a long label does
// not shrink it.
Button& TextButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 position, Vector2 size) {
  GameObject& object = Box(parent, name, anchor, position, size);
  auto& face = AddImage(object, "ui/button", Palette::Accent);
  GameObject& caption = Fill(object, "Label");
  AddText(caption, label, size.y * 0.42f, Palette::Ink);
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = &face;
  return button;
}

// The size is fixed at 190 by 100. The track starts with the "on" picture, and as the toggle's
// target graphic it is the image that the on and off sprites are meant for.
Toggle& Switch(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position) {
  GameObject& object = Box(parent, name, anchor, position, {190, 100});
  auto& track = AddImage(object, "ui/toggle_on", Palette::Accent);
  auto& toggle = object.AddComponent<Toggle>();
  toggle.targetGraphic = &track;
  toggle.onSprite = UiSprite("ui/toggle_on");
  toggle.offSprite = UiSprite("ui/toggle_off");
  return toggle;
}

void WithClick(Button& button) { WithClick(button, GameSounds::Get("ui_click")); }

// Adds a sound component at each call, so call it once per button. The clip is shared, not copied:
// the pointer is taken by value and moved into the component.
void WithClick(Button& button, Platform::AudioClipPtr click) {
  button.GetGameObject().AddComponent<Audio::UiButtonSound>().sound = std::move(click);
}

// The object's name matters, as the game scene's framing finds the camera by it. The camera stands
// at z = -10, back from the board and tray at z = 0.
void MainCamera(Scene& scene) {
  GameObject& object = scene.CreateObject("Main Camera");
  object.GetTransform().SetPosition(Layout::CameraPosition);
  auto& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(Layout::CameraHalfHeight);
  camera.SetBackgroundColor(Palette::Background);
}

}  // namespace Scenes::Kit
