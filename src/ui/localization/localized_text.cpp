#include "ui/localization/localized_text.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "ui/localization/localization.h"

namespace UI::General {
using Misc::Localization;
using Platform::Log;

void LocalizedText::OnEnable() {
  Localization::LanguageChanged().Add(this, &LocalizedText::GetLocalizedValue);
  GetLocalizedValue();
}

void LocalizedText::OnDisable() { Localization::LanguageChanged().Remove(this, &LocalizedText::GetLocalizedValue); }

void LocalizedText::Start() {
  textComponent = GetGameObject().GetComponent<Platform::Text>();
  if (!textComponent) Log::Error("LocalizedText for \"" + Key + "\" has no text label on its object", &GetGameObject());
  GetLocalizedValue();
}

// The argument is the language changed to: the handler has the event's signature.
void LocalizedText::GetLocalizedValue(std::string) {  // NOLINT(performance-unnecessary-value-param)
  // Read first: the first label to be enabled is what loads the stored language.
  const Localization::Table& table = Localization::LocalizedText();
  // Before its scene starts the label is not known yet; Start refreshes it.
  if (!textComponent) return;
  if (auto it = table.find(Key); it != table.end()) {
    textComponent->SetText(it->second);
    return;
  }
  Log::Warning("No key \"" + Key + "\" in localization data", &GetGameObject());
  Log::Info(textComponent->GetText(), &GetGameObject());
}

}  // namespace UI::General
