#pragma once

namespace Platform {
class Engine;
}

namespace App {

// The browser's vibration (navigator.vibrate, where there is one), downloads and file picker
// as the engine's device services.
void InstallWebDevice(Platform::Engine& engine);
// Hands a file the player has picked since the last frame to whoever asked for it.
void PollWebDevice();

}  // namespace App
