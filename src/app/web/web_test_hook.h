#pragma once
#include <string>

namespace Platform {
class Engine;
}

namespace App {

// What the browser test needs to play like a person: for each tray piece the screen point to
// press and the point to release it on its solution place, the board's state and the progress
// record, the count of frames stepped, whether a finger is down and whether the scene is still
// fading. Screen points are framebuffer pixels from the bottom left, as the engine sees them.
std::string DescribeForTests(Platform::Engine& engine);

}  // namespace App
