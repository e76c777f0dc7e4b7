#include "audio/ui_button_sound.h"

#include "audio/audio_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"

namespace Audio {

void UiButtonSound::Awake() {
  // Never taken back, so a long interface leaving has no listener to look for in each button.
  button = GetGameObject().GetComponent<Platform::Button>();
  if (button) button->onClick.Add(this, &UiButtonSound::OnClick);
}

void UiButtonSound::Start() {
  if (!sound) Platform::Log::Warning(GetGameObject().Name() + " has no sound", &GetGameObject());
}

void UiButtonSound::OnClick() {
  if (IsActiveAndEnabled()) AudioManager::PlayUiSound(sound);
}

}  // namespace Audio
