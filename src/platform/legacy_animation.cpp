/*
 * Advances one clip by the frame's delta time and gives its sampler a position from start to end.
 */
#include "platform/legacy_animation.h"

#include "platform/engine.h"

namespace Platform {

void LegacyAnimation::Play() {
  elapsed = 0;
  playing = true;
  ++playCount;
  if (clip.sample) clip.sample(GetGameObject(), 0);
}

void LegacyAnimation::Stop() { playing = false; }

void LegacyAnimation::Update() {
  if (!playing) return;
  elapsed += GetEngine().GetTime().DeltaTime();
  if (elapsed >= clip.length) {
    elapsed = clip.length;
    playing = false;
  }
  // The ending frame still samples, at exactly 1; a zero length skips the division.
  if (clip.sample) clip.sample(GetGameObject(), clip.length > 0 ? elapsed / clip.length : 1.0f);
}

}  // namespace Platform
