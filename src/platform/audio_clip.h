#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// Decoded sound: interleaved 16-bit samples, the form a sound device plays, held once.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  double Length() const {
    return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
  }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sample in [-1, 1] as 16-bit PCM (full scale 32767); beyond the range it is clipped.
inline std::int16_t ToPcm16(float sample) {
  float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

inline std::vector<std::int16_t> ToPcm16(std::span<const float> samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) { return ToPcm16(s); });
  return pcm;
}

}  // namespace Platform
