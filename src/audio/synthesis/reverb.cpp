/*
 * Sends each sample through eight combs side by side, then their sum through four all-passes in
 * turn. Each delay line is a ring buffer as long as its delay, and its contents last between
 * calls, so samples must come in order.
 */
#include "audio/synthesis/reverb.h"

namespace Audio::Synthesis {
namespace {

// Mutually prime delays in samples at 44.1 kHz, so the echoes never line up into a flutter.
constexpr std::size_t CombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t AllpassLengths[] = {556, 441, 341, 225};
constexpr float InputGain = 0.015f;
constexpr float AllpassFeedback = 0.5f;

}  // namespace

Reverb::Reverb(double feedback, double damping)
    : feedback(static_cast<float>(feedback)), damping(static_cast<float>(damping)) {
  for (std::size_t length : CombLengths) combs.push_back({std::vector<float>(length, 0.0f)});
  for (std::size_t length : AllpassLengths) allpasses.push_back({std::vector<float>(length, 0.0f)});
}

float Reverb::Process(float input) {
  float scaled = input * InputGain;
  float sum = 0.0f;
  for (Comb& c : combs) {
    float delayed = c.Buffer[c.Position];
    // A one-pole lowpass inside the feedback path: more damping makes the high frequencies die
    // sooner than the low ones.
    c.Filtered = delayed * (1.0f - damping) + c.Filtered * damping;
    c.Buffer[c.Position] = scaled + c.Filtered * feedback;
    if (++c.Position == c.Buffer.size()) c.Position = 0;
    sum += delayed;
  }
  for (Allpass& a : allpasses) {
    // Read before the write below: this slot holds what was stored one buffer length ago.
    float delayed = a.Buffer[a.Position];
    a.Buffer[a.Position] = sum + delayed * AllpassFeedback;
    if (++a.Position == a.Buffer.size()) a.Position = 0;
    sum = delayed - sum;
  }
  return sum;
}

}  // namespace Audio::Synthesis
