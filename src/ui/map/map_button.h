#pragma once
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "platform/component.h"
#include "platform/sprite.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace UI::Map {

// One level on the level map: its number, its stars and whether it can be played yet.
class MapButton : public Platform::Component {
 public:
  // Unavailable: a level whose file cannot be played; it keeps its number, and nothing opens it.
  enum class MapButtonType { Unlocked = 0, Locked = 1, Current = 2, Unavailable = 3 };

  // Scene data.
  Platform::SpritePtr lastLevelSprite;
  Platform::SpritePtr lastLevelSpritePressed;
  Platform::Text* buttonText = nullptr;
  std::vector<Platform::Image*> starFill;
  Platform::GameObject* starsContainer = nullptr;

  // Set by the map before Initialize.
  int Stars = 0;
  Gameplay::Data::LevelPtr LevelToLoad;
  MapButtonType ButtonType = MapButtonType::Unlocked;

  Platform::Text* ButtonText() const { return buttonText; }
  Platform::Button* GetButton() const { return button; }

  // Shows ButtonType and Stars; a type outside the enumeration throws std::out_of_range.
  void Initialize();
  // Bound to the click: the game scene will play this button's level.
  void SetLevelToLoad();

  static const char* ButtonTypeName(MapButtonType type);
  std::string Describe() const override;

 protected:
  void Awake() override;

 private:
  Platform::Button* button = nullptr;
  Platform::Image* buttonImage = nullptr;
};

}  // namespace UI::Map
