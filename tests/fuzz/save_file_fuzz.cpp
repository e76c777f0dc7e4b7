// saves.json: any bytes load without a crash, and what the game writes back reads again as
// the same record, without a complaint.
#include "fuzz_support.h"
#include "progress/save_data.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ErrorCounter log;
  const std::filesystem::path file = Scratch() / "saves.json";
  WriteFile(file, Text(data, size));
  Misc::SaveData first(file);
  first.SetHints(first.Hints());

  log.Reset();
  Misc::SaveData again(file);
  Check(log.Errors() == 0, "the file the game wrote does not read cleanly: " + log.Last());
  Check(again.Hints() == first.Hints(),
        "hints " + std::to_string(first.Hints()) + " read back as " + std::to_string(again.Hints()));
  Check(again.CurrentLevelIndex() == first.CurrentLevelIndex(),
        "currentLevelIndex " + std::to_string(first.CurrentLevelIndex()) + " read back as " +
            std::to_string(again.CurrentLevelIndex()));
  Check(again.LevelStars() == first.LevelStars(), "the stars read back differ from those written");
  return 0;
}
