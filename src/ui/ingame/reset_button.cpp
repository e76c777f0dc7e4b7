#include "ui/ingame/reset_button.h"

namespace UI::InGame {

Platform::Event<> ResetButton::ResetLevelEvent;

}  // namespace UI::InGame
