#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"

namespace LevelTool {

// An RGB picture of a level for authors: the board's tiles, the solution pieces in their
// colours on top, and below them the tray with the pieces where they wait.
class LevelPicture {
 public:
  static constexpr int CellPixels = 40;

  // Throws std::runtime_error naming a template the catalogue lacks.
  LevelPicture(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
               const Generator::TrayArea& tray = {});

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
  void DrawBoard(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue);
  void DrawTray(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
                const Generator::TrayArea& tray);
  void DrawShape(const Generator::Shape& shape, double left, double bottom, double cell, Rgb colour);

  int width = 0, height = 0;
  int boardMinX = 0, boardMaxY = 0, boardTop = 0, trayTop = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace LevelTool
