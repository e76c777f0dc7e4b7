#pragma once
#include <string>

#include "platform/ui/graphic.h"

namespace Platform {

enum class TextAlignment { Left = -1, Center = 0, Right = 1 };

// A line (or a few) of text in its box; fontSize is the glyph height in canvas units.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }
  Text(std::string text, float fontSize, Color tint) : fontSize(fontSize), text(std::move(text)) {
    color = tint;
    raycastTarget = false;
  }
  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  float FontSize() const { return fontSize; }
  void SetFontSize(float value) { fontSize = value; }
  TextAlignment alignment = TextAlignment::Center;

  void Collect(std::vector<DrawItem>& out, int sortingOrder) const override;
  std::string Describe() const override { return "text=\"" + text + "\""; }

 private:
  float fontSize = 48;
  std::string text;
};

}  // namespace Platform
