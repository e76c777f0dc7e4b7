#pragma once
#include <array>
#include <vector>

namespace Audio::Synthesis {

// Times are in beats from the start of the loop; pitches are MIDI note numbers.
struct ScoreNote {
  double Beat;
  double Beats;
  int Midi;
  double Velocity;
};

struct ChordSpan {
  double Beat;
  double Beats;
  std::array<int, 4> Voicing;  // low to high, for the pad and the arpeggio
  int Bass;
};

struct Score {
  double Bpm = 72.0;
  int BeatsPerBar = 4;
  int Bars = 12;
  std::vector<ChordSpan> Chords;
  std::vector<ScoreNote> Melody;
  std::vector<ScoreNote> Arpeggio;
  std::vector<ScoreNote> Bass;

  double LoopBeats() const { return static_cast<double>(Bars * BeatsPerBar); }
  double SecondsPerBeat() const { return 60.0 / Bpm; }
};

// The background track: twelve bars in D major, I-vi-IV-V twice and a bridge that turns back
// to the top, so its last bar leads into its first.
Score BackgroundScore();

}  // namespace Audio::Synthesis
