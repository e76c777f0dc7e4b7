#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/random.h"
#include "platform/sprite.h"

namespace Platform {

struct ParticleSettings {
  SpritePtr sprite;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float ratePerSecond = 20;  // emitted while playing
  int burst = 0;             // emitted at once by Play
  float lifetime = 0.6f;
  float speedMin = 0.5f, speedMax = 1.5f;
  float sizeStart = 0.25f, sizeEnd = 0.05f;
  float spawnRadius = 0.3f;
  float gravity = 0;
  bool loop = true;  // keeps emitting at the rate until stopped
  int sortingOrder = 0;
  // On an interface object: emits from its box's centre, in canvas units, drawn over the interface.
  bool interfaceSpace = false;
};

// A simple particle effect: Play starts emission, Stop ends it and lets live particles fade out.
class ParticleSystem : public Component, public IDrawable {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age;
    float lifetime;
  };

  ParticleSettings& Settings() { return settings; }
  const ParticleSettings& Settings() const { return settings; }
  void Play();
  void Stop();
  void Clear() { particles.clear(); }
  bool IsPlaying() const { return playing; }
  void Emit(int count);
  Vector2 EmitterOrigin() const;
  const std::vector<Particle>& Particles() const { return particles; }

  std::string Describe() const override { return playing ? "playing" : "stopped"; }
  DrawOrder Order() const override {
    return {settings.interfaceSpace ? DrawSpace::Interface : DrawSpace::World, settings.sortingOrder};
  }
  void CollectDraw(std::vector<DrawItem>& out) const override;

 protected:
  void Update() override;

 private:
  ParticleSettings settings;
  std::vector<Particle> particles;
  RandomGenerator random{7};
  float emitDebt = 0;
  bool playing = false;
};

}  // namespace Platform
