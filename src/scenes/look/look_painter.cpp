/*
 * Turns a sprite's name into a picture by choosing the painter that draws it. Knows decides first
 * whether a name is valid, and Paint then walks the same name families in order, relying on that
 * answer: shape lookups and the last fallthrough have no checks of their own. Names that fail go
 * to Unknown. The shapes are fixed at construction, and the set of names already warned about is
 * the only state that changes, under a mutex, so painting can go on from several threads.
 */
#include "scenes/look/look_painter.h"

#include <algorithm>
#include <charconv>

#include "platform/log.h"
#include "scenes/look/background_painter.h"
#include "scenes/look/cell_silhouette.h"
#include "scenes/look/icon_painter.h"
#include "scenes/look/map_painter.h"
#include "scenes/look/paint_canvas.h"
#include "scenes/look/piece_painter.h"
#include "scenes/look/tile_painter.h"
#include "scenes/look/ui_painter.h"

namespace Scenes::Look {

namespace {
constexpr float PieceCornerRadius = 0.2f;
constexpr const char* PieceLayers[] = {"body", "outline", "shadow", "flare"};
constexpr const char* UiNames[] = {"panel",     "button",     "round_button", "button_round", "star", "star_empty",
                                   "toggle_on", "toggle_off", "circle",       "fade",         "glow"};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "piece/<shape>/<layer>" split into its parts; false for another form.
bool SplitPieceName(const std::string& name, std::string& shape, std::string& layer) {
  if (!StartsWith(name, "piece/")) return false;
  // The search starts after the six characters of "piece/". In "piece/L/body" the slash is found
  // at 7, giving "L" and "body"; a further slash stays in the layer, which then matches no known
  // layer.
  auto slash = name.find('/', 6);
  if (slash == std::string::npos) return false;
  shape = name.substr(6, slash - 6);
  layer = name.substr(slash + 1);
  return true;
}

bool ParseBackground(const std::string& name, int& index) {
  if (!StartsWith(name, "bg/")) return false;
  const char* first = name.data() + 3;
  const char* last = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(first, last, index);
  // The whole rest must be a number: "bg/12" passes, "bg/12x" stops before the end, "bg/" has no
  // digits and "bg/-1" is negative.
  return ec == std::errc() && ptr == last && index >= 0;
}
}  // namespace

LookPainter::LookPainter(const Generator::ShapeCatalogue& shapes) {
  // Keeps its own entry for each shape; if a name came twice, the first would stay.
  for (const auto& shape : shapes.Shapes()) cells.emplace(shape.Name, shape.Cells);
}

// A name added here needs a matching branch in Paint or PaintUi, and the other way round.
bool LookPainter::Knows(const std::string& name) const {
  std::string shape, layer;
  if (SplitPieceName(name, shape, layer))
    return cells.count(shape) &&
           std::find(std::begin(PieceLayers), std::end(PieceLayers), layer) != std::end(PieceLayers);
  if (StartsWith(name, "ghost/")) return cells.count(name.substr(6)) > 0;
  if (StartsWith(name, "map/")) return MapPainter::Knows(name);
  if (name == "tile/board" || name == "tile/highlight" || name == "fx/sparkle") return true;
  int index = 0;
  if (ParseBackground(name, index)) return true;
  if (StartsWith(name, "ui/")) {
    std::string rest = name.substr(3);
    return std::find(std::begin(UiNames), std::end(UiNames), rest) != std::end(UiNames) || IconPainter::Knows(rest);
  }
  return false;
}

Platform::Bitmap LookPainter::Paint(const Platform::Sprite& sprite, float pixelsPerUnit) const {
  const std::string& name = sprite.name;
  if (!Knows(name)) return Unknown(sprite, pixelsPerUnit);
  std::string shape, layer;
  if (SplitPieceName(name, shape, layer)) return PaintPiece(shape, layer, sprite, pixelsPerUnit);
  if (StartsWith(name, "ghost/")) return PaintPiece(name.substr(6), "ghost", sprite, pixelsPerUnit);
  if (StartsWith(name, "map/")) return MapPainter::Paint(name, sprite, pixelsPerUnit);
  if (name == "tile/board") return TilePainter::BoardTile(sprite.size, pixelsPerUnit);
  if (name == "tile/highlight") return TilePainter::HighlightTile(sprite.size, pixelsPerUnit);
  if (name == "fx/sparkle") return TilePainter::Sparkle(sprite.size, pixelsPerUnit);
  int index = 0;
  if (ParseBackground(name, index)) return BackgroundPainter::Paint(index, sprite.size, pixelsPerUnit);
  // Only names starting with "ui/" get this far, so three characters can be dropped without a
  // test.
  return PaintUi(name.substr(3), sprite, pixelsPerUnit);
}

Platform::Bitmap LookPainter::PaintPiece(const std::string& shape, const std::string& layer,
                                         const Platform::Sprite& sprite, float pixelsPerUnit) const {
  // The lookup throws for a shape not in the map; Paint has asked Knows before coming here.
  CellSilhouette silhouette(cells.at(shape), PieceCornerRadius);
  // The figure is drawn one unit to a cell; a sprite drawn at another size is stretched.
  float scale = pixelsPerUnit * sprite.size.x / static_cast<float>(silhouette.Width());
  if (layer == "body") return PiecePainter::Body(silhouette, scale);
  if (layer == "outline") return PiecePainter::Outline(silhouette, scale);
  if (layer == "shadow") return PiecePainter::Shadow(silhouette, scale);
  if (layer == "flare") return PiecePainter::Flare(silhouette, scale);
  // Reached for "ghost", which is passed in by Paint and is not among the layers a piece name may
  // carry.
  return PiecePainter::Ghost(silhouette, scale);
}

Platform::Bitmap LookPainter::PaintUi(const std::string& name, const Platform::Sprite& sprite,
                                      float pixelsPerUnit) const {
  if (name == "panel") return UiPainter::Panel(sprite, pixelsPerUnit);
  if (name == "button") return UiPainter::Button(sprite, pixelsPerUnit);
  if (name == "round_button" || name == "button_round") return UiPainter::RoundButton(sprite, pixelsPerUnit);
  if (name == "star" || name == "star_empty") return UiPainter::Star(sprite, pixelsPerUnit, name == "star");
  if (name == "toggle_on" || name == "toggle_off") return UiPainter::Toggle(sprite, pixelsPerUnit, name == "toggle_on");
  if (name == "circle") return UiPainter::Circle(sprite, pixelsPerUnit);
  if (name == "fade") return UiPainter::Fade(sprite, pixelsPerUnit);
  if (name == "glow") return UiPainter::Glow(sprite, pixelsPerUnit);
  // Icons come after the fixed names, so a fixed name would win over an icon of the same name.
  if (auto icon = IconPainter::Paint(name, sprite, pixelsPerUnit)) return std::move(*icon);
  return Unknown(sprite, pixelsPerUnit);
}

Platform::Bitmap LookPainter::Unknown(const Platform::Sprite& sprite, float pixelsPerUnit) const {
  bool first = false;
  {
    std::lock_guard lock(warnedMutex);
    // The insert reports true only the first time a name is seen, so later paints stay quiet. The
    // lock covers just the set, not the logging or the painting.
    first = warned.insert(sprite.name).second;
  }
  if (first) Platform::Log::Warning("No picture for sprite \"" + sprite.name + "\": drawing a plain rounded rectangle");
  return UiPainter::Placeholder(sprite, pixelsPerUnit);
}

Platform::SpritePainter LookPainter::AsPainter() const {
  // The returned function holds a bare pointer to this object, which must outlive it.
  return [this](const Platform::Sprite& sprite, float pixelsPerUnit) { return Paint(sprite, pixelsPerUnit); };
}

Platform::SpriteBandPainter LookPainter::AsBandPainter() const {
  return [this](const Platform::Sprite& sprite, float pixelsPerUnit, Platform::RowBand band) {
    // A map button lays a separately painted lock, with its own row count, over the finished
    // button. One band applied to both canvases would select rows that do not match.
    if (StartsWith(sprite.name, "map/")) return Paint(sprite, pixelsPerUnit);
    // Must stay alive until Paint returns, as each canvas reads the band when it is constructed.
    PaintCanvas::OnlyRows only(band);
    return Paint(sprite, pixelsPerUnit);
  };
}

}  // namespace Scenes::Look
