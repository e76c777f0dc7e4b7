#include "app/window/frame_pacer.h"

#include <algorithm>

namespace App {
namespace {
// A frame that comes a little early (the display's clock against ours) still counts as due.
constexpr double Slack = 0.002;
}  // namespace

void FramePacer::NoteInput(double now) {
  lastInput = now;
  inputPending = true;
  unchangedSteps = 0;
}

double FramePacer::Interval(double now) const {
  if (unfinished) return 1.0 / ActiveRate;
  double ambient = std::clamp(frameCost / AmbientShare, 1.0 / AmbientRate, LongestAmbientWait);
  double base = now - lastInput < ActiveSeconds ? 1.0 / ActiveRate : ambient;
  // Each unchanged step doubles the wait, up to the longest.
  double wait = base;
  for (int i = 0; i < unchangedSteps && wait < LongestWait; ++i) wait *= 2.0;
  return std::min(wait, std::max(base, LongestWait));
}

double FramePacer::WaitSeconds(double now) const {
  if (inputPending) return 0.0;
  return std::max(0.0, lastStep + Interval(now) - Slack - now);
}

void FramePacer::NoteFrameCost(double seconds) {
  // Smoothed, so one slow frame (a page refilled) does not stall the background.
  frameCost = frameCost == 0.0 ? seconds : frameCost + 0.2 * (seconds - frameCost);
}

void FramePacer::Stepped(double now, bool changed) {
  lastStep = now;
  inputPending = false;
  unfinished = false;
  unchangedSteps = changed ? 0 : unchangedSteps + 1;
}

}  // namespace App
