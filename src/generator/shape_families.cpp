#include "generator/shape_families.h"

namespace Generator {

// Colours come from the Paul Tol and Okabe-Ito palettes. Pieces of five cells and pieces of up
// to four cells each use a set of colours that stay apart, lightness included, for normal,
// deuteranope and protanope vision (no pair closer than about 19 CIELAB units in any of them).
std::span<const ShapeFamily> ShapeFamilies() {
  static const std::vector<ShapeFamily> families{
      {"M1", {"#"}, "#DDDDDD"},
      {"D2", {"##"}, "#4477AA"},
      {"I3", {"###"}, "#DDCC77"},
      {"L3", {"#.", "##"}, "#EE6677"},
      {"I4", {"####"}, "#99DDFF"},
      {"O4", {"##", "##"}, "#BBCC33"},
      {"T4", {"###", ".#."}, "#117733"},
      {"S4", {".##", "##."}, "#44BB99"},
      // Drawn so that L4-2 is the shape of the example in docs/level-format.md.
      {"L4", {"###", "..#"}, "#999933"},
      {"F5", {".##", "##.", ".#."}, "#CC6677"},
      {"I5", {"#####"}, "#66CCEE"},
      {"L5", {"#.", "#.", "#.", "##"}, "#0072B2"},
      {"N5", {".#", ".#", "##", "#."}, "#228833"},
      {"P5", {"##", "##", "#."}, "#EE8866"},
      {"T5", {"###", ".#.", ".#."}, "#332288"},
      {"U5", {"#.#", "###"}, "#F0E442"},
      {"V5", {"#..", "#..", "###"}, "#882255"},
      {"W5", {"#..", "##.", ".##"}, "#CC79A7"},
      {"X5", {".#.", "###", ".#."}, "#AAAA00"},
      {"Y5", {".#", "##", ".#", ".#"}, "#FFAABB"},
      {"Z5", {"##.", ".#.", ".##"}, "#EEDD88"},
  };
  return families;
}

}  // namespace Generator
