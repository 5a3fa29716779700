#pragma once

#include "canvas.h"

namespace assets {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kWorldWidth = 1280;

// Deep space, 640 × 480, tiling across: column 639 runs on into column 0.
Canvas spaceBackdrop();

// The same sky without the planet, for the screen pictures.
Canvas deepSpace();

// A ringed gas planet lit from the upper left.
void drawPlanet(Canvas& sky, int cx, int cy, int radius);

// The ground along the bottom of the 1280-wide world, transparent above; its right edge runs on
// into its left edge, as the world wraps.
Canvas groundForeground();

}  // namespace assets
