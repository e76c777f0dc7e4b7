#include "ui/localization/language_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/localization/localization.h"

namespace UI::General {
using Misc::Localization;

void LanguageButton::ChangeLanguage(const std::string& name) { Localization::LoadLocalizedText(name); }

void LanguageButton::OnEnable() {
  Localization::LanguageChanged().Add(this, &LanguageButton::OnLanguageChanged);
  // The stored choice is the language in use: a failed load leaves it as it was.
  OnLanguageChanged(GetEngine().Settings().GetString(Localization::LanguageKey, Localization::DefaultLanguage));
}

void LanguageButton::OnDisable() { Localization::LanguageChanged().Remove(this, &LanguageButton::OnLanguageChanged); }

// The handler has the event's signature.
void LanguageButton::OnLanguageChanged(std::string loaded) {  // NOLINT(performance-unnecessary-value-param)
  if (mark) mark->SetActive(!language.empty() && loaded == language);
}

bool LanguageButton::IsMarked() const { return mark && mark->ActiveSelf(); }

}  // namespace UI::General
