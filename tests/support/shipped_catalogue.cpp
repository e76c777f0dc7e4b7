/*
 * Loads the shape catalogue from the source assets on the first call and returns that same object
 * afterwards.
 */
#include "support/shipped_catalogue.h"

#include <filesystem>

namespace TestSupport {
const Generator::ShapeCatalogue& ShippedCatalogue() {
  static const Generator::ShapeCatalogue catalogue =
      Generator::ShapeCatalogue::Load(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  return catalogue;
}
}  // namespace TestSupport
