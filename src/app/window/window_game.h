#pragma once
#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/driver/driver_options.h"
#include "platform/draw_list.h"
#include "platform/steady_clock.h"
#include "platform/text_out.h"

namespace App {

// The game in a window: engine, content, renderer, sound and the loop's one step. Start, then
// Frame until it returns false; the browser build calls Frame from its animation loop.
class WindowGame {
 public:
  WindowGame(Platform::TextOut& out, Platform::TextOut& err);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Opens the window and loads the first scene. The process exit code when it fails: 3 for
  // no display, 2 for anything else.
  int Start(const DriverOptions& options);
  // Waits for input or the next step's time (the browser's own loop never waits here), steps
  // the engine, and draws and shows the frame when the picture changed. False once the game
  // should end.
  bool Frame();
  // The active scene's object tree, as the headless driver's --dump prints it.
  void Dump(Platform::TextOut& to) const;
  // Since the last touch (or the start).
  double SecondsSinceInput() const;
  // What a drawn frame costs, smoothed (see FramePacer).
  double FrameCost() const;
  // In a browser a frame is shown after Frame returns, at a cost only the page sees: it tells.
  void NoteFrameCost(double seconds);
  int FramesDrawn() const { return framesDrawn; }
  // Until the next step is due, without input (0 when it is due now).
  double SecondsUntilDue() const;
  // Whether the sound device has been opened (see OpenSound's callers).
  bool SoundOpened() const { return soundOpened; }
  // The exit code once Frame has returned false.
  int ExitCode() const { return exitCode; }

 private:
  struct Parts;
  // prepared: the renderer has built this list's frame already (GlesRenderer::Prepare).
  void DrawAndShow(const Platform::DrawList& list, bool prepared = false);
  void OpenSound();

  Platform::TextOut& out;
  Platform::TextOut& err;
  DriverOptions options;
  std::unique_ptr<Parts> parts;
  Platform::SteadyClock::time_point started;
  double lastSeconds = 0;
  int framesDrawn = 0;
  int stepsTaken = 0;
  double stepStarted = 0;
  bool soundOpened = false;
  int exitCode = 0;
};

// Runs the game in a window until it is closed (or, with --frames, for that many frames).
int RunWindow(const DriverOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
