#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

// The command line of `tessel`.
struct DriverOptions {
  bool headless = false;
  std::string assetsDir;
  std::string dataDir;
  std::optional<unsigned> seed;
  int autoplay = 0;
  int soak = 0;  // levels for the soak bot to play
  int hints = 0;
  int frames = 0;
  std::string scene;
  bool dump = false;
  std::string daily;                           // YYYY-MM-DD: plays that day's puzzle
  std::string exportProgress, importProgress;  // a progress file to write, or to merge in
  std::string audioOut;
  std::string screenshot;
  bool web = false;
  // Window front end: the window's size, and set-ups to picture a moment of play.
  int windowWidth = 540;
  int windowHeight = 960;
  bool holdPiece = false;   // a tray piece grabbed and held over its place on the board
  bool showHint = false;    // one hint shown
  bool winLevel = false;    // every piece placed: the win sequence runs
  bool timing = false;      // prints the time from start to the first frame
  bool printMoves = false;  // prints where to drag each piece (window coordinates; headless, canvas pixels)
  std::string inputFile;    // a script of pointer events to play first (app/driver/input_script.h)
  std::vector<std::pair<std::string, int>> setInts;
  std::vector<std::pair<std::string, std::string>> setStrings;
};

// Fills options from argv; on bad input returns false with a message naming the argument.
bool ParseDriverOptions(int argc, const char* const* argv, DriverOptions& options, std::string& error);
const char* DriverUsage();

}  // namespace App
