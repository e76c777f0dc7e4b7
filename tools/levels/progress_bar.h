#pragma once
#include <chrono>
#include <ostream>
#include <string>

namespace LevelTool {

// "[#####.....] 40/100 label" on one line, redrawn in place; quiet on a stream that is not a
// terminal except for the final line.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string label, bool interactive);
  void Update(int done, int total);
  void Finish();

 private:
  std::ostream& out;
  std::string label;
  bool interactive;
  int lastDone = -1, lastTotal = 0;
  std::chrono::steady_clock::time_point lastDraw;
  void Draw(int done, int total);
};

}  // namespace LevelTool
