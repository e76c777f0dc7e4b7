#pragma once
#include <string>
#include <vector>

#include "app/driver/autoplayer.h"
#include "app/driver/driver_options.h"
#include "platform/backends/headless/headless_runner.h"

namespace App {

// Brings the game to the moment a picture is asked of: levels won first (--autoplay), then a
// hint shown, a piece held or the level won, with real pointer input as a player would.
// False, with the reason, when the game does not get there.
bool SetUpMoment(Platform::Backends::HeadlessRunner& runner, const DriverOptions& options, std::string& error);

// Grabs the first tray piece and holds it, pointer still down, over its place on the board.
bool HoldFirstPiece(Platform::Backends::HeadlessRunner& runner, std::string& error);

}  // namespace App
