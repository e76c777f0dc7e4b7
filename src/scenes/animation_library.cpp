/*
 * Animates the game's objects in code rather than from clip files. A controller is a shared object
 * without per-object state; its Bind makes a playback that belongs to one animator and holds that
 * object's progress. Triggers and bools only change what the playback aims for, and Update then
 * moves towards it and writes colour, scale or position. The playbacks look their renderers up
 * once, when bound, so the child objects they name must exist by then.
 */
#include "scenes/animation_library.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/sprite_catalog.h"

namespace Scenes::Animations {
using namespace Platform;

namespace {
// A null group means the animator's own object, and a null child stops at the group. A missing
// step anywhere on the path gives null, which callers treat as nothing to draw.
SpriteRenderer* RendererAt(Animator& animator, const char* group, const char* child) {
  Transform* t = &animator.GetTransform();
  if (group) t = t->Find(group);
  if (t && child) t = t->Find(child);
  return t ? t->GetGameObject().GetComponent<SpriteRenderer>() : nullptr;
}

float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * std::min(1.0f, rate * dt);
}

template <typename Playback>
class SimpleController : public AnimatorController {
 public:
  explicit SimpleController(const char* name) : name(name) {}
  std::string Name() const override { return name; }
  std::unique_ptr<AnimatorPlayback> Bind(Animator& animator) const override {
    return std::make_unique<Playback>(animator);
  }

 private:
  // Held as a bare pointer, so the text must outlive the controller; the functions below pass
  // string literals.
  const char* name;
};

class PiecePlayback : public AnimatorPlayback {
 public:
  explicit PiecePlayback(Animator& animator)
      : animator(animator), outline(RendererAt(animator, "Graphics", "Outline")) {
    // Update blends from this copy every frame, so a colour given to the outline after this point
    // is overwritten.
    if (outline) rest = outline->GetColor();
  }
  void OnTrigger(int hash) override {
    // Other triggers are left unconsumed here, unlike in the shadow and ghost playbacks, which
    // consume whatever arrives.
    if (hash != Animator::StringToHash("Outline")) return;
    animator.ConsumeTrigger(hash);
    flash = 1;
  }
  void OnBool(int hash, bool value) override {
    if (hash == Animator::StringToHash("Loop Outline")) looping = value;
  }
  void Update(float dt) override {
    if (!outline) return;
    phase += dt;
    // Falls from 1 to 0 in a straight line over 0.35 seconds.
    flash = std::max(0.0f, flash - dt / 0.35f);
    // The stronger of the two effects wins, so a flash during the pulse never adds up past 1. The
    // sine is shifted into 0 to 1 and repeats about every 1.26 seconds. phase also runs while
    // looping is off, so a pulse may begin at any brightness.
    float glow = std::max(flash, looping ? 0.5f + 0.5f * std::sin(phase * 5.0f) : 0.0f);
    Color lit = Palette::Accent;
    // Only the hue moves towards the accent; alpha stays at its resting value, so an outline that
    // rests fully transparent stays invisible.
    outline->SetColor(
        {rest.r + (lit.r - rest.r) * glow, rest.g + (lit.g - rest.g) * glow, rest.b + (lit.b - rest.b) * glow, rest.a});
    float s = 1.0f + 0.06f * glow;
    outline->GetTransform().SetLocalScale(Vector3(s, s, 1));
  }

 private:
  Animator& animator;
  SpriteRenderer* outline;
  Color rest;
  float flash = 0, phase = 0;
  bool looping = false;
};

class ShadowPlayback : public AnimatorPlayback {
 public:
  explicit ShadowPlayback(Animator& animator)
      : shadow(animator.GetGameObject().GetComponent<SpriteRenderer>()), animator(animator) {
    // Places the shadow in its resting pose before the first Update.
    Apply();
  }
  void OnTrigger(int hash) override {
    if (hash == Animator::StringToHash("Grab")) lifted = true;
    if (hash == Animator::StringToHash("Release")) lifted = false;
    animator.ConsumeTrigger(hash);
  }
  void OnBool(int, bool) override {}
  void Update(float dt) override {
    amount = Approach(amount, lifted ? 1.0f : 0.0f, 14.0f, dt);
    Apply();
  }

