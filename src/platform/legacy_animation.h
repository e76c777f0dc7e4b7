#pragma once
#include <functional>
#include <string>

#include "platform/component.h"

namespace Platform {

class GameObject;

// A clip: sets properties of an object at a point t of its course, from 0 (start) to 1 (end).
struct AnimationClip {
  std::string name;
  float length = 1;
  std::function<void(GameObject& target, float t)> sample;
};

// A legacy animation: plays one clip from the start when asked, in scaled time.
class LegacyAnimation : public Component {
 public:
  void SetClip(AnimationClip value) { clip = std::move(value); }
  const AnimationClip& Clip() const { return clip; }
  void Play();
  void Stop();
  bool IsPlaying() const { return playing; }
  int PlayCount() const { return playCount; }

 protected:
  void Update() override;

 private:
  AnimationClip clip;
  float elapsed = 0;
  bool playing = false;
  int playCount = 0;
};

}  // namespace Platform
