#pragma once
#include <string>
#include <vector>

#include "platform/math.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Scenes {

struct LanguageChoice {
  std::string fileName;  // what the language button loads
  std::string caption;   // the language's own name, from the file's "Language"
};

// The language files present, in file-name order.
std::vector<LanguageChoice> AvailableLanguages(const Platform::GameObject& anyObject);

// Makes the label show the current language's text for the key.
void Localize(Platform::Text& label, const std::string& key);
// The same for the caption of a labelled button.
void Localize(Platform::Button& button, const std::string& key);

// A row of buttons, one per language file, each captioned in its own language, at most width
// wide and placed in the parent as Kit::Box places a box.
Platform::GameObject& AddLanguageButtons(Platform::GameObject& parent, Platform::Vector2 anchor,
                                         Platform::Vector2 position, float width);

}  // namespace Scenes
