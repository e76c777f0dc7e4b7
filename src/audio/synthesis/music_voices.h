#pragma once
#include <span>

#include "audio/synthesis/modal_strike.h"
#include "audio/synthesis/sample_buffer.h"
#include "audio/synthesis/wavetable.h"

namespace Audio::Synthesis {

// A plucked or struck note: modes that decay on their own, damped faster once the note is let go.
struct PluckTone {
  std::span<const Partial> Partials;
  double Attack;
  double ReleaseTau;
  double MaxSeconds;
};

// A held pad note: two slightly detuned copies of one waveform, slow swell in and out.
struct PadTone {
  const Wavetable* Wave;
  double DetuneCents;
  double Attack;
  double Release;
};

// One note at unit level, from its onset to the end of its tail; both ends are silent.
Samples RenderPluck(double hz, double heldSeconds, const PluckTone& tone);
Samples RenderPad(double hz, double heldSeconds, const PadTone& tone, double startPhase);

}  // namespace Audio::Synthesis
