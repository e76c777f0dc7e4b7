#include "generator/shape_families.h"

namespace Generator {

// Colours start from the Paul Tol and Okabe-Ito palettes; the dark ones are lightened so every
// piece stands out at least 3:1 from each game background, and spread so that in each set (five
// cells; up to four) no two lie closer than about 22 CIELAB units for normal vision.
std::span<const ShapeFamily> ShapeFamilies() {
  static const std::vector<ShapeFamily> families{
      {"M1", {"#"}, "#DDDDDD"},
      {"D2", {"##"}, "#A89CE4"},
      {"I3", {"###"}, "#DDCC77"},
      {"L3", {"#.", "##"}, "#FC8490"},
      {"I4", {"####"}, "#99DDFF"},
      {"O4", {"##", "##"}, "#BBCC33"},
      {"T4", {"###", ".#."}, "#B4F0A8"},
      {"S4", {".##", "##."}, "#44BB99"},
      // Drawn so that L4-2 is the shape of the example in docs/level-format.md.
      {"L4", {"###", "..#"}, "#A8A884"},
      {"F5", {".##", "##.", ".#."}, "#C0A890"},
      {"I5", {"#####"}, "#66CCEE"},
      {"L5", {"#.", "#.", "#.", "##"}, "#60A8FC"},
      {"N5", {".#", ".#", "##", "#."}, "#24C06C"},
      {"P5", {"##", "##", "#."}, "#FC843C"},
      {"T5", {"###", ".#.", ".#."}, "#F0E4FC"},
      {"U5", {"#.#", "###"}, "#F0E442"},
      {"V5", {"#..", "#..", "###"}, "#D8A8F0"},
      {"W5", {"#..", "##.", ".##"}, "#FC78C0"},
      {"X5", {".#.", "###", ".#."}, "#AAAA00"},
      {"Y5", {".#", "##", ".#", ".#"}, "#FFAABB"},
      {"Z5", {"##.", ".#.", ".##"}, "#EEDD88"},
  };
  return families;
}

}  // namespace Generator
