#include "audio/ui_button_sound.h"

#include "audio/audio_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"

namespace Audio {

void UiButtonSound::Awake() { button = GetGameObject().GetComponent<Platform::Button>(); }

void UiButtonSound::OnEnable() {
  if (button) button->onClick.Add(this, &UiButtonSound::OnClick);
}

void UiButtonSound::OnDisable() {
  if (button) button->onClick.Remove(this, &UiButtonSound::OnClick);
}

void UiButtonSound::Start() {
  if (!sound) Platform::Log::Warning(GetGameObject().Name() + " has no sound", &GetGameObject());
}

void UiButtonSound::OnClick() { AudioManager::PlayUiSound(sound); }

}  // namespace Audio
