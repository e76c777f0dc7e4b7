#pragma once
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/driver/autoplayer.h"
#include "app/driver/soak_checks.h"
#include "app/driver/soak_hand.h"

namespace Platform {
class LogCapture;
}

namespace App {
struct DriverOptions;
}

namespace App {

// A broken rule or a stuck game; ends the run.
struct SoakViolation : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SoakResult {
  int levels = 0;
  long long frames = 0;
  int violations = 0;
  std::string violation;  // the first one, described, with where it happened
};

// Plays level after level as a clumsy person would, through real pointer events: wrong drops,
// flicks, placed pieces picked up again, resets, hints in every board sequence, the settings
// panel, the menu and back, scrolled lists; each level is won in the end. Every frame is held to
// SoakChecks, and the run stops at the first rule broken.
class SoakBot {
 public:
  SoakBot(Platform::Backends::HeadlessRunner& runner, Platform::LogCapture& log, unsigned seed);
  ~SoakBot();

  SoakResult Run(int levels);

 private:
  void PlayLevel();
  void WaitForBoard();
  void ClumsyMove();
  void WrongDrop();
  void FlickPiece();
  void PickUpPlaced();
  void ResetLevel();
  void VisitSettings();
  void VisitMenu();
  void LeaveMenu();
  void ScrollSomething();
  void Solve();
  void DuringWin();
  bool TapNamed(const std::string& name);
  void PressHintMaybe(double chance);
  Gameplay::LevelMap* Board() const;
  Gameplay::PentominoShape* AnyPiece(bool onBoard);
  void WaitForStill();

  Platform::Backends::HeadlessRunner& runner;
  std::mt19937 random;
  SoakHand hand;
  Autoplayer player;
  SoakChecks checks;
  long long frames = 0;
  std::string doing = "starting";
};

// `--soak N`: plays N levels with the bot, prints "soak levels=N frames=F violations=V" and
// describes the first violation on err; 0 when none was found, 1 otherwise.
int RunSoak(Platform::Backends::HeadlessRunner& runner, Platform::LogCapture& log, const DriverOptions& options,
            std::ostream& out, std::ostream& err);
// A fresh data folder for a soak that was given none, so a player's progress is never touched.
std::filesystem::path MakeSoakDataFolder();

}  // namespace App
