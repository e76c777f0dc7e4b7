#pragma once
// The shapes the game ships (assets/shapes.json), loaded once for every test that needs them.
#include "generator/shape_catalogue.h"

namespace TestSupport {
const Generator::ShapeCatalogue& ShippedCatalogue();
}
