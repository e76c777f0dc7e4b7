#pragma once

namespace App {

// When the window steps the game. A touch gets every frame the screen shows for a while after
// it, so drags and what they set off stay smooth; left alone, the game steps at most 30 times a
// second (the drifting shapes, the idle shine), and no more often than lets a drawn frame take
// a tenth of the time: where drawing is dear (a phone without a graphics chip) the background
// moves in fewer, larger steps, down to two a second. While nothing on screen changes the steps
// thin out further, down to a few a second, to notice when something starts to move again.
class FramePacer {
 public:
  static constexpr double ActiveRate = 60.0;
  static constexpr double AmbientRate = 30.0;
  static constexpr double ActiveSeconds = 5.0;  // after a touch; covers a win and the next level's start
  static constexpr double LongestWait = 0.25;
  static constexpr double LongestAmbientWait = 0.5;
  static constexpr double AmbientShare = 0.1;  // of the time, at most, drawing what moves by itself

  explicit FramePacer(double now = 0.0) : lastInput(now), lastStep(now - LongestWait) {}

  void NoteInput(double now);
  // Seconds from now until the next step; 0 when it is due.
  double WaitSeconds(double now) const;
  bool Due(double now) const { return WaitSeconds(now) <= 0.0; }
  // A step was taken; changed tells whether the picture differs from the one before.
  void Stepped(double now, bool changed);
  // The picture is not finished (pictures drawn as drafts, to be sharpened): the next step comes
  // at the display's rate, whatever else.
  void Unfinished() { unfinished = true; }
  // What a drawn frame has cost (drawing and showing it), as measured; smoothed here.
  void NoteFrameCost(double seconds);
  double LastInput() const { return lastInput; }
  double FrameCost() const { return frameCost; }

  double Interval(double now) const;

 private:
  double lastInput;
  double lastStep;
  bool inputPending = false;
  bool unfinished = false;
  int unchangedSteps = 0;
  double frameCost = 0.0;
};

}  // namespace App
