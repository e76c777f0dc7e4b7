#pragma once
#include "platform/text_out.h"

namespace Platform {
class Engine;
}

namespace App {

// The active scene's object tree: one line per object (indented by depth) with its active
// flag and its components, each with a short summary of its state where it has one.
void DumpScene(Platform::Engine& engine, Platform::TextOut& out);

}  // namespace App
