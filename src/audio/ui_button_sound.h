#pragma once
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace Platform {
class Button;
}

namespace Audio {

// Plays the interface click of the button on the same object whenever it is clicked while
// enabled. It listens from its Awake on: the button and it live and go with their object.
class UiButtonSound : public Platform::Component {
 public:
  Platform::AudioClipPtr sound;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnClick();
  Platform::Button* button = nullptr;
};

}  // namespace Audio
