// saves.json: any bytes load without a crash; a file the game complains about is kept byte for
// byte beside it; one it reads without a word lost nothing it could read (every well-formed star
// row, the furthest level, the keys it does not know); and what the game writes back reads again
// as the same record, without a complaint.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "progress/save_data.h"

using namespace FuzzSupport;
using nlohmann::ordered_json;

namespace {
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool KeptBeside(const std::filesystem::path& file, const std::string& original) {
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind("saves.json.corrupt", 0) == 0 && ReadAll(entry.path()) == original)
      return true;
  return false;
}

// What a reader that says nothing must have taken from the file, judged here on its own.
void CheckNothingLost(const ordered_json& input, const Misc::SaveData& record) {
  auto index = input.find("currentLevelIndex");
  if (index != input.end() && index->is_number_integer())
    Check(index->get<long long>() == record.CurrentLevelIndex(), "currentLevelIndex changed in silence");
  auto rows = input.find("levelStarsData");
  if (rows == input.end() || !rows->is_array()) return;
  std::map<std::string, long long> first;
  for (const auto& row : *rows)
    if (row.is_object() && row.contains("levelName") && row["levelName"].is_string() && row.contains("stars") &&
        row["stars"].is_number_integer())
      first.emplace(row["levelName"].get<std::string>(), row["stars"].get<long long>());
  for (const auto& [name, stars] : first)
    Check(record.GetLevelStars(name) == std::optional<int>(static_cast<int>(stars)),
          "the stars of \"" + name + "\" were lost in silence");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ErrorCounter log;
  const std::string text = Text(data, size);
  const std::filesystem::path file = Scratch() / "saves.json";
  WriteFile(file, text);
  log.Reset();
  Misc::SaveData first(file);
  const bool complained = log.Errors() > 0;
  const ordered_json input = ordered_json::parse(text, nullptr, false);
  if (!complained) {
    Check(input.is_object(), "a file that is no JSON object was read without a word");
    CheckNothingLost(input, first);
  }
  first.SetHints(first.Hints());
  if (complained) Check(KeptBeside(file, text), "a damaged file was written over with no copy of it kept");

  const ordered_json written = ordered_json::parse(ReadAll(file), nullptr, false);
  Check(written.is_object(), "the game wrote a file that is no JSON object");
  // A file the game could not use is kept whole beside it; one it could, keeps what it does not know.
  if (!complained && input.contains("levelStarsData") && input["levelStarsData"].is_array())
    for (const auto& [key, value] : input.items())
      if (key != "hints" && key != "currentLevelIndex" && key != "levelStarsData")
        Check(written.contains(key) && written[key] == value, "the unknown key \"" + key + "\" was not written back");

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
