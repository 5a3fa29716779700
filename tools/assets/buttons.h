#pragma once

#include "canvas.h"

namespace assets {

inline constexpr int kButtonWidth = 29;
inline constexpr int kButtonHeight = 41;

// One start-menu button: a steel-framed lamp, dark when up and lit when pressed.
Canvas buttonPicture(bool pressed);

// "buttons.bmp": the up picture at (0, 0), the pressed one below it at (0, 41).
Canvas buttonSheet();

}  // namespace assets