 private:
  // With amount 0 the shadow sits at (0.06, -0.08) with alpha 0.24; with amount 1 it sits at
  // (0.26, -0.42) with alpha 0.54. The position is absolute, so any offset set elsewhere is lost.
  void Apply() {
    if (!shadow) return;
    // A held piece floats: its shadow falls further off and darker, so the lift reads on a phone.
    shadow->GetTransform().SetLocalPosition(Vector3(0.06f + 0.2f * amount, -0.08f - 0.34f * amount, 0));
    Color c = Palette::Shadow;
    c.a = 0.24f + 0.3f * amount;
    shadow->SetColor(c);
  }
  SpriteRenderer* shadow;
  Animator& animator;
  float amount = 0;
  bool lifted = false;
};

class GhostPlayback : public AnimatorPlayback {
 public:
  explicit GhostPlayback(Animator& animator) : animator(animator), figure(RendererAt(animator, "Figure", nullptr)) {
    // The colour has to be read before Apply, which at once writes alpha 0 to hide the ghost; read
    // afterwards, full would be transparent for good.
    if (figure) full = figure->GetColor();
    Apply();
  }
  void OnTrigger(int hash) override {
    if (hash == Animator::StringToHash("Show")) {
      shown = true;
      // A repeated "Show" restarts the pop, while the fade carries on from its present alpha.
      pop = 1;
    }
    if (hash == Animator::StringToHash("Hide")) shown = false;
    animator.ConsumeTrigger(hash);
  }
  void OnBool(int, bool) override {}
  void Update(float dt) override {
    alpha = Approach(alpha, shown ? 1.0f : 0.0f, 9.0f, dt);
    pop = std::max(0.0f, pop - dt / 0.3f);
    Apply();
  }

 private:
  void Apply() {
    if (!figure) return;
    Color c = full;
    // Scales the figure's own alpha, so a figure that is half transparent by design fades in to
    // 0.5, not to 1.
    c.a = full.a * alpha;
    figure->SetColor(c);
    float s = 1.0f + 0.12f * pop;
    figure->GetTransform().SetLocalScale(Vector3(s, s, 1));
  }
  Animator& animator;
  SpriteRenderer* figure;
  Color full;
  float alpha = 0, pop = 0;
  bool shown = false;
};

class BoardPlayback : public AnimatorPlayback {
 public:
  explicit BoardPlayback(Animator& animator) : animator(animator) {}
  void OnTrigger(int hash) override {
    if (hash != Animator::StringToHash("Out")) return;
    animator.ConsumeTrigger(hash);
    leaving = true;
    // Taken when the trigger comes, not when bound, so the board leaves from wherever it stands at
    // that moment.
    start = animator.GetTransform().LocalPosition();
  }
  void OnBool(int, bool) override {}
  void Update(float dt) override {
    // Nothing sets t back, so a playback runs this exit once and then leaves the transform alone.
    if (!leaving || t >= 1) return;
    t = std::min(1.0f, t + dt / 0.8f);
    // Smoothstep, with no speed at either end. The rise uses its square and so lags behind the
    // shrinking: at t = 0.5, e is 0.5, the board has risen 3.5 of its 14 units and its scale is
    // 0.875.
    float e = t * t * (3 - 2 * t);
    Transform& board = animator.GetTransform();
    board.SetLocalPosition(start + Vector3(0, 14.0f * e * e, 0));
    float s = 1.0f - 0.25f * e;
    board.SetLocalScale(Vector3(s, s, 1));
  }

 private:
  Animator& animator;
  Vector3 start{0};
  float t = 0;
  bool leaving = false;
};
class HighlightPlayback : public AnimatorPlayback {
 public:
  explicit HighlightPlayback(Animator& animator) {
    // Needs the "Glow" child to exist already; one added after binding is never picked up.
    if (Transform* glow = animator.GetTransform().Find("Glow")) image = glow->GetGameObject().GetComponent<Image>();
    Apply();
  }
  void OnTrigger(int) override {}
  void OnBool(int hash, bool value) override {
    if (hash == Animator::StringToHash("Highlight")) lit = value;
  }
  void Update(float dt) override {
    phase += dt;
    level = Approach(level, lit ? 1.0f : 0.0f, 6.0f, dt);
    Apply();
  }

 private:
  void Apply() {
    if (!image) return;
    // At full level the alpha swings between 0.1 and 1. The scale below uses the same sine, so the
    // glow is largest when brightest, and level fades both effects together.
    image->SetAlpha(level * (0.55f + 0.45f * std::sin(phase * 4.0f)));
    float s = 1.0f + 0.08f * level * std::sin(phase * 4.0f);
    image->GetTransform().SetLocalScale(Vector3(s, s, 1));
  }
  Image* image = nullptr;
  float phase = 0, level = 0;
  bool lit = false;
};

class ShelfStarPlayback : public AnimatorPlayback {
 public:
  explicit ShelfStarPlayback(Animator& animator)
      : animator(animator), image(animator.GetGameObject().GetComponent<Image>()) {}
  void OnTrigger(int) override {}
  void OnBool(int hash, bool value) override {
    if (hash == Animator::StringToHash("Hidden")) hidden = value;
  }
  void Update(float dt) override {
    amount = Approach(amount, hidden ? 1.0f : 0.0f, 10.0f, dt);
    // A fully hidden star keeps alpha 0.2 and, below, scale 0.65, so its place on the shelf can
    // still be seen.
    if (image) image->SetAlpha(1.0f - 0.8f * amount);
    float s = 1.0f - 0.35f * amount;
    animator.GetTransform().SetLocalScale(Vector3(s, s, 1));
  }

