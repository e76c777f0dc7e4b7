#include "ui/localization/localization_data.h"

#include "platform/json.h"
#include "platform/json_text.h"

namespace Misc {

std::optional<LocalizationData> LocalizationData::Parse(const std::string& text, std::string& problem,
                                                        std::vector<std::string>* skipped) {
  auto parsed = Platform::JsonText::Parse(text, problem);
  if (!parsed) return std::nullopt;
  const Platform::Json& json = *parsed;
  if (!json.IsObject()) {
    problem = "does not hold a JSON object";
    return std::nullopt;
  }
  auto entries = json.Find("Entries");
  if (!entries || !entries->IsArray()) {
    problem = "has no \"Entries\" list";
    return std::nullopt;
  }
  LocalizationData data;
  if (auto language = json.Find("Language"); language && language->IsString())
    data.Language = language->Get<std::string>();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& entry = (*entries)[i];
    bool usable = entry.IsObject() && entry.contains("Key") && entry["Key"].IsString() && entry.contains("Value") &&
                  entry["Value"].IsString();
    if (!usable) {
      if (skipped)
        skipped->push_back("entry " + std::to_string(i + 1) + " is not a \"Key\" and \"Value\" pair of strings");
      continue;
    }
    data.Entries.push_back({entry["Key"].Get<std::string>(), entry["Value"].Get<std::string>()});
  }
  return data;
}

}  // namespace Misc
