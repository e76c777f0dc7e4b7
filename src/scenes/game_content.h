#pragma once
#include <memory>

namespace Platform {
class Engine;
}
namespace Generator {
class ShapeCatalogue;
}

namespace Scenes {

// Everything the scenes need from the assets: shapes, tiles, piece and ghost templates, sounds,
// and the scene builders. Returns false (after logging why) when the shapes cannot be loaded.
// `shapes`, when given, receives the shape catalogue it loaded, so a painter need not read it again.
bool RegisterGameContent(Platform::Engine& engine, std::shared_ptr<const Generator::ShapeCatalogue>* shapes = nullptr);

}  // namespace Scenes
