#include "ui/localization/localization_data.h"

#include <nlohmann/json.hpp>

#include "platform/json_text.h"

namespace Misc {

std::optional<LocalizationData> LocalizationData::Parse(const std::string& text, std::string& problem,
                                                        std::vector<std::string>* skipped) {
  auto parsed = Platform::JsonText::Parse(text, problem);
  if (!parsed) return std::nullopt;
  const nlohmann::ordered_json& json = *parsed;
  if (!json.is_object()) {
    problem = "does not hold a JSON object";
    return std::nullopt;
  }
  auto entries = json.find("Entries");
  if (entries == json.end() || !entries->is_array()) {
    problem = "has no \"Entries\" list";
    return std::nullopt;
  }
  LocalizationData data;
  if (auto language = json.find("Language"); language != json.end() && language->is_string())
    data.Language = language->get<std::string>();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& entry = (*entries)[i];
    bool usable = entry.is_object() && entry.contains("Key") && entry["Key"].is_string() && entry.contains("Value") &&
                  entry["Value"].is_string();
    if (!usable) {
      if (skipped)
        skipped->push_back("entry " + std::to_string(i + 1) + " is not a \"Key\" and \"Value\" pair of strings");
      continue;
    }
    data.Entries.push_back({entry["Key"].get<std::string>(), entry["Value"].get<std::string>()});
  }
  return data;
}

}  // namespace Misc
