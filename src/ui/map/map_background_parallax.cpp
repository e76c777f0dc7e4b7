#include "ui/map/map_background_parallax.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace UI::Map {
using namespace Platform;

float MapBackgroundParallax::ContentY() const { return content ? content->anchoredPosition.y : 0.0f; }

void MapBackgroundParallax::Start() {
  refRes = canvasScaler->referenceResolution;
  startPositions.assign(shapes.size(), Vector3(0));
  speeds.assign(shapes.size(), 0.0f);
  for (std::size_t j = 0; j < shapes.size(); ++j) {
    RectTransform& shape = *shapes[j];
    // The draws keep this order, so one seed gives one scattering.
    float x = Random::Range(-refRes.x / 2, refRes.x / 2);
    float y = Random::Range(-refRes.y, refRes.y);
    float z = Random::Range(-0.25f, -0.1f);
    shape.SetAnchoredPosition3D({x, y, z});
    float s = Random::Range(1.0f, 1.75f);
    shape.GetTransform().SetLocalScale({s, s, 0});
    startPositions[j] = shape.AnchoredPosition3D();
    speeds[j] = Random::Range(0.1f, speed);
    float r = Random::Range(0.0f, 1.0f);
    if (r > 0.85f) shape.GetGameObject().SetActive(false);
    if (r > 0.5f) speeds[j] = -speeds[j];
  }
  if (appearSeconds <= 0) return;
  shownAlphas.assign(shapes.size(), 0.0f);
  for (std::size_t j = 0; j < shapes.size(); ++j) {
    if (auto* image = shapes[j]->GetGameObject().GetComponent<Image>()) {
      shownAlphas[j] = image->Alpha();
      image->SetAlpha(0);  // an image without alpha is not drawn, so not painted
    }
  }
}

void MapBackgroundParallax::Appear() {
  // The first update comes with the first frame; from the next on, one shown shape a frame.
  if (appeared >= shownAlphas.size() || ++updates < 2) return;
  for (; appeared < shownAlphas.size(); ++appeared) {
    GameObject& object = shapes[appeared]->GetGameObject();
    auto* image = object.GetComponent<Image>();
    if (!image) continue;
    if (!object.ActiveSelf()) {
      image->SetAlpha(shownAlphas[appeared]);  // hidden: nothing to paint, nothing to wait for
      continue;
    }
    image->CrossFadeAlpha(shownAlphas[appeared++], appearSeconds);
    return;
  }
}

void MapBackgroundParallax::Update() {
  Appear();
  const Time& time = GetEngine().GetTime();
  auto t = static_cast<float>(time.TimeSinceStart());
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    RectTransform& shape = *shapes[a];
    float sp = speeds[a];
    float z = shape.AnchoredPosition3D().z;
    float dx = std::sin(t / 10 * sp) * DriftRadius;
    float dy = std::cos(t / 10 * sp) * DriftRadius - ContentY() * z;
    shape.SetAnchoredPosition3D(startPositions[a] + Vector3(dx, dy, 0));
    shape.GetTransform().RotateZ(time.DeltaTime() * sp * 10);
    // A shape that has left the area comes back from the other end at the next frame.
    float y = shape.anchoredPosition.y;
    if (y < -refRes.y) startPositions[a].y += 2 * refRes.y;
    if (y > refRes.y) startPositions[a].y -= 2 * refRes.y;
  }
}

std::string MapBackgroundParallax::Describe() const {
  int hidden = 0;
  for (auto* shape : shapes) hidden += shape->GetGameObject().ActiveSelf() ? 0 : 1;
  return std::to_string(shapes.size()) + " shapes, " + std::to_string(hidden) + " hidden";
}

}  // namespace UI::Map
