#pragma once
#include <string>

#include "gameplay/data/level.h"

namespace Gameplay::Data {

// Reads a well-formed level file straight into a level, without building the JSON tree: the
// game reads two hundred of them before its first frame. False for anything it does not
// expect (a wrong type, a missing or unknown key, a count that does not match); the careful
// reader then says what is wrong.
bool ReadLevelFast(const std::string& text, Level& level);

}  // namespace Gameplay::Data
