#pragma once
#include <string>

#include "platform/component.h"

namespace UI::General {

// The control that switches the language; a button's click passes the language's file name.
class LanguageButton : public Platform::Component {
 public:
  void ChangeLanguage(const std::string& language);
};

}  // namespace UI::General
