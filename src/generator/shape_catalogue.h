#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generator/polyomino.h"
#include "platform/json.h"

namespace Generator {

// One fixed polyomino as the game knows it.
struct Shape {
  std::string Name;
  std::string Family;
  int Size = 0;
  Polyomino Cells;
  std::string Color;
};

// A shapes file that cannot be used; the message names the file and the problem.
class ShapeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The fixed polyominoes pieces are made of, in shapes.json order.
class ShapeCatalogue {
 public:
  // Every fixed polyomino of 1 to 5 cells, named and coloured by family.
  static ShapeCatalogue Generate();
  static ShapeCatalogue Load(const std::filesystem::path& file);
  // `source` names the input in error messages.
  static ShapeCatalogue FromJson(const Platform::Json& root, const std::string& source);
  // Shapes already checked, in their order.
  static ShapeCatalogue FromShapes(std::vector<Shape> shapes);

  // The text of shapes.json: one shape per line so diffs stay readable.
  std::string ToText() const;

  const std::vector<Shape>& Shapes() const { return shapes; }
  // -1 when there is no shape of that name.
  int IndexOf(std::string_view name) const;
  // Indices of the family's orientations, in catalogue order; empty for an unknown family.
  std::vector<int> FamilyMembers(std::string_view family) const;

 private:
  std::vector<Shape> shapes;
};

}  // namespace Generator
