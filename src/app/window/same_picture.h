#pragma once
#include "platform/draw_list.h"

namespace App {

// Whether two draw lists put the same picture on screen: the window redraws only when not.
bool SamePicture(const Platform::DrawList& a, const Platform::DrawList& b);

}  // namespace App
