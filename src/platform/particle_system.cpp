/*
 * Simulates short-lived sprites: Emit adds particles around the emitter's origin, Update emits by
 * rate, then moves, ages and removes them, and CollectDraw turns the survivors into quads.
 * Positions are absolute once emitted, so moving the emitter leaves existing particles behind.
 * Stop halts only the emission by rate.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void ParticleSystem::Play() {
  playing = true;
  emitDebt = 0;
  if (settings.burst > 0) Emit(settings.burst);
}

void ParticleSystem::Stop() { playing = false; }

Vector2 ParticleSystem::EmitterOrigin() const {
  if (settings.interfaceSpace)
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) return rect->DrawnRect().Center();
  // Also the fallback in interface space when the object has no RectTransform.
  return Vector2(GetTransform().Position());
}

void ParticleSystem::Emit(int count) {
  Vector2 origin = EmitterOrigin();
  for (int i = 0; i < count; ++i) {
    float angle = random.Range(0.0f, 6.2831853f);
    float radius = random.Range(0.0f, settings.spawnRadius);
    float speed = random.Range(settings.speedMin, settings.speedMax);
    Vector2 dir(std::cos(angle), std::sin(angle));
    // With a lifetime setting of 0.6, particles last between 0.42 and 0.6 seconds, so a burst
    // thins out gradually.
    particles.push_back({origin + dir * radius, dir * speed, 0.0f, settings.lifetime * random.Range(0.7f, 1.0f)});
  }
}

void ParticleSystem::Update() {
  float dt = GetEngine().GetTime().DeltaTime();
  if (playing && settings.loop && settings.ratePerSecond > 0) {
    // The debt carries fractions of a particle between frames: at 20 per second and 0.02-second
    // frames it grows by 0.4, so the third frame emits one and keeps 0.2.
    emitDebt += settings.ratePerSecond * dt;
    int n = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(n);
    Emit(n);
  }
  // Tested before this frame's removals, so a one-shot effect still counts as playing until the
  // update after its last particle expires.
  if (playing && !settings.loop && particles.empty()) playing = false;
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  particles.erase(
      std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles.end());
}

void ParticleSystem::CollectDraw(std::vector<DrawItem>& out) const {
  if (!settings.sprite) return;
  for (const Particle& p : particles) {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    DrawItem& item = out.emplace_back(DrawKind::Particle);
    item.space = settings.interfaceSpace ? DrawSpace::Interface : DrawSpace::World;
    item.sprite = settings.sprite.get();
    item.color = {mix(settings.startColor.r, settings.endColor.r), mix(settings.startColor.g, settings.endColor.g),
                  mix(settings.startColor.b, settings.endColor.b), mix(settings.startColor.a, settings.endColor.a)};
    item.sortingOrder = settings.sortingOrder;
    float size = mix(settings.sizeStart, settings.sizeEnd);
    Matrix4 at(1.0f);
    at[3] = Vector4(p.position, 0, 1);
    PlaceQuad(item, at, Vector2(size), Vector2(0.5f));
  }
}

}  // namespace Platform
