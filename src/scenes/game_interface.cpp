/*
 * Builds the in-game interface: a background canvas, then one interface canvas holding the top
 * bar, undo button, win stars, win panel, menu button and settings. Each builder creates objects
 * through the kit, adds the behaviour component, fills in its pointers and connects the button
 * events to it. The event handlers capture components by reference, so a component must live as
 * long as the buttons that call it. Creation order matters in places, because later siblings draw
 * over earlier ones and some components look up others already on the object.
 */
#include "scenes/game_interface.h"

#include "audio/audio_manager.h"
#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "scenes/animation_library.h"
#include "scenes/game_sounds.h"
#include "scenes/interface_kit.h"
#include "scenes/localization_objects.h"
#include "scenes/palette.h"
#include "scenes/sprite_catalog.h"
#include "scenes/transition_blind.h"
#include "ui/ingame/background_swap.h"
#include "ui/ingame/hint_button.h"
#include "ui/ingame/level_counter.h"
#include "ui/ingame/progress_file_buttons.h"
#include "ui/ingame/rate_us_script.h"
#include "ui/ingame/reset_button.h"
#include "ui/ingame/settings_menu.h"
#include "ui/ingame/shelf_stars.h"
#include "ui/ingame/star.h"
#include "ui/ingame/undo_button.h"
#include "ui/ingame/win_screen.h"
#include "ui/ingame/win_stars.h"
#include "ui/localization/localized_text.h"
#include "ui/transition/modal_dim.h"
#include "ui/transition/scene_transition_screen.h"

