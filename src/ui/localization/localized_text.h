#pragma once
#include <string>

#include "platform/component.h"

namespace Platform {
class Text;
}

namespace UI::General {

// Shows the current language's text for Key on the label of its own object, and follows every
// change of language while it is enabled.
class LocalizedText : public Platform::Component {
 public:
  std::string Key;

  // Refreshes the label; the argument is not needed, so this is both the change handler and a plain refresh.
  void GetLocalizedValue(std::string language = {});
  std::string Describe() const override { return "key=\"" + Key + "\""; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Platform::Text* textComponent = nullptr;
};

}  // namespace UI::General
