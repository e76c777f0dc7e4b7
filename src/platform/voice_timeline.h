#pragma once
#include <cmath>

namespace Platform {

// Where a voice is in its clip, against a clock in seconds that its owner supplies. Lets a
// recorder, or a source without any audio system, know when a sound has played out.
class VoiceTimeline {
 public:
  void Start(double now, double clipSeconds, float pitch, bool loop) {
    length = clipSeconds > 0 ? clipSeconds : 0;
    rate = pitch;
    looping = loop;
    position = 0;
    anchor = now;
    running = true;
    stopped = false;
  }
  void SetPitch(double now, float pitch) {
    Fold(now);
    rate = pitch;
  }
  void SetLoop(double now, bool loop) {
    Fold(now);
    looping = loop;
  }
  void Pause(double now) {
    Fold(now);
    running = false;
  }
  void Resume(double now) {
    if (stopped || running) return;
    anchor = now;
    running = true;
  }
  void Stop() {
    stopped = true;
    running = false;
  }

  // Seconds into the clip.
  double Position(double now) const {
    double p = position + (running ? (now - anchor) * rate : 0.0);
    if (looping && length > 0) p = std::fmod(p, length);
    return p;
  }
  bool Finished(double now) const {
    if (stopped) return true;
    if (looping) return length <= 0;
    return Position(now) >= length;
  }
  bool Paused() const { return !running && !stopped; }
  bool Playing(double now) const { return running && !Finished(now); }

 private:
  void Fold(double now) {
    position = Position(now);
    anchor = now;
  }

  double length = 0;
  double position = 0;
  double anchor = 0;
  float rate = 1;
  bool looping = false;
  bool running = false;
  bool stopped = true;
};

}  // namespace Platform
