#pragma once
#include "platform/component.h"

namespace Gameplay {

// Marks a child of a ghost as one of its cells.
class PentominoCell : public Platform::Component {};

}  // namespace Gameplay
