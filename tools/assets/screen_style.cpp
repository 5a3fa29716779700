/*
 * Supplies the screens' common look: a starfield darkened pixel by pixel, and a heading style that
 * callers copy and rescale.
 */
#include "screen_style.h"

#include <cstdint>

#include "backdrop.h"
#include "palette.h"

namespace assets {

namespace {
constexpr std::uint8_t kInk = 0;  // black: outlines and shadows
}  // namespace

Canvas dimmedSpace(int dimming) {
  Canvas sky = deepSpace();
  sky.setWrapX(false);
  for (int y = 0; y < sky.height(); ++y) {
    for (int x = 0; x < sky.width(); ++x) {
      const std::uint8_t index = sky.at(x, y);
      const int s = index % kRampLength;
      // Takes off no more than the pixel's own shade, so it stays in its ramp: at dimming 4, shade
      // 9 becomes 5 and shade 2 becomes 0.
      sky.set(x, y, static_cast<std::uint8_t>(index - (s < dimming ? s : dimming)));
    }
  }
  return sky;
}

TextStyle titleStyle() {
  TextStyle style;
  style.scaleX = 4;
  style.scaleY = 4;
  style.ramp = kGold;
  style.topShade = 15;
  style.bottomShade = 6;
  style.outline = kInk;
  style.shadow = shade(kSpace, 0);
  style.smooth = true;
  return style;
}

}  // namespace assets
