/*
 * Draws a text progress bar on a stream. Update stores the counts and, when interactive, redraws
 * at most every 100 ms, except that done reaching total is drawn at once. Finish prints the stored
 * counts, then resets them so a second call prints nothing.
 */
#include "progress_bar.h"

namespace LevelTool {

ProgressBar::ProgressBar(std::ostream& out, std::string label, bool interactive)
    : out(out), label(std::move(label)), interactive(interactive) {}

void ProgressBar::Update(int done, int total) {
  lastDone = done;
  lastTotal = total;
  const auto now = std::chrono::steady_clock::now();
  // Redrawing on every step would cost more than the work on small levels.
  if (!interactive || (now - lastDraw < std::chrono::milliseconds(100) && done < total)) return;
  lastDraw = now;
  Draw(done, total);
}

void ProgressBar::Draw(int done, int total) {
  constexpr int Width = 30;
  // Rounds down: 40 of 100 fills 12 of 30. Keep done within 0..total, or a repeat count goes
  // negative.
  const int filled = total > 0 ? done * Width / total : Width;
  out << '\r' << '[' << std::string(filled, '#') << std::string(Width - filled, '.') << "] " << done << '/' << total
      << ' ' << label << std::flush;
}

void ProgressBar::Finish() {
  if (lastDone < 0) return;
  if (interactive) {
    Draw(lastDone, lastTotal);
    out << '\n';
  } else {
    out << lastDone << '/' << lastTotal << ' ' << label << '\n';
  }
  lastDone = -1;
}

}  // namespace LevelTool
