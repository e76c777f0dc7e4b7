// settings.json: any bytes load without a crash, and after a write every key of the file reads
// back as it was read, without a complaint.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/settings_store.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ErrorCounter log;
  const std::string text = Text(data, size);
  const std::filesystem::path file = Scratch() / "settings.json";
  WriteFile(file, text);
  std::vector<std::string> keys = {"Mute Music", "Mute Sound", "language"};
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_object())
    for (const auto& item : parsed.items()) keys.push_back(item.key());

  Platform::SettingsStore first(file);
  first.SetInt("Fuzz Probe", first.GetInt("Fuzz Probe", 0) + 1);
  keys.push_back("Fuzz Probe");

  log.Reset();
  Platform::SettingsStore again(file);
  for (const std::string& key : keys) {
    bool same = again.HasKey(key) == first.HasKey(key) && again.GetInt(key, -7) == first.GetInt(key, -7) &&
                again.GetString(key, "\x01") == first.GetString(key, "\x01");
    Check(same, "the setting \"" + key + "\" reads back otherwise than it was read");
  }
  Check(log.Errors() == 0, "the file the game wrote does not read cleanly: " + log.Last());
  return 0;
}
