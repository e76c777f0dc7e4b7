/*
 * Lists the language files, ties labels to text keys and builds the row of language buttons.
 * AddLanguageButtons takes its choices from AvailableLanguages and makes one button for each; a
 * press passes the file name, not the caption, to ChangeLanguage. The row is laid out once from
 * the files found at that moment.
 */
#include "scenes/localization_objects.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/interface_kit.h"
#include "scenes/palette.h"
#include "ui/localization/language_button.h"
#include "ui/localization/localization.h"
#include "ui/localization/localization_data.h"
#include "ui/localization/localized_text.h"

namespace Scenes {
using namespace Platform;

namespace {
constexpr float ButtonHeight = 100;
constexpr float ButtonGap = 20;
constexpr float WidestButton = 250;
}  // namespace

std::vector<LanguageChoice> AvailableLanguages(const GameObject& anyObject) {
  // The language in use is loaded first, so its file is not read a second time for its name.
  Misc::Localization::LocalizedText();
  const Resources& resources = anyObject.GetEngine().GetResources();
  std::vector<LanguageChoice> choices;
  for (const Misc::Localization::Listed& listed : Misc::Localization::Files(resources)) {
    const std::filesystem::path& file = listed.path;
    const std::string& name = listed.fileName;
    // The name serves as the button's key and as the fallback caption, so one that is not UTF-8
    // cannot be used as text.
    if (!JsonText::IsUtf8(name)) {
      Log::Error("Localization file " + JsonText::Dump(Platform::Json(file.string())) +
                 " has a name that is not UTF-8; it is not offered as a language");
      continue;
    }
    std::string caption = listed.caption;
    // The caption comes from the cheapest source: the loaded language, then the listing, and only
    // then the file itself.
    if (name == Misc::Localization::LoadedFile()) {
      caption = Misc::Localization::LoadedLanguage();
    } else if (caption.empty()) {
      std::string error;
      auto text = resources.ReadText(file, &error);
      if (!text) {
        Log::Error("Asset " + file.string() + " skipped: " + error);
        continue;
      }
      std::string problem;
      // A file that reads but does not parse keeps an empty caption and is still offered under its
      // file name, while an unreadable one is skipped above.
      if (auto data = Misc::LocalizationData::Parse(*text, problem)) caption = data->Language;
    }
    choices.push_back({name, caption.empty() ? name : caption});
  }
  return choices;
}

void Localize(Text& label, const std::string& key) {
  label.GetGameObject().AddComponent<UI::General::LocalizedText>().Key = key;
}

void Localize(Button& button, const std::string& key) {
  // Takes the first Text found on the button or its children; a button without one is left
  // unchanged.
  if (Text* caption = button.GetGameObject().GetComponentInChildren<Text>()) Localize(*caption, key);
}

GameObject& AddLanguageButtons(GameObject& parent, Vector2 anchor, Vector2 position, float width) {
  GameObject& row = Kit::Box(parent, "Language Buttons", anchor, position, {width, ButtonHeight});
  std::vector<LanguageChoice> choices = AvailableLanguages(parent);
  // Leaving here also keeps the division by count below from dividing by zero; the caller still
  // gets a valid, empty row.
  if (choices.empty()) return row;
  float count = static_cast<float>(choices.size());
  // Buttons share the width left after the gaps, up to 250 each. With width 900 and four languages
  // that is (900 - 60) / 4 = 210, a step of 230 and centres at -345, -115, 115 and 345, so the row
  // ends exactly at 450 on either side.
  float buttonWidth = std::min(WidestButton, (width - ButtonGap * (count - 1)) / count);
  float step = buttonWidth + ButtonGap;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    float x = (static_cast<float>(i) - (count - 1) / 2) * step;
    Button& button = Kit::TextButton(row, "Language " + choices[i].fileName, choices[i].caption, {0.5f, 0.5f}, {x, 0},
                                     {buttonWidth, ButtonHeight});
    auto& language = button.GetGameObject().AddComponent<UI::General::LanguageButton>();
    language.language = choices[i].fileName;
    // A bar under the button of the language in use.
    GameObject& mark = Kit::Box(button.GetGameObject(), "In Use", {0.5f, 0}, {0, -16}, {buttonWidth * 0.6f, 10});
    Kit::AddImage(mark, "ui/fade", Palette::Text).raycastTarget = false;
    language.mark = &mark;
    // The file name is copied into the handler because choices is gone once this function returns;
    // the component is captured by reference and must outlive the handler.
    button.onClick.Add(&language, [&language, file = choices[i].fileName] { language.ChangeLanguage(file); });
    Kit::WithClick(button);
  }
  return row;
}

}  // namespace Scenes
