/*
 * Paints a level into an RGB pixel buffer and writes it as a PNG. The left panel shows the empty
 * board with the tray of pieces below it, the right panel the board with its solution. The
 * constructor does all the work in order: it fixes the layout, gives the pieces their shades, and
 * then paints from back to front through FillRect. Level coordinates have y upwards and the
 * picture has it downwards, so the drawing methods flip it. WritePng only reads the finished
 * buffer.
 */
#include "level_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "pixel_font.h"

namespace LevelTool {

namespace {
constexpr int Margin = 20;

// Reads two hex digits as one channel: "4a" gives 74.
std::uint8_t Hex(const std::string& text, std::size_t at) {
  return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
}

// The result refers into the catalogue, so it is valid only as long as the catalogue is.
const Generator::Shape& Find(const Generator::ShapeCatalogue& catalogue, const std::string& name) {
  const int index = catalogue.IndexOf(name);
  if (index < 0) throw std::runtime_error("no shape named \"" + name + "\" in the catalogue");
  return catalogue.Shapes()[index];
}
}  // namespace

LevelPicture::LevelPicture(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
                           const std::string& caption, const Generator::TrayArea& tray) {
  const auto& bounds = level.MapBounds;
  const int trayWidth = static_cast<int>(std::ceil(tray.width * CellPixels));
  // Both panels take the width of the wider of board and tray, so neither spills over and the two
  // boards line up.
  panelWidth = std::max(bounds.size.x * CellPixels, trayWidth);
  // Three margins: left of, between and right of the panels.
  width = 2 * panelWidth + 3 * Margin;
  const int captionHeight = GlyphHeight * TextScale;
  boardTop = Margin + captionHeight + Margin;
  trayTop = boardTop + bounds.size.y * CellPixels + Margin;
  height = trayTop + static_cast<int>(std::ceil(tray.height * CellPixels)) + Margin;
  boardMinX = bounds.position.x;
  // The topmost row of cells, drawn first in the picture. A board from y = -4 with 8 rows has its
  // top row at 3.
  boardMaxY = bounds.position.y + bounds.size.y - 1;
  std::map<std::string, int> perFamily;
  for (const auto& piece : level.ShapeData) {
    const bool known = std::any_of(shades.begin(), shades.end(), [&](const auto& s) { return s.first == piece.name; });
    // Pieces of one family share a base colour, so each new shape gets the next number in its
    // family: two shapes of one family and one of another get 0, 1 and 0. A repeated piece keeps
    // its first shade.
    if (!known) shades.push_back({piece.name, perFamily[Find(catalogue, piece.name).Family]++});
  }
  // Three bytes a pixel. The cast comes first so the product is not computed as an int.
  pixels.assign(static_cast<std::size_t>(width) * height * 3, 0);
  // Background first, as later fills simply overwrite what is there.
  FillRect(0, 0, width, height, {0x24, 0x27, 0x3a});
  DrawText(caption, Margin, Margin, {0xe8, 0xe8, 0xf0});
  const int left = Margin, right = 2 * Margin + panelWidth;
  DrawBoard(level, left);
  DrawTray(level, catalogue, tray, left + panelWidth / 2.0);
  // The right board must be drawn before the solution, which would otherwise be hidden under it.
  DrawBoard(level, right);
  DrawSolution(level, catalogue, right);
}

LevelPicture::Rgb LevelPicture::ShadeOf(const Generator::Shape& shape) const {
  // Position 0 of the colour text is skipped; the channels are the digit pairs at 1, 3 and 5.
  const Rgb base{Hex(shape.Color, 1), Hex(shape.Color, 3), Hex(shape.Color, 5)};
  int shade = 0;
  for (const auto& [name, s] : shades)
    if (name == shape.Name) shade = s;
  // Lighter, darker, then lighter and darker still: far enough apart to tell at a glance.
  static constexpr double Mix[] = {0.0, 0.45, -0.4, 0.75, -0.65};
  // After five shades the list starts over, so a sixth shape of a family looks like the first. A
  // positive mix moves a channel towards 255 and a negative one towards 0: 100 becomes 170 at 0.45
  // and 60 at -0.4.
  const double mix = Mix[shade % 5];
  auto blend = [&](std::uint8_t c) {
    const double target = mix > 0 ? 255.0 : 0.0;
    return static_cast<std::uint8_t>(std::lround(c + (target - c) * std::fabs(mix)));
  };
  return {blend(base.r), blend(base.g), blend(base.b)};
}

void LevelPicture::DrawText(const std::string& text, int left, int top, Rgb colour) {
  int x = left;
  for (char c : text) {
    // A character without a glyph draws nothing but still takes its width, so the text after it
    // keeps its place.
    const Glyph* glyph = FindGlyph(c);
    for (int row = 0; glyph && row < GlyphHeight; ++row)
      for (int column = 0; column < GlyphWidth; ++column)
        if ((*glyph)[row][column] == '#')
          FillRect(x + column * TextScale, top + row * TextScale, x + (column + 1) * TextScale,
                   top + (row + 1) * TextScale, colour);
    // One empty font column separates the letters.
    x += (GlyphWidth + 1) * TextScale;
  }
}

void LevelPicture::FillRect(double left, double top, double right, double bottom, Rgb colour) {
  // Edges are rounded, not sizes, so two rectangles sharing an edge meet without a gap or overlap.
  // The right and bottom edges are left out: 10.4 to 12.6 fills columns 10, 11 and 12. Clamping
  // keeps the writes below inside the buffer, and a rectangle wholly outside fills nothing.
  const int x0 = std::clamp(static_cast<int>(std::lround(left)), 0, width);
  const int x1 = std::clamp(static_cast<int>(std::lround(right)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::lround(top)), 0, height);
  const int y1 = std::clamp(static_cast<int>(std::lround(bottom)), 0, height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
    }
}

// A shape's cells as tiles with a gap between neighbours of the same piece only where they do not
// touch, so each piece reads as one figure.
void LevelPicture::DrawShape(const Generator::Shape& shape, double left, double bottom, double cell, Rgb colour) {
  // Six percent of a cell but at least one pixel, so small tray pieces keep a visible edge: 3
  // pixels for a cell of 50.
  const double inset = std::max(1.0, cell * 0.06);
  std::set<Generator::Cell> cells(shape.Cells.Cells().begin(), shape.Cells.Cells().end());
  for (const Generator::Cell& c : cells) {
    const double x0 = left + c.X * cell, x1 = x0 + cell;
    // bottom is the lower edge of the shape's row 0, and higher rows go up the picture.
    const double y1 = bottom - c.Y * cell, y0 = y1 - cell;
    // A side with a neighbour in the same shape gets no inset, so the two cells join.
    const bool west = cells.count({c.X - 1, c.Y}), east = cells.count({c.X + 1, c.Y});
    const bool south = cells.count({c.X, c.Y - 1}), north = cells.count({c.X, c.Y + 1});
    FillRect(x0 + (west ? 0 : inset), y0 + (north ? 0 : inset), x1 - (east ? 0 : inset), y1 - (south ? 0 : inset),
             colour);
  }
}

void LevelPicture::DrawBoard(const Gameplay::Data::Level& level, int panelLeft) {
  // Centres the board in its panel, which is wider than the board when the tray is the wider one.
  const int left = panelLeft + (panelWidth - level.MapBounds.size.x * CellPixels) / 2;
  for (int i = 0; i < static_cast<int>(level.TilemapData.size()); ++i) {
    if (level.TilemapData[i].empty()) continue;
    const auto c = level.CellOfEntry(i);
    // The cell at the lowest x and highest y lands exactly on the board's top left corner.
    const double x = left + (c.x - boardMinX) * CellPixels, y = boardTop + (boardMaxY - c.y) * CellPixels;
    // One pixel is left free on each side, so the background shows through as grid lines.
    FillRect(x + 1, y + 1, x + CellPixels - 1, y + CellPixels - 1, {0x4a, 0x4f, 0x6a});
  }
}

void LevelPicture::DrawSolution(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
                                int panelLeft) {
  // The same offset as in DrawBoard; the two must agree or the pieces would sit beside their
  // cells.
  const int left = panelLeft + (panelWidth - level.MapBounds.size.x * CellPixels) / 2;
  for (const auto& ghost : level.GhostData) {
    const Generator::Shape& shape = Find(catalogue, ghost.name);
    // A shape's origin is the corner of its middle cell (rounded down).
    const int originColumn = shape.Cells.Width() / 2, originRow = shape.Cells.Height() / 2;
    // The stored position is that of the origin cell, so the shape's lowest column lies before it:
    // a shape 3 wide at x = 4 has origin column 1 and starts at column 3.
    const double anchorX = ghost.position.x - originColumn;
    const double anchorY = ghost.position.y - originRow;
    const double x = left + (anchorX - boardMinX) * CellPixels;
    // Adding 1 gives the lower edge of the anchor row instead of its upper one, as DrawShape
    // measures from the bottom.
    const double bottom = boardTop + (boardMaxY - anchorY + 1) * CellPixels;
    DrawShape(shape, x, bottom, CellPixels, ShadeOf(shape));
  }
}

void LevelPicture::DrawTray(const Gameplay::Data::Level& level, const Generator::ShapeCatalogue& catalogue,
                            const Generator::TrayArea& tray, double centreX) {
  // Tray-local x runs from -width/2 to width/2 and y from 0 down to -height.
  const double originX = centreX;
  const double originY = trayTop;
  FillRect(originX - tray.width / 2 * CellPixels, originY, originX + tray.width / 2 * CellPixels,
           originY + tray.height * CellPixels, {0x30, 0x34, 0x4c});
  // Pieces wait in the tray at the level's own scale, so their cells are smaller or larger than
  // board cells by that factor.
  const double cell = level.ScaleFactor * CellPixels;
  for (const auto& piece : level.ShapeData) {
    const Generator::Shape& shape = Find(catalogue, piece.name);
    const int originColumn = shape.Cells.Width() / 2, originRow = shape.Cells.Height() / 2;
    // The position is already in board cells, so just the step back to the shape's corner is
    // scaled: at scale 0.5 a shape 3 wide at x = 2 starts 1.5 cells right of the tray's centre.
    const double left = originX + (piece.position.x - originColumn * level.ScaleFactor) * CellPixels;
    // Tray y is negative downwards, so the sign is turned: at scale 0.5 a shape 3 high at y = -2
    // has its lower edge 2.5 cells below the tray's top.
    const double bottom = originY - (piece.position.y - originRow * level.ScaleFactor) * CellPixels;
    DrawShape(shape, left, bottom, cell, ShadeOf(shape));
  }
}

void LevelPicture::WritePng(const std::string& file) const {
  // Rows are packed without padding, so the stride is three bytes times the width. The writer
  // returns 0 on failure.
  if (!stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3))
    throw std::runtime_error(file + ": cannot write the picture");
}

}  // namespace LevelTool
