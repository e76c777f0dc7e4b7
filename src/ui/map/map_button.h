#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "gameplay/data/level.h"
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/pointer_handlers.h"
#include "platform/sprite.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace UI::Map {

// One level on the level map: its number, its stars and whether it can be played yet.
class MapButton : public Platform::Component, public Platform::IPointerClickHandler {
 public:
  // A locked button answers a tap with a short shake and a soft sound, and starts nothing.
  static constexpr float ShakeSeconds = 0.35f;
  static constexpr float ShakeDegrees = 7.0f;
  static constexpr float ShakeTurnsPerSecond = 7.0f;
  static constexpr float LockedSoundVolume = 0.4f;

  // Unavailable: a level whose file cannot be played; it keeps its number, and nothing opens it.
  enum class MapButtonType { Unlocked = 0, Locked = 1, Current = 2, Unavailable = 3 };

  // Scene data.
  Platform::SpritePtr lastLevelSprite;
  Platform::SpritePtr lastLevelSpritePressed;
  Platform::Text* buttonText = nullptr;
  // One per star a level can earn, held in the button: a list of its own would be one more
  // carving for each button of a long map.
  static constexpr std::size_t StarSlots = 3;
  std::array<Platform::Image*, StarSlots> starFill{};
  Platform::GameObject* starsContainer = nullptr;
  Platform::AudioClipPtr lockedSound;

  // Set by the map before Initialize.
  int Stars = 0;
  // Not owned: the level list outlives the map. A shared pointer would be a count to change and
  // one more cache line to read for each button when a long map goes.
  Gameplay::Data::Level* LevelToLoad = nullptr;
  MapButtonType ButtonType = MapButtonType::Unlocked;

  Platform::Text* ButtonText() const { return buttonText; }
  Platform::Button* GetButton() const { return button; }

  // Shows ButtonType and Stars; a type outside the enumeration throws std::out_of_range.
  void Initialize();
  // Bound to the click: the game scene will play this button's level.
  void SetLevelToLoad();

  static const char* ButtonTypeName(MapButtonType type);
  std::string Describe() const override;
  void OnPointerClick(Platform::PointerEventData& data) override;
  bool IsShaking() const { return shaking; }

 protected:
  void Awake() override;

 private:
  Platform::Sequence Shake();

  bool shaking = false;
  Platform::Button* button = nullptr;
  Platform::Image* buttonImage = nullptr;
};

}  // namespace UI::Map
