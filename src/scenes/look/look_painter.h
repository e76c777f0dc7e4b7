#pragma once
#include <map>
#include <set>
#include <string>

#include "generator/shape_catalogue.h"
#include "platform/bitmap.h"
#include "platform/plain_mutex.h"

namespace Scenes::Look {

// Paints every sprite of the game by name:
//   piece/<shape>/body|outline|shadow|flare, ghost/<shape>   (shapes of the catalogue)
//   tile/board, tile/highlight, fx/sparkle
//   ui/panel, ui/button, ui/round_button, ui/star, ui/star_empty, ui/toggle_on, ui/toggle_off,
//   ui/circle, ui/fade, ui/glow, ui/button_round, ui/<icon> (hint, reset, settings, music, sound, menu, play, lock)
//   map/button_open|locked|next|next_pressed (in their own colours)
//   bg/<n>
// Tinted pictures are painted in white and grey; the palette stays with the scene. A name it
// does not know gets a neutral rounded rectangle and one warning.
class LookPainter {
 public:
  explicit LookPainter(const Generator::ShapeCatalogue& shapes);

  Platform::Bitmap Paint(const Platform::Sprite& sprite, float pixelsPerUnit) const;
  bool Knows(const std::string& name) const;
  // For the renderer, which knows nothing of the scenes.
  Platform::SpritePainter AsPainter() const;
  // The same pictures a band of rows at a time (the map's buttons, drawn from two pictures,
  // always whole).
  Platform::SpriteBandPainter AsBandPainter() const;

 private:
  Platform::Bitmap PaintPiece(const std::string& shape, const std::string& layer, const Platform::Sprite& sprite,
                              float pixelsPerUnit) const;
  Platform::Bitmap PaintUi(const std::string& name, const Platform::Sprite& sprite, float pixelsPerUnit) const;
  Platform::Bitmap Unknown(const Platform::Sprite& sprite, float pixelsPerUnit) const;

  std::map<std::string, Generator::Polyomino> cells;
  mutable Platform::PlainMutex warnedMutex;
  mutable std::set<std::string> warned;
};

}  // namespace Scenes::Look
