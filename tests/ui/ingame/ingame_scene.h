#pragma once
// The game scene with its interface, on small levels of single-cell pieces in a row, and the
// presses a player makes on the interface.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/game_harness.h"

namespace InGameUiTests {

// A level of single-cell pieces in a row: one ghost, so one hint, per piece.
Gameplay::Data::LevelPtr RowLevel(const std::string& name, int pieces);

class InGameScene : public TestSupport::GameHarness {
 public:
  // levels levels of pieces pieces each; the first is started and ready for input.
  explicit InGameScene(int pieces = 4, int levels = 1);

  // The one enabled component of the type in the active scene; throws when there is none.
  template <typename T>
  T& Find() {
    T* found = GetEngine().FindObjectOfType<T>();
    if (!found) throw std::runtime_error("no such component in the active scene");
    return *found;
  }

  // Presses the hint button with the pointer this many times.
  void PressHint(int times = 1);
  void PressReset() { Tap("Reset Button"); }
  // Drops every piece not yet on the board onto its own ghost; the last drop wins.
  void SolveLevel();
  double Now() const { return const_cast<InGameScene*>(this)->GetEngine().GetTime().TimeSinceStart(); }
};

}  // namespace InGameUiTests
