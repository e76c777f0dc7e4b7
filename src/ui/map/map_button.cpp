#include "ui/map/map_button.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "audio/audio_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace UI::Map {
using Gameplay::Data::Level;

namespace {
constexpr float UnavailableAlpha = 0.35f;
}  // namespace

void MapButton::Awake() {
  button = GetGameObject().GetComponent<Platform::Button>();
  buttonImage = GetGameObject().GetComponent<Platform::Image>();
}

void MapButton::Initialize() {
  switch (ButtonType) {
    case MapButtonType::Unlocked: {
      if (button) button->SetInteractable(true);
      int shown = std::clamp(Stars, 0, static_cast<int>(starFill.size()));
      for (int i = 0; i < shown; ++i)
        if (starFill[static_cast<std::size_t>(i)]) starFill[static_cast<std::size_t>(i)]->SetBehaviourEnabled(true);
      return;
    }
    case MapButtonType::Locked:
      if (button) button->SetInteractable(false);
      if (starsContainer) starsContainer->SetActive(false);
      return;
    case MapButtonType::Unavailable:
      if (button) button->SetInteractable(false);
      if (starsContainer) starsContainer->SetActive(false);
      // Faded, number kept: the slot is there, its level cannot be played.
      if (buttonImage) buttonImage->SetAlpha(buttonImage->Alpha() * UnavailableAlpha);
      if (buttonText) buttonText->SetAlpha(buttonText->Alpha() * UnavailableAlpha);
      return;
    case MapButtonType::Current:
      if (buttonImage) buttonImage->SetSprite(lastLevelSprite);
      if (button) {
        // The button puts its normal sprite back after a press, so the new face must be its normal one.
        if (button->targetGraphic == buttonImage) button->normalSprite = lastLevelSprite;
        button->pressedSprite = lastLevelSpritePressed;
      }
      return;
  }
  throw std::out_of_range("MapButton::Initialize: no button type " + std::to_string(static_cast<int>(ButtonType)));
}

void MapButton::SetLevelToLoad() {
  // The level's shared owners, the level list among them, take the game scene's share.
  Level::SelectedLevel = LevelToLoad ? LevelToLoad->weak_from_this().lock() : nullptr;
  if (LevelToLoad && !Level::SelectedLevel)
    Platform::Log::Error("The level " + LevelToLoad->Name + " of a map button has no owner to share it",
                         &GetGameObject());
}

void MapButton::OnPointerClick(Platform::PointerEventData&) {
  if (ButtonType != MapButtonType::Locked || shaking) return;
  Audio::AudioManager::PlayOnce(lockedSound, LockedSoundVolume);
  StartSequence(Shake());
}

Platform::Sequence MapButton::Shake() {
  // A turn to and fro that dies away; the grid places the buttons, so only the turn is free.
  // Finished or cut short (the button switched off, its scene left), it leaves the button
  // upright: a sequence stopped is ended, so the buttons at rest need no step of their own then.
  shaking = true;
  Platform::Transform& transform = GetTransform();
  struct Upright {
    MapButton& button;
    ~Upright() {
      button.shaking = false;
      button.GetTransform().SetLocalRotation(Platform::Math::Identity());
    }
  } upright{*this};
  double start = GetEngine().GetTime().TimeSinceStart();
  for (;;) {
    float t = static_cast<float>(GetEngine().GetTime().TimeSinceStart() - start);
    if (t >= ShakeSeconds) break;
    float fade = 1.0f - t / ShakeSeconds;
    float angle = ShakeDegrees * fade * std::sin(2.0f * std::numbers::pi_v<float> * ShakeTurnsPerSecond * t);
    transform.SetLocalRotation(Platform::Math::AngleAxisZ(angle));
    co_await Platform::NextFrame();
  }
}

const char* MapButton::ButtonTypeName(MapButtonType type) {
  switch (type) {
    case MapButtonType::Unlocked:
      return "Unlocked";
    case MapButtonType::Locked:
      return "Locked";
    case MapButtonType::Current:
      return "Current";
    case MapButtonType::Unavailable:
      return "Unavailable";
  }
  return "?";
}

std::string MapButton::Describe() const {
  return std::string("type=") + ButtonTypeName(ButtonType) + " stars=" + std::to_string(Stars);
}

}  // namespace UI::Map
