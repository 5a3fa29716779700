#pragma once

#include "canvas.h"
#include "pixel_font.h"

namespace assets {

// The starfield behind every screen, dimmed by so many shades that text stands out on it.
Canvas dimmedSpace(int dimming);
// The screens' headings: large gold letters, outlined and shadowed.
TextStyle titleStyle();

}  // namespace assets
