#pragma once
#include "platform/math.h"

namespace Scenes::Layout {

// World layout of the game scene, in board cells (one world unit each). The view is
// 20 units tall; the board sits in the upper part and the tray below it.
inline constexpr float CameraHalfHeight = 10.0f;
inline const Platform::Vector3 CameraPosition{0, 0, -10};
inline const Platform::Vector3 BoardOrigin{0, 2.6f, 0};
inline const Platform::Vector3 TrayOrigin{0, -2.6f, 0};
inline constexpr int TrayWidth = 10;
inline constexpr float TrayHeight = 6.2f;
// Canvas units the top bar takes from the canvas's top edge: the undo button's lower edge
// (210 + 150) and a little air.
inline constexpr float TopBarDepth = 375;
// The camera zooms in up to this far where the board and tray allow: at 390 x 844 points (a
// phone of 460 ppi at 3 pixels a point, 0.1657 mm a point) a cell is then 7.2 mm.
inline constexpr float MaxZoom = 1.25f;

// Sorting orders, bottom to top.
inline constexpr int BoardTilesOrder = 0;
inline constexpr int HighlightOrder = 1;
inline constexpr int PreviewOrder = 2;
inline constexpr int GhostOrder = 4;
inline constexpr int PieceShadowOrder = 10;
inline constexpr int PieceOutlineOrder = 11;
inline constexpr int PieceBodyOrder = 12;
inline constexpr int PieceFlareOrder = 13;
inline constexpr int PieceParticlesOrder = 30;

}  // namespace Scenes::Layout
