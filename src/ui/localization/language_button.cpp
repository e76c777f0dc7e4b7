#include "ui/localization/language_button.h"

#include "ui/localization/localization.h"

namespace UI::General {

void LanguageButton::ChangeLanguage(const std::string& language) { Misc::Localization::LoadLocalizedText(language); }

}  // namespace UI::General
