#pragma once
#include "platform/component.h"
#include "platform/event.h"

namespace UI::Deprecated {

// The old win panel, kept hidden; its two actions only announce dimming the music.
class WinScreen : public Platform::Component {
 public:
  static Platform::Event<bool> DimMusicEvent;
  Platform::GameObject* winScreenPanel = nullptr;

  void MuteMusic();
  void UnmuteMusic();

 protected:
  void Awake() override;
};

}  // namespace UI::Deprecated