 private:
  Animator& animator;
  Image* image;
  float amount = 0;
  bool hidden = false;
};

class PanelPlayback : public AnimatorPlayback {
 public:
  explicit PanelPlayback(Animator& animator) : rect(animator.GetGameObject().GetComponent<RectTransform>()) {
    // Starts at the hidden offset, so the panel does not appear and slide away when the scene
    // opens.
    if (rect) rect->anchoredPosition.y = HiddenY;
  }
  void OnTrigger(int) override {}
  void OnBool(int hash, bool value) override {
    if (hash == Animator::StringToHash("Show")) shown = value;
  }
  void Update(float dt) override {
    // The rect itself holds the progress, so a change of mind halfway turns the panel round from
    // where it is. Only y is written; x stays free for the layout.
    if (rect) rect->anchoredPosition.y = Approach(rect->anchoredPosition.y, shown ? 0.0f : HiddenY, 12.0f, dt);
  }
  static constexpr float HiddenY = -2000.0f;

 private:
  RectTransform* rect;
  bool shown = false;
};
}  // namespace

// The static is made on the first call and then shared by every animator that asks. That works
// because all changing state lives in the playbacks; the same holds for the functions below.
std::shared_ptr<const AnimatorController> HighlightController() {
  static auto controller = std::make_shared<SimpleController<HighlightPlayback>>("Hint Highlight");
  return controller;
}
std::shared_ptr<const AnimatorController> ShelfStarController() {
  static auto controller = std::make_shared<SimpleController<ShelfStarPlayback>>("Shelf Star");
  return controller;
}
std::shared_ptr<const AnimatorController> PanelController() {
  static auto controller = std::make_shared<SimpleController<PanelPlayback>>("Settings Panel");
  return controller;
}

std::shared_ptr<const AnimatorController> PieceController() {
  static auto controller = std::make_shared<SimpleController<PiecePlayback>>("Piece");
  return controller;
}
std::shared_ptr<const AnimatorController> ShadowController() {
  static auto controller = std::make_shared<SimpleController<ShadowPlayback>>("Piece Shadow");
  return controller;
}
std::shared_ptr<const AnimatorController> GhostController() {
  static auto controller = std::make_shared<SimpleController<GhostPlayback>>("Ghost");
  return controller;
}
std::shared_ptr<const AnimatorController> BoardController() {
  static auto controller = std::make_shared<SimpleController<BoardPlayback>>("Board");
  return controller;
}

AnimationClip ShineClip() {
  return {"Shine", 0.6f, [](GameObject& target, float t) {
            auto* flare = target.GetComponent<SpriteRenderer>();
            if (!flare) return;
            Color c = Palette::Flare;
            // Half a sine wave: as t goes from 0 to 1, alpha rises from 0 to 0.55 at t = 0.5 and
            // falls back to 0, so the flare neither pops in nor out.
            c.a = 0.55f * std::sin(t * 3.14159265f);
            flare->SetColor(c);
          }};
}

void ConfigureGrabParticles(ParticleSettings& settings, Color color) {
  settings.sprite = SpriteCatalog::Get("fx/sparkle", {1, 1});
  // Halfway to white, so sparks start brighter than the piece: a red of 0.2 becomes 0.6. They then
  // fade to the piece's own colour at alpha 0.
  settings.startColor = {color.r * 0.5f + 0.5f, color.g * 0.5f + 0.5f, color.b * 0.5f + 0.5f, 0.9f};
  settings.endColor = {color.r, color.g, color.b, 0};
  // With a lifetime of 0.5 seconds, about 9 sparks are alive at once.
  settings.ratePerSecond = 18;
  settings.lifetime = 0.5f;
  settings.speedMin = 0.4f;
  settings.speedMax = 1.2f;
  settings.sizeStart = 0.22f;
  settings.sizeEnd = 0.04f;
  settings.spawnRadius = 0.6f;
  settings.sortingOrder = Layout::PieceParticlesOrder;
}

}  // namespace Scenes::Animations
