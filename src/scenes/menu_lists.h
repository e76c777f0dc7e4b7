#pragma once

namespace Platform {
class GameObject;
}

namespace Scenes::MenuLists {

// Each builder puts a full-size panel under the parent (a canvas or a box over one) and returns
// it; the menu shows and hides the panels.

// "Level List": every level as a numbered button on a scrolling grid; a click plays the level.
Platform::GameObject& BuildLevelList(Platform::GameObject& parent);
// "Endless List": a long numbered list on a small pool of items (3 columns, a viewport 1000
// high, rows of 200 plus 50).
Platform::GameObject& BuildEndlessList(Platform::GameObject& parent);
// "Recycling List": a numbered list that recycles rows both ways (4 columns, a viewport 800
// high, rows of 180 plus 20).
Platform::GameObject& BuildRecyclingList(Platform::GameObject& parent);

}  // namespace Scenes::MenuLists
