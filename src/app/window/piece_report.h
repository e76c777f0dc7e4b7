#pragma once
#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/text_out.h"

namespace Platform {
class Engine;
}

namespace App {

// With --print-moves, tells a script driving the window what the pieces did, so it can wait
// for the game rather than for time: a piece taken, the held piece caught up with the pointer
// (where the pointer is, in window pixels), and a released piece come to rest.
//   held piece="Shape 1"
//   still piece="Shape 1" at=412,980
//   dropped piece="Shape 1" on-board
class PieceReport {
 public:
  explicit PieceReport(Platform::TextOut& out) : out(out) {}
  // After each frame; `pointer` is where the last pointer event of the window was.
  void AfterFrame(const Platform::Engine& engine, Platform::Vector2Int pointer);

 private:
  Platform::TextOut& out;
  std::string held;
  std::optional<Platform::Vector2Int> stillAt;
  std::string landing;
};

}  // namespace App
