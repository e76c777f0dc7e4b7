#pragma once
#include <string>

#include "platform/text_out.h"

namespace Platform {
class Engine;
}

namespace App {

// Makes the puzzle of the day given as YYYY-MM-DD from the game's own shapes and selects it to
// play; false, with the reason on err, when the date or the shapes will not do.
bool SelectDaily(Platform::Engine& engine, const std::string& date, Platform::TextOut& err);

}  // namespace App
