#include "audio/synthesis/music_score.h"

#include <span>

namespace Audio::Synthesis {
namespace {

struct Step {
  double Beat;
  int Voice;
};

constexpr std::array<int, 4> DMaj9 = {57, 61, 64, 66};   // A3 C#4 E4 F#4
constexpr std::array<int, 4> BMin7 = {57, 59, 62, 66};   // A3 B3 D4 F#4
constexpr std::array<int, 4> GMaj7 = {55, 59, 62, 66};   // G3 B3 D4 F#4
constexpr std::array<int, 4> ASus4 = {55, 57, 62, 64};   // G3 A3 D4 E4
constexpr std::array<int, 4> A7 = {55, 57, 61, 64};      // G3 A3 C#4 E4
constexpr std::array<int, 4> FsMin7 = {54, 57, 61, 64};  // F#3 A3 C#4 E4
constexpr std::array<int, 4> EMin7 = {55, 59, 62, 64};   // G3 B3 D4 E4
constexpr std::array<int, 4> EMin9 = {54, 59, 62, 67};   // F#3 B3 D4 G4

constexpr int D3 = 50, B2 = 47, G2 = 43, A2 = 45, Fs2 = 42, E2 = 40;

std::vector<ChordSpan> Chords() {
  std::vector<ChordSpan> chords;
  auto bar = [&](int index, std::array<int, 4> voicing, int bass) {
    chords.push_back({index * 4.0, 4.0, voicing, bass});
  };
  auto split = [&](int index, std::array<int, 4> first, int firstBass, std::array<int, 4> second, int secondBass) {
    chords.push_back({index * 4.0, 2.0, first, firstBass});
    chords.push_back({index * 4.0 + 2.0, 2.0, second, secondBass});
  };
  bar(0, DMaj9, D3), bar(1, BMin7, B2), bar(2, GMaj7, G2), split(3, ASus4, A2, A7, A2);
  bar(4, DMaj9, D3), bar(5, FsMin7, Fs2), bar(6, GMaj7, G2), split(7, EMin7, E2, A7, A2);
  bar(8, BMin7, B2), bar(9, GMaj7, G2), bar(10, EMin9, E2), split(11, ASus4, A2, A7, A2);
  return chords;
}

std::vector<ScoreNote> Melody() {
  // {bar, beat in bar, beats held, note}
  struct Entry {
    int Bar;
    double Beat;
    double Beats;
    int Midi;
  };
  static constexpr Entry Tune[] = {
      {0, 0, 2, 78},    {0, 2, 1, 76},      {0, 3, 1, 81},   // F#5 E5 A5
      {1, 0, 3, 78},    {1, 3, 1, 74},                       // F#5 D5
      {2, 0, 1.5, 76},  {2, 1.5, 0.5, 74},  {2, 2, 2, 71},   // E5 D5 B4
      {3, 0, 2, 69},    {3, 3, 1, 73},                       // A4 C#5
      {4, 0, 2, 78},    {4, 2, 1, 81},      {4, 3, 1, 83},   // F#5 A5 B5
      {5, 0, 2, 81},    {5, 2, 2, 76},                       // A5 E5
      {6, 0, 1, 79},    {6, 1, 1, 78},      {6, 2, 2, 74},   // G5 F#5 D5
      {7, 0, 2, 76},    {7, 2, 1, 73},      {7, 3, 1, 76},   // E5 C#5 E5
      {8, 0, 1, 74},    {8, 1, 1, 78},      {8, 2, 2, 83},   // D5 F#5 B5
      {9, 0, 2, 81},    {9, 2, 2, 78},                       // A5 F#5
      {10, 0, 1.5, 79}, {10, 1.5, 0.5, 78}, {10, 2, 2, 76},  // G5 F#5 E5
      {11, 0, 2, 74},   {11, 2, 1, 73},     {11, 3, 1, 76},  // D5 C#5 E5, back to F#5
  };
  std::vector<ScoreNote> notes;
  for (const Entry& e : Tune) {
    // Long notes land a little softer; the first beat of a bar a little firmer.
    double velocity = (e.Beat == 0 ? 0.95 : 0.8) - 0.04 * e.Beats;
    notes.push_back({e.Bar * 4.0 + e.Beat, e.Beats, e.Midi, velocity});
  }
  return notes;
}

const ChordSpan& ChordAt(const std::vector<ChordSpan>& chords, double beat) {
  for (const ChordSpan& chord : chords) {
    if (beat >= chord.Beat && beat < chord.Beat + chord.Beats) return chord;
  }
  return chords.back();
}

// Each section moves the accompaniment differently, so the loop does not feel like one bar
// repeated: rolling quarters, then flowing eighths, then a sparser bridge.
std::span<const Step> PatternForBar(int bar) {
  static constexpr Step Rolling[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
  static constexpr Step Flowing[] = {{0, 0}, {0.5, 1}, {1.5, 2}, {2, 3}, {2.5, 2}, {3.5, 1}};
  static constexpr Step Sparse[] = {{0, 0}, {1.5, 2}, {3, 3}};
  if (bar < 4) return Rolling;
  if (bar < 8) return Flowing;
  return Sparse;
}

std::vector<ScoreNote> Arpeggio(const std::vector<ChordSpan>& chords, int bars) {
  std::vector<ScoreNote> notes;
  for (int bar = 0; bar < bars; ++bar) {
    std::span<const Step> pattern = PatternForBar(bar);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      double beat = bar * 4.0 + pattern[i].Beat;
      double next = i + 1 < pattern.size() ? bar * 4.0 + pattern[i + 1].Beat : (bar + 1) * 4.0;
      const ChordSpan& chord = ChordAt(chords, beat);
      double velocity = pattern[i].Beat == 0 ? 0.6 : 0.45;
      notes.push_back({beat, next - beat, chord.Voicing[pattern[i].Voice], velocity});
    }
  }
  return notes;
}

std::vector<ScoreNote> Bass(const std::vector<ChordSpan>& chords) {
  std::vector<ScoreNote> notes;
  for (const ChordSpan& chord : chords) {
    int bar = static_cast<int>(chord.Beat / 4.0);
    bool whole = chord.Beats >= 4.0;
    if (whole && bar >= 4 && bar < 8) {
      // Middle section: root, then the fifth to walk on.
      notes.push_back({chord.Beat, 2.5, chord.Bass, 0.9});
      notes.push_back({chord.Beat + 2.5, 1.5, chord.Bass + 7, 0.6});
    } else if (whole && bar >= 8) {
      notes.push_back({chord.Beat, 3.0, chord.Bass, 0.9});
      notes.push_back({chord.Beat + 3.0, 1.0, chord.Bass + 12, 0.5});
    } else {
      notes.push_back({chord.Beat, chord.Beats, chord.Bass, 0.9});
    }
  }
  return notes;
}

}  // namespace

Score BackgroundScore() {
  Score score;
  score.Chords = Chords();
  score.Melody = Melody();
  score.Arpeggio = Arpeggio(score.Chords, score.Bars);
  score.Bass = Bass(score.Chords);
  return score;
}

}  // namespace Audio::Synthesis
