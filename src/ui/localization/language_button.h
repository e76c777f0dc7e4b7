#pragma once
#include <string>

#include "platform/component.h"

namespace Platform {
class GameObject;
}

namespace UI::General {

// The control that switches the language; a button's click passes the language's file name.
// It marks itself while its language is the one in use.
class LanguageButton : public Platform::Component {
 public:
  std::string language;                  // scene data: the file name this button loads
  Platform::GameObject* mark = nullptr;  // scene data: shown while the language is in use

  void ChangeLanguage(const std::string& language);
  bool IsMarked() const;
  std::string Describe() const override { return IsMarked() ? "in use" : ""; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChanged(std::string loaded);
};

}  // namespace UI::General
