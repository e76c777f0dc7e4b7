#include "gameplay/view_framing.h"

#include <algorithm>
#include <optional>

namespace Gameplay {

namespace {
struct Tray {
  float factor, lift;
};

// The tray that lets the content fit at this zoom, or nothing.
std::optional<Tray> TrayAt(const FramingScene& s, const FramingRules& r, float zoom, const Tray* fixed) {
  Platform::Vector2 half = s.viewHalf / zoom;
  if (s.boardHalfWidth + r.margin > half.x) return std::nullopt;
  float freeHeight = 2 * half.y * s.freeTopFraction;
  float room = freeHeight - 2 * r.margin;
  if (fixed) {
    bool wide = s.trayHalfWidth * fixed->factor + r.margin > half.x;
    float bottom = s.trayTop + fixed->lift - s.trayDepth * fixed->factor;
    if (wide || s.boardTop - bottom > room) return std::nullopt;
    return *fixed;
  }
  float factor = s.trayHalfWidth > 0 ? std::min(1.0f, (half.x - r.margin) / s.trayHalfWidth) : 1.0f;
  // What does not fit below the board is taken first from the room between board and tray.
  float excess = std::max(0.0f, (s.boardTop - (s.trayTop - s.trayDepth * factor)) - room);
  float lift = std::min(excess, std::max(0.0f, s.boardBottom - r.trayGap - s.trayTop));
  excess -= lift;
  if (excess > 0) factor = s.trayDepth > 0 ? std::min(factor, factor - excess / s.trayDepth) : factor;
  if (factor < r.smallestTrayFactor) return std::nullopt;
  return Tray{factor, lift};
}

Framing Frame(const FramingScene& s, const FramingRules& r, const Tray* fixed) {
  float zoom = r.maxZoom;
  std::optional<Tray> tray = TrayAt(s, r, zoom, fixed);
  if (!tray) {
    // Fitting only gets easier as the view widens: halve the interval down to the zoom that fits.
    float fits = r.minZoom, fails = r.maxZoom;
    for (int i = 0; i < 40; ++i) {
      float mid = (fits + fails) * 0.5f;
      (TrayAt(s, r, mid, fixed) ? fits : fails) = mid;
    }
    zoom = fits;
    tray = TrayAt(s, r, zoom, fixed);
    if (!tray) tray = fixed ? *fixed : Tray{r.smallestTrayFactor, 0};
  }
  Framing f{zoom, s.cameraY, tray->factor, tray->lift};
  // The camera y range that keeps the board's top under the top bar and the tray's bottom on screen.
  float halfHeight = s.viewHalf.y / zoom, freeHeight = 2 * halfHeight * s.freeTopFraction;
  float top = s.boardTop + r.margin;
  float bottom = s.trayTop + f.trayLift - s.trayDepth * f.trayFactor - r.margin;
  float lowest = top - freeHeight + halfHeight, highest = bottom + halfHeight;
  f.cameraY = lowest <= highest ? std::clamp(s.cameraY, lowest, highest) : (lowest + highest) * 0.5f;
  return f;
}
}  // namespace

Framing FrameView(const FramingScene& scene, const FramingRules& rules) { return Frame(scene, rules, nullptr); }

Framing FrameView(const FramingScene& scene, const FramingRules& rules, float trayFactor, float trayLift) {
  Tray fixed{trayFactor, trayLift};
  return Frame(scene, rules, &fixed);
}

}  // namespace Gameplay
