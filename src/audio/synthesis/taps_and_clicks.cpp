#include "audio/synthesis/taps_and_clicks.h"

#include <array>

#include "audio/synthesis/envelopes.h"
#include "audio/synthesis/mastering.h"
#include "audio/synthesis/modal_strike.h"
#include "audio/synthesis/noise_source.h"
#include "audio/synthesis/sine_oscillator.h"
#include "audio/synthesis/state_variable_filter.h"

namespace Audio::Synthesis {
namespace {

// A bubble's resonance rises as it closes: a sine gliding upward under a fast decay.
class Bubble {
 public:
  Bubble(double start, double baseHz, double risePerSecond, double decayTau, double level)
      : start(start), baseHz(baseHz), rise(risePerSecond), decayTau(decayTau), level(level) {}

  double Next(double t) {
    double local = t - start;
    if (local <= 0.0) return 0.0;
    double hz = baseHz * (1.0 + rise * local);
    return level * AttackDecay(local, 0.003, decayTau) * oscillator.Next(hz);
  }

 private:
  double start, baseHz, rise, decayTau, level;
  SineOscillator oscillator;
};

// A filtered noise burst: the contact part of a tap or click.
class NoiseTick {
 public:
  NoiseTick(std::uint32_t seed, double centreHz, double q, double decayTau, double level)
      : noise(seed), decayTau(decayTau), level(level) {
    filter.Set(centreHz, q);
  }

  double Next(double t) { return level * AttackDecay(t, 0.0006, decayTau) * filter.Process(noise.NextSigned()).Band; }

 private:
  NoiseSource noise;
  StateVariableFilter filter;
  double decayTau, level;
};

}  // namespace

Samples RenderPiecePop() {
  Samples out(SecondsToFrames(0.16));
  Bubble main(0.0, 420.0, 28.0, 0.032, 1.0);
  Bubble echo(0.038, 640.0, 22.0, 0.022, 0.35);  // a smaller second bubble makes it "bubbly"
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    out[i] = static_cast<float>(main.Next(t) + echo.Next(t));
  }
  FinishEffect(out, 0.001, 0.03);
  return out;
}

Samples RenderPieceGrab() {
  Samples out(SecondsToFrames(0.11));
  NoiseTick tick(0x6A11u, 3200.0, 1.4, 0.005, 0.35);
  SineOscillator lift;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    // E5 gliding up to A5: a small upward lift that sits in the music's key.
    double hz = 659.3 * std::exp2(5.0 / 12.0 * SmoothRise(t, 0.05));
    double tone = 0.6 * AttackDecay(t - 0.002, 0.006, 0.022) * lift.Next(hz);
    out[i] = static_cast<float>(tone + tick.Next(t));
  }
  FinishEffect(out, 0.001, 0.025);
  return out;
}

Samples RenderPiecePlace() {
  // Modes of a small wooden bar; the fundamental is F#5, so a drop is a soft pitched "tok".
  static constexpr std::array<Partial, 4> Wood = {{
      {1.0, 1.0, 0.075},
      {2.76, 0.32, 0.028},
      {5.40, 0.10, 0.011},
      {8.93, 0.04, 0.006},
  }};
  Samples out(SecondsToFrames(0.28));
  NoiseTick contact(0x91ACu, 2200.0, 0.9, 0.004, 0.5);
  SineOscillator body;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    double wood = StrikeModes(t, 739.99, Wood, 0.0012);
    // The low knock of the piece settling into the board; it sags a little as it dies away.
    double knockHz = 150.0 + 45.0 * std::exp(-t / 0.03);
    double knock = 0.8 * AttackDecay(t, 0.0015, 0.03) * body.Next(knockHz);
    out[i] = static_cast<float>(wood + knock + contact.Next(t));
  }
  FinishEffect(out, 0.001, 0.05);
  return out;
}

Samples RenderUiClick() {
  static constexpr std::array<Partial, 2> Button = {{
      {1.0, 0.8, 0.007},
      {0.5, 0.35, 0.012},
  }};
  Samples out(SecondsToFrames(0.06));
  NoiseTick snap(0xC11Cu, 5200.0, 0.8, 0.002, 0.45);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    out[i] = static_cast<float>(StrikeModes(t, 1760.0, Button, 0.0006) + snap.Next(t));
  }
  FinishEffect(out, 0.0005, 0.015);
  return out;
}

}  // namespace Audio::Synthesis
