/*
 * Holds the one shared reset event and hint count.
 */
#include "gameplay/data/level_session.h"

namespace Gameplay::Data {

Platform::Event<> LevelSession::ResetLevelEvent;
int LevelSession::HintsUsed = 0;

}  // namespace Gameplay::Data