namespace Scenes {
using namespace Platform;

namespace {
// The pictures are named "bg/0" to "bg/3"; raising this needs a matching sprite for each new
// number.
constexpr int BackgroundCount = 4;
// Short enough that the blind is gone before the first piece can be grabbed.
constexpr float GameFadeInSeconds = 0.25f;
constexpr float GameFadeOutSeconds = 0.35f;
// Anchors are fractions of the parent with y pointing up, so an offset of {-60, -40} from TopRight
// moves left and down, into the parent.
const Vector2 TopLeft{0, 1}, TopRight{1, 1}, Top{0.5f, 1}, Centre{0.5f, 0.5f};

// Turns a particle system into a single burst: no loop and no steady stream, just count sparks at
// once. Speeds spread from 40% of the given value up to all of it, so 420 gives 168 to 420.
void Burst(ParticleSettings& s, Color color, int count, float speed) {
  s.sprite = SpriteCatalog::Get("fx/sparkle");
  s.startColor = color;
  s.endColor = {color.r, color.g, color.b, 0};
  s.loop = false;
  s.burst = count;
  s.ratePerSecond = 0;
  s.lifetime = 0.7f;
  s.speedMin = speed * 0.4f;
  s.speedMax = speed;
  s.sizeStart = 34;
  s.sizeEnd = 6;
  s.spawnRadius = 20;
  // Sizes, speeds and the spawn radius here are therefore in interface units, far larger numbers
  // than those of the grab particles in the world.
  s.interfaceSpace = true;
  s.sortingOrder = 150;
}

void BuildBackground(Scene& scene) {
  GameObject& canvas = Kit::Canvas(scene, "Background Canvas", 0, true);
  GameObject& picture = Kit::Fill(canvas, "Background");
  // The picture fills the screen, so it must not take the pointer away from what is played on top
  // of it. It starts with the first entry of the swap list.
  Kit::AddImage(picture, "bg/0", Color{}).raycastTarget = false;
  auto& swap = picture.AddComponent<UI::InGame::BackgroundSwap>();
  swap.interval = 5;
  for (int i = 0; i < BackgroundCount; ++i) swap.Backgrounds.push_back(SpriteCatalog::Get("bg/" + std::to_string(i)));
}

// Keeps the address of history, not a copy, so the button acts on the same moves the game records.
void BuildUndo(GameObject& canvas, Gameplay::MoveHistory& history) {
  Button& undo = Kit::IconButton(canvas, "Undo Button", "undo", TopRight, {-60, -210});
  auto& undoButton = undo.GetGameObject().AddComponent<UI::InGame::UndoButton>();
  undoButton.history = &history;
  undoButton.button = &undo;
  // Relies on the kit making the icon the button's first child. Anything inserted before it would
  // be taken for the icon instead.
  undoButton.icon = undo.GetGameObject().GetTransform().GetChild(0)->GetGameObject().GetComponent<Image>();
  undo.onClick.Add(&undoButton, [&undoButton] { undoButton.Undo(); });
  Kit::WithClick(undo);
}

void BuildTopBar(GameObject& canvas, Gameplay::HintManager& hints) {
  GameObject& caption = Kit::Box(canvas, "Level Caption", Top, {0, -45}, {400, 60});
  Text& captionText = Kit::AddText(caption, "Level", 40, Palette::Text);
  // Has to come before counter.Caption is set below, which looks up the LocalizedText on this same
  // object.
  Localize(captionText, "level_caption");
  GameObject& number = Kit::Box(canvas, "Level Number", Top, {0, -100}, {400, 100});
  auto& counter = number.AddComponent<UI::InGame::LevelCounter>();
  // Starts empty; the counter holds the pointer through which the number is written.
  counter.LevelText = &Kit::AddText(number, "", 88, Palette::Text);
  counter.Caption = captionText.GetGameObject().GetComponent<UI::General::LocalizedText>();

  GameObject& shelf = Kit::Box(canvas, "Star Shelf", Top, {0, -205}, {330, 100});
  // The animators are stored from right to left: star 0 sits at x = 100, star 1 at 0 and star 2 at
  // -100. Index 0 is thus the rightmost star.
  auto& shelfStars = shelf.AddComponent<UI::InGame::ShelfStars>();
  for (int i = 0; i < 3; ++i) {
    // The rightmost star goes first, as a row of stars is read from the left.
    GameObject& star = Kit::Box(shelf, "Shelf Star " + std::to_string(i + 1), Centre, {100.0f * (1 - i), 0}, {90, 90});
    Kit::AddImage(star, "ui/star", Palette::Star);
    auto& animator = star.AddComponent<Animator>();
    // Every star has its own animator but shares one controller, so each can be dimmed on its own.
    animator.SetController(Animations::ShelfStarController());
    shelfStars.starAnimators.push_back(&animator);
  }

  Button& hint = Kit::IconButton(canvas, "Hint Button", "hint", TopRight, {-270, -40});
  hint.onClick.Add(&hints, [&hints] { hints.ShowHint(); });
  Kit::WithClick(hint);
  GameObject& glow = Kit::Box(hint.GetGameObject(), "Glow", Centre, {0, 0}, {190, 190});
  // The glow is wider than the button's other parts and would otherwise catch taps meant for
  // neighbours or for the button itself.
  Kit::AddImage(glow, "ui/glow", Palette::Accent).raycastTarget = false;
  // Moved to the front of the child list so that it draws behind the icon. On this button child 0
  // is therefore the glow, not the icon as on the undo button.
  glow.GetTransform().SetSiblingIndex(0);
  // Added once "Glow" exists, because the highlight playback searches for that child when it is
  // bound.
  auto& highlight = hint.GetGameObject().AddComponent<Animator>();
  highlight.SetController(Animations::HighlightController());
  GameObject& count = Kit::Box(hint.GetGameObject(), "Hint Count", {1, 1}, {10, 10}, {70, 70});
  Kit::AddText(count, "", 40, Palette::Text);
  auto& particles = hint.GetGameObject().AddComponent<ParticleSystem>();
  Burst(particles.Settings(), Palette::Accent, 18, 420);
  auto& hintButton = hint.GetGameObject().AddComponent<UI::InGame::HintButton>();
  hintButton.particles = &particles;
  hintButton.highlightAnimator = &highlight;
  hintButton.highlightDelay = 30;
  // The text component was added to count a few lines up; without it this pointer would be null.
  hintButton.hintCountText = count.GetComponent<Text>();

  Button& reset = Kit::IconButton(canvas, "Reset Button", "reset", TopRight, {-60, -40});
  auto& resetButton = reset.GetGameObject().AddComponent<UI::InGame::ResetButton>();
  reset.onClick.Add(&resetButton, [&resetButton] { resetButton.ResetLevel(); });
  Kit::WithClick(reset);
}

void BuildProgressFileButtons(GameObject& panel, UI::InGame::SettingsMenu& menu, float top) {
  auto& buttons = panel.AddComponent<UI::InGame::ProgressFileButtons>();
  buttons.settingsMenu = &menu;
  // Long captions in every language: wide buttons, smaller type.
  auto small = [](Button& button) {
    // The caption is a child of the button, so the search goes through the children; a button
    // without text is left as it is.
    if (auto* label = button.GetGameObject().GetComponentInChildren<Text>()) label->SetFontSize(38);
  };
  Button& save = Kit::TextButton(panel, "Save Progress Button", "Save progress to a file", Top, {0, top}, {780, 110});
  Localize(save, "save_progress");
  small(save);
  save.onClick.Add(&buttons, [&buttons] { buttons.SaveToFile(); });
  Kit::WithClick(save);
  Button& load =
      Kit::TextButton(panel, "Load Progress Button", "Load progress from a file", Top, {0, top - 135}, {780, 110});
  Localize(load, "load_progress");
  small(load);
  load.onClick.Add(&buttons, [&buttons] { buttons.LoadFromFile(); });
  Kit::WithClick(load);
  GameObject& status = Kit::Box(panel, "Progress File Status", Top, {0, top - 245}, {780, 70});
  Text& statusText = Kit::AddText(status, "", 40, Palette::Text);
  // The key given here is only a starting value. The call is needed so that the status object has
  // the LocalizedText that statusLabel is set to on the next line.
  Localize(statusText, UI::InGame::ProgressFileButtons::SameKey);
  buttons.statusLabel = status.GetComponent<UI::General::LocalizedText>();
  // Hidden at first, so the empty line takes no part in the panel until it is activated.
  status.SetActive(false);
}

void BuildSettings(GameObject& canvas) {
  Button& open = Kit::IconButton(canvas, "Settings Button", "settings", TopLeft, {60, -40});
  Kit::WithClick(open);

  // Drawn over everything else of the interface, just under the panel.
  GameObject& dim = Kit::Fill(canvas, "Settings Dim");
  // The image covers the whole canvas, and the ModalDim on the same object turns a tap beside the
  // panel into a close.
  Kit::AddImage(dim, "ui/fade", Palette::Dim);
  auto& dimTap = dim.AddComponent<UI::General::ModalDim>();

  // The vibration switch and the progress file buttons only where the device has them.
  const DeviceServices& device = canvas.GetScene().GetEngine().Device();
  const bool vibration = static_cast<bool>(device.vibrate);
  // Both services are required: a device that can save but not open a file gets neither button.
  const bool files = device.saveFile && device.openFile;
  const float rowsBelow = vibration ? 150.0f : 0.0f;
  const float filesBelow = files ? 330.0f : 0.0f;
  // The panel grows with its optional rows: 1080 with none, 1230 with vibration, 1410 with files
  // and 1560 with both. Its height must change along with the offsets used below.
  GameObject& panel = Kit::Box(canvas, "Settings Panel", Centre, {0, 0}, {860, 1080 + rowsBelow + filesBelow});
  Kit::AddImage(panel, "ui/panel", Palette::Panel);
  auto& animator = panel.AddComponent<Animator>();
  animator.SetController(Animations::PanelController());
  GameObject& title = Kit::Box(panel, "Title", Top, {0, -60}, {700, 100});
  Localize(Kit::AddText(title, "Settings", 72, Palette::Text), "settings_title");

  // Builds one line of the panel. Label and switch are anchored to opposite upper corners at the
  // same y, so they stay level whatever the panel's width. The name makes the object names, the
  // key selects the translated label.
  auto row = [&](const char* name, const char* label, const char* key, float y) -> Toggle& {
    GameObject& text = Kit::Box(panel, std::string(name) + " Label", {0, 1}, {90, y}, {420, 100});
    Localize(Kit::AddText(text, label, 56, Palette::Text, TextAlignment::Left), key);
    return Kit::Switch(panel, std::string(name) + " Toggle", {1, 1}, {-90, y});
  };
  Toggle& music = row("Music", "Music", "music", -230);
  Toggle& sound = row("Sound", "Sound", "sound", -380);
  // Stays null where the device cannot vibrate; each later use checks for that.
  Toggle* vibrate = vibration ? &row("Vibration", "Vibration", "vibration", -530) : nullptr;
  // Pushed down by the vibration row when there is one: y is -545 without it and -695 with it.
  AddLanguageButtons(panel, Top, {0, -545 - rowsBelow}, 780);

  auto& rate = panel.AddComponent<Misc::RateUsScript>();
  // This button and the close button hang from the lower edge, so they move down by themselves
  // when the panel grows.
  Button& rateButton = Kit::TextButton(panel, "Rate Button", "Rate us", {0.5f, 0}, {0, 250}, {520, 120});
  rateButton.onClick.Add(&rate, [&rate] {
    rate.RateUs();
    rate.GiveHint();
  });
  Localize(rateButton, "rate_us");
  Kit::WithClick(rateButton);
  Button& close = Kit::TextButton(panel, "Close Button", "Close", {0.5f, 0}, {0, 80}, {520, 120});
  Localize(close, "close");
  Kit::WithClick(close);

  auto& menu = panel.AddComponent<UI::InGame::SettingsMenu>();
  menu.musicToggle = &music;
  menu.soundToggle = &sound;
  // May be null, which tells the menu that there is no vibration switch.
  menu.vibrationToggle = vibrate;
  if (vibrate) vibrate->onValueChanged.Add(&menu, [&menu](bool) { menu.ToggleVibration(); });
  // Starts 170 below the language buttons: at -715, or at -865 with the vibration row. The 330
  // added to the height makes the room for these rows.
  if (files) BuildProgressFileButtons(panel, menu, -545 - rowsBelow - 170);
  menu.animator = &animator;
  menu.dim = &dim;
  dimTap.onTap.Add(&menu, [&menu] { menu.CloseMenu(); });
  open.onClick.Add(&menu, [&menu] { menu.ShowMenu(); });
  close.onClick.Add(&menu, [&menu] { menu.CloseMenu(); });
  music.onValueChanged.Add(&menu, [&menu](bool) { menu.ToggleMusic(); });
  sound.onValueChanged.Add(&menu, [&menu](bool) { menu.ToggleSound(); });
  // A switch clicks like a button when flipped, once its flag is written: switching the sound
  // back on is heard.
  for (Toggle* toggle : {&music, &sound, vibrate})
    if (toggle)
      toggle->onValueChanged.Add(toggle, [](bool) { Audio::AudioManager::PlayUiSound(GameSounds::Get("ui_click")); });
}

void BuildWinStars(GameObject& canvas) {
  // Over the emptied tray, clear of the board they celebrate.
  GameObject& panel = Kit::Box(canvas, "Win Stars", Centre, {0, -420}, {760, 300});
  // Sits on the canvas, which stays active, while the stars and caption it holds start inactive.
  auto& winStars = canvas.AddComponent<UI::InGame::WinStars>();
  for (int i = 0; i < 3; ++i) {
    bool middle = i == 1;
    // The middle star is larger and 40 higher than its neighbours, which stand 250 to either side,
    // so the row forms a low arch.
    float size = middle ? 260.0f : 210.0f;
    GameObject& object = Kit::Box(panel, "Win Star " + std::to_string(i + 1), Centre,
                                  {250.0f * (i - 1), middle ? 40.0f : 0.0f}, {size, size});
    Kit::AddImage(object, "ui/star", Palette::Star).raycastTarget = false;
    auto& burst = object.AddComponent<ParticleSystem>();
    Burst(burst.Settings(), Palette::Star, 24, 520);
    // The second burst gets a child object of its own, at the star's centre, leaving one particle
    // system on each object.
    GameObject& ring = Kit::Box(object, "Ring", Centre, {0, 0}, {size, size});
    auto& sparkle = ring.AddComponent<ParticleSystem>();
    Burst(sparkle.Settings(), Palette::Text, 12, 260);
    auto& star = object.AddComponent<UI::InGame::Star>();
    // The rightmost star is the first a hint costs, as on the shelf and the map: the row keeps
    // its earned stars on the left and still comes up from the left.
    star.id = 2 - i;
    star.particles = &burst;
    star.particles2 = &sparkle;
    star.AppearanceSound = GameSounds::Get("star");
    // Switched off once fully set up, so no star is seen before the win.
    object.SetActive(false);
    // This list runs from left to right with ids 2, 1, 0. The shelf's list runs the other way, so
    // the same index means opposite ends of the two rows.
    winStars.stars.push_back(&star);
  }
  // On the panel, not on a star, so it shows after every win and shrinks away with the stars.
  GameObject& caption = Kit::Box(panel, "Win Caption", Centre, {0, -210}, {700, 110});
  Localize(Kit::AddText(caption, "Well done!", 80, Palette::Text), "well_done");
  caption.SetActive(false);
  winStars.caption = &caption;
}

// Back to the menu, behind the blind; the blind also uncovers each new board.
void BuildMenuControl(Scene& scene, GameObject& canvas) {
  // The blind is built into the scene, not into this canvas; the menu button only needs the
  // reference to start the change of scene.
  auto& transition = BuildTransitionBlind(scene, GameFadeInSeconds, GameFadeOutSeconds);
  Button& menu = Kit::IconButton(canvas, "Menu Button", "menu", TopLeft, {230, -40});
  menu.onClick.Add(&transition, [&transition] { transition.GoToScene("Menu"); });
  Kit::WithClick(menu);
}

void BuildOldWinPanel(GameObject& canvas) {
  GameObject& panel = Kit::Box(canvas, "Old Win Panel", Centre, {0, 0}, {800, 600});
  Kit::AddImage(panel, "ui/panel", Palette::Panel);
  GameObject& title = Kit::Box(panel, "Title", Top, {0, -80}, {700, 100});
  Localize(Kit::AddText(title, "Level complete!", 64, Palette::Text), "level_complete");
  // The component is on the canvas rather than on the panel it controls, so deactivating the panel
  // does not stop it.
  canvas.AddComponent<UI::Deprecated::WinScreen>().winScreenPanel = &panel;
}
}  // namespace

// hints and history are kept by address in the buttons, so both must outlive the interface built
// here.
void BuildGameInterface(Scene& scene, Gameplay::HintManager& hints, Gameplay::MoveHistory& history) {
  BuildBackground(scene);
  // The 100 places this canvas over the background's 0; the particle bursts use 150 to show above
  // it.
  GameObject& canvas = Kit::Canvas(scene, "Interface", 100);
  BuildTopBar(canvas, hints);
  BuildUndo(canvas, history);
  BuildWinStars(canvas);
  BuildOldWinPanel(canvas);
  BuildMenuControl(scene, canvas);
  // Must stay last: the dim and the panel join the canvas after everything else and so cover all
  // its other buttons.
  BuildSettings(canvas);
}

}  // namespace Scenes
