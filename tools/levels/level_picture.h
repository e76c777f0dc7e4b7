#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"

namespace LevelTool {

// An RGB picture of a level for authors: a caption; on the left the level as a player first
// sees it, the empty board above the tray with the pieces where they wait; on the right the
// board with the solution pieces in their colours. Pieces of one family in different
// orientations get different shades of the family's colour, the same shade in both halves.
class LevelPicture {
 public:
  static constexpr int CellPixels = 40;
  static constexpr int TextScale = 3;

  // Throws std::runtime_error naming a template the catalogue lacks.
  LevelPicture(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
               const std::string& caption, const Generator::TrayArea& tray = {});

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }

  // Throws std::runtime_error when the file cannot be written.
  void WritePng(const std::string& file) const;

 private:
  struct Rgb {
    std::uint8_t r, g, b;
  };
  void FillRect(double left, double top, double right, double bottom, Rgb colour);
  void DrawText(const std::string& text, int left, int top, Rgb colour);
  void DrawBoard(const Gameplay::Data::Level& level, int left);
  void DrawSolution(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue, int left);
  void DrawTray(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
                const Generator::TrayArea& tray, double centreX);
  void DrawShape(const Generator::Shape& shape, double left, double bottom, double cell, Rgb colour);
  Rgb ShadeOf(const Generator::Shape& shape) const;

  int width = 0, height = 0, panelWidth = 0;
  int boardMinX = 0, boardMaxY = 0, boardTop = 0, trayTop = 0;
  // Shape name -> its shade among the level's orientations of its family (0 = the family colour).
  std::vector<std::pair<std::string, int>> shades;
  std::vector<std::uint8_t> pixels;
};

}  // namespace LevelTool
