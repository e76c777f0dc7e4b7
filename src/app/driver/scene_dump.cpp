/*
 * Writes the active scene as an indented text tree, followed by the objects of the kept scene if
 * it has any. DumpObject prints one object and calls itself for the children, and ButtonRect adds
 * a pressable box wherever a component is a button.
 */
#include "app/driver/scene_dump.h"

#include <cmath>

#include "app/driver/input_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace App {
using namespace Platform;

namespace {
// A button's drawn box in canvas pixels (1080 x 1920, origin top left), as a script presses it.
std::string ButtonRect(const GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = nullptr;
  // The nearest canvas counts, from the object itself upwards. Without one, or without a rect, the
  // box is left out.
  for (const Transform* t = &object.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->GetGameObject().GetComponent<Canvas>();
  if (!rect || !canvas) return {};
  Engine& engine = object.GetEngine();
  Rect drawn = rect->DrawnRect();
  // Canvas pixels run downwards, so the drawn minimum has the larger y. With low (100, 900) and
  // high (300, 800) the text is rect=100,800,200,100: left, top, width, height.
  Vector2 low = InputScript::ScreenToCanvas(canvas->CanvasToScreen(drawn.min), engine);
  Vector2 high = InputScript::ScreenToCanvas(canvas->CanvasToScreen(drawn.max), engine);
  auto n = [](float v) { return std::to_string(std::lround(v)); };
  return " rect=" + n(low.x) + "," + n(high.y) + "," + n(high.x - low.x) + "," + n(low.y - high.y);
}

void DumpObject(const GameObject& object, int depth, TextOut& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name()
      << (object.ActiveSelf() ? " [active]" : " [inactive]");
  bool first = true;
  for (const auto& c : object.Components()) {
    out << (first ? " : " : ", ") << c->TypeName();
    std::string state = c->Describe();
    if (!state.empty()) out << "(" << state << ")";
    if (c->As<const Button>()) out << ButtonRect(object);
    first = false;
  }
  out << "\n";
  for (const Transform* child : object.GetTransform().Children()) DumpObject(child->GetGameObject(), depth + 1, out);
}
}  // namespace

void DumpScene(Engine& engine, TextOut& out) {
  out << "scene " << engine.ActiveScene().Name() << "\n";
  for (GameObject* root : engine.ActiveScene().RootObjects()) DumpObject(*root, 1, out);
  // The heading is printed only when there is something to list under it.
  auto kept = engine.KeptScene().RootObjects();
  if (!kept.empty()) {
    out << "kept\n";
    for (GameObject* root : kept) DumpObject(*root, 1, out);
  }
}

}  // namespace App
